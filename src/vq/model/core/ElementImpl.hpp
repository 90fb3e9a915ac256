#pragma once

#include <vq/model/meta/Handles.hpp>

#include <boost/uuid/uuid.hpp>

#include <cstdint>

namespace rq::zero {

class AbstractOwnedCollection;

/// The part of an element that its handles need: its count, its identity and whether it is valid.
///
/// The count is not atomic: a model, with all its handles, is used by one thread at a time.
class ElementImpl {
public:
    /// The count while an element is being deleted, so high that no passing handle brings it to zero again.
    static constexpr std::uint32_t REFCOUNT_DELETING = 0x8000'0000;

    /// If set, called with each collection of an element that is destroyed or whose model goes. It runs as
    /// the caller's code inside an operation (see `internal::CallerCode`): it may read the model, but not
    /// change it, and what it raises calls the destruction off. While the model goes, the element and its
    /// collections are already let go of, and the model lists and finds no element.
    static inline void (*m_callback)(ElementImpl* element, AbstractOwnedCollection* collection) = nullptr;

    ElementImpl(ElementImpl const&) = delete;
    ElementImpl& operator=(ElementImpl const&) = delete;
    virtual ~ElementImpl() = default;

    void addRef() const noexcept { ++m_count; }

    void removeRef() const noexcept {
        if (--m_count == 0)
            deleteSelf();
    }

    boost::uuids::uuid const& getUuid() const noexcept { return m_uuid; }

    /// The element's most derived class.
    meta::Class const& getMetaClass() const noexcept { return *m_class; }

    /// Whether the element's class is `type` or derives from it.
    bool isInstanceOf(meta::Type const& type) const noexcept;

    /// False once the element is destroyed or its model is gone. A proxy is valid.
    bool isValid() const noexcept { return m_isValid; }

    /// Whether this only stands for an element that is not at hand.
    bool isProxy() const noexcept { return m_isProxy; }

    /// Valid, and not a proxy.
    bool isLive() const noexcept { return m_isValid && !m_isProxy; }

protected:
    ElementImpl(meta::Class const& metaClass, boost::uuids::uuid const& uuid)
        : m_class(&metaClass), m_uuid(uuid) {}

    meta::Class const* m_class;
    boost::uuids::uuid m_uuid;
    mutable std::uint32_t m_count = 0;
    bool m_isValid = false;
    bool m_isProxy = false;

private:
    [[gnu::noinline]] void deleteSelf() const noexcept;
};

} // namespace rq::zero
