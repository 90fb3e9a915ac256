#pragma once

#include <vq/model/core/ModelElementImpl.hpp>
#include <vq/model/core/UuidGenerator.hpp>

#include <boost/intrusive/list.hpp>
#include <boost/unordered/unordered_flat_map.hpp>

#include <cstdint>
#include <vector>

namespace rq::zero::internal {

/// The live elements of a model, and its proxies.
///
/// Rollback and undo bring elements back and must not allocate, so the elements are linked through
/// themselves, and the index by UUID only catches up when someone searches it. A model that picks its own
/// UUIDs and is never searched builds no index at all.
class ElementRegistry {
public:
    using Element = ModelElement::Impl;

    /// Gives a new element its place in the order of creation, and a UUID if it has the nil one.
    /// Raises `DuplicateUuid`.
    void identify(Element& element);

    /// Makes a dead element live, or a live one dead.
    void toggleLife(Element& element) noexcept;

    [[gnu::noinline]] Element* find(boost::uuids::uuid const& uuid);

    /// In order of creation.
    std::vector<ModelElement> list() const;

    /// Proxies belong to their handles. The registry knows them only to invalidate them with the model.
    void addProxy(Element& proxy, boost::optional<std::u16string> const& modelName);
    void removeProxy(Element const& proxy) noexcept { m_proxies.erase(const_cast<Element*>(&proxy)); }
    boost::optional<std::u16string> const& getModelNameOf(Element const& proxy) const;

    /// Turns the two-way references that other models hold into proxies. False if memory ran out.
    bool leaveProxiesBehind() noexcept;

    /// Drops the two-way references to destroyed elements, with no log and without allocating.
    void releaseDestroyed() noexcept;

    /// Invalidates every element and proxy, and lets go of them one by one. Meanwhile it lists and finds
    /// none.
    void releaseAll() noexcept;

private:
    using List = boost::intrusive::list<
        Element, boost::intrusive::member_hook<Element, Element::RegistryHook, &Element::m_registryHook>>;

    List m_indexed;
    List m_unindexed;
    boost::unordered_flat_map<boost::uuids::uuid, Element*, services::hashers::RQ0Hasher> m_index;
    boost::unordered_flat_map<Element*, boost::optional<std::u16string>> m_proxies;
    std::uint64_t m_nextSerial = 0;
    UuidGenerator m_generateUuid;
};

/// The edit that creates or destroys an element.
struct Life {
    ModelElement::Impl* element;

    void toggle() noexcept { element->model().registry().toggleLife(*element); }
};

} // namespace rq::zero::internal
