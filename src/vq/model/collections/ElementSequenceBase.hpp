#pragma once

#include <vq/model/collections/HandleList.hpp>
#include <vq/model/collections/ReferenceCollection.hpp>
#include <vq/model/collections/SaturatedBloomFilter.hpp>

#include <cstddef>
#include <memory>
#include <vector>

namespace rq::zero {

/// All of an `ElementSequence` that does not depend on its element type.
class ElementSequenceBase : public ReferenceCollection {
public:
    class GenericSequence;

    ~ElementSequenceBase() override { letGoOfAll(m_elements); }

    /// An unresolved proxy takes a position like any element.
    std::size_t size() const noexcept { return m_elements.size(); }
    bool empty() const final { return m_elements.empty(); }

    /// Whether the sequence declines to hold an element twice. A proxy that stands for the same element as
    /// one that it holds counts as held.
    bool isUnique() const noexcept { return m_isUnique; }

    /// Whether a unique sequence would decline `element`, which tests true, as one that it holds.
    bool isHeld(ModelElement const& element) const {
        return element->isProxy() ? findProxyFor(element) != size() : hasMember(element);
    }

    void reserve(std::size_t count) { m_elements.reserve(count); }
    void clear() { eraseRange(0, size()); }

    /// Exchanges the proxy at `position` for its element, if that is at hand and agrees that it belongs here.
    void resolveProxyAt(std::size_t position) { resolveProxyAt(position, false); }

    std::vector<ModelElement> getAllValues() const final;
    std::vector<ModelElement> getAllValuesAndProxies() const final {
        return {m_elements.begin(), m_elements.end()};
    }
    void replaceProxy(ModelElement const& element, unsigned long index) final;

    void basicAdd(ModelElement const& element) final;
    void basicRemove(ModelElement const& element) final;
    void basicClear() final;
    void basicCopyValues(ReferenceCollection const& other) final;
    bool basicContainsProxyTo(ModelElement const& element) final;
    bool stores(ModelElement const& element) const final { return findStored(element) != size(); }

protected:
    explicit ElementSequenceBase(internal::MemberOf const& member) noexcept
        : ReferenceCollection(member), m_isUnique(member.property.get()->getIsUnique()) {}

    ElementSequenceBase(ModelElement::Impl* owner, bool isUnique, meta::Property const& property,
                        meta::Property const& opposite, std::unique_ptr<SaturatedBloomFilter> bloomFilter)
        : ReferenceCollection(owner, property, opposite),
          m_isUnique(isUnique),
          m_bloomFilter(std::move(bloomFilter)) {}

    std::size_t countMembers() const final { return size(); }
    void addMember(ModelElement const& element) final;
    void removeMember(ModelElement const& element) final;
    void removeAllMembers() final { clear(); }
    bool hasMember(ModelElement const& element) const final;

    /// What stands at `position`, after an attempt to resolve it if it is a proxy. The next change to the
    /// sequence invalidates the reference, so it must not reach a caller.
    ModelElement const& elementAt(std::size_t position) const {
        checkPosition(position, size());
        if (m_elements[position].core()->isProxy())
            const_cast<ElementSequenceBase*>(this)->resolveProxyAt(position);
        return m_elements[position];
    }

    /// Answers where the element stands afterwards.
    std::size_t insertAt(std::size_t position, ModelElement const& element);
    void assignAt(std::size_t position, ModelElement const& element);
    void eraseAt(std::size_t position);
    void eraseRange(std::size_t first, std::size_t last);

    /// `after` is `before` in another order. Raises `InvalidValue` unless `before` is what is stored.
    void reorder(std::vector<ModelElement> const& before, std::vector<ModelElement> after);

    /// The first position of `element`, or the size. Resolves the proxies that it passes.
    std::size_t find(ModelElement const& element) const;

private:
    friend class SubsetView;
    template <class E>
    struct KeepingFilter;

    std::unique_ptr<GenericCollectionInterface> createGenericInterface() final;
    void resolveProxies(bool localOnly) final;
    void convertToProxy(ModelElement const& element, ModelElement const& proxy) final;
    void dropMembers() final;
    void release() noexcept final { m_elements.clear(); }
    void releaseDestroyed() noexcept final;

    /// As `find`, but takes the handles as they are stored.
    std::size_t findStored(ModelElement const& element) const noexcept;

    /// The first position of `proxy`, or of another proxy for the same element, or the size.
    std::size_t findProxyFor(ModelElement const& proxy) const;

    /// Where a unique sequence holds the very `element` or, for a proxy, one for the same element; else the
    /// size.
    std::size_t findHeld(ModelElement const& element) const {
        return element->isProxy() ? findProxyFor(element) : findStored(element);
    }

    [[gnu::noinline]] void resolveProxyAt(std::size_t position, bool localOnly);
    void linkStored(ModelElement const& element);
    void swapPositions(std::size_t first, std::size_t second);
    void detachRange(std::size_t first, std::size_t last);

    // The edits. Each changes the stored handles and nothing else.
    void storeBefore(std::size_t position, ModelElement const& element);
    void storeAt(std::size_t position, ModelElement const& element,
                 internal::Effect effect = internal::Effect::STRUCTURE);
    void dropRange(std::size_t first, std::size_t last);
    void storeAll(std::vector<ModelElement> elements);

    /// Makes `edit`, which leaves the handles before `first` and from `last` on as they are.
    template <class E>
    void edit(std::size_t first, std::size_t last, E&& edit,
              internal::Effect effect = internal::Effect::STRUCTURE);

    bool m_isUnique;
    internal::HandleList m_elements;
    std::unique_ptr<SaturatedBloomFilter> m_bloomFilter; ///< If any, has the UUID of all that is stored.
};

} // namespace rq::zero
