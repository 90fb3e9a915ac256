#pragma once

#include <vq/model/core/ElementImpl.hpp>
#include <vq/model/core/Uuid.hpp>

#include <concepts>
#include <cstddef>
#include <functional>
#include <utility>

namespace rq::zero {
namespace internal {

/// Marks the making of a handle by code that knows the element's class.
struct KnownClass {};

/// Marks the making of a handle that counts nothing.
struct Lending {};

template <class T>
class Lent;

} // namespace internal

/// A counted reference to an element of the class `Self`, one pointer wide.
///
/// A handle converts to that of any superclass by itself; `cast` goes the other way. It keeps the element's
/// memory, not its life: one that outlives the element or its model tests false, and is safe to copy, compare
/// and drop.
template <class Self>
class ElementHandle {
public:
    constexpr ElementHandle() noexcept = default;
    constexpr ElementHandle(std::nullptr_t) noexcept {}

    ElementHandle(internal::KnownClass, ElementImpl const* element) noexcept
        : m_element(const_cast<ElementImpl*>(element)) {
        addRef();
    }

    template <class Impl, class S = Self>
    requires std::derived_from<Impl, typename S::Impl>
    explicit ElementHandle(Impl const* element) noexcept : ElementHandle(internal::KnownClass(), element) {}

    ElementHandle(ElementHandle const& other) noexcept : m_element(other.m_element) { addRef(); }
    ElementHandle(ElementHandle&& other) noexcept : m_element(std::exchange(other.m_element, nullptr)) {}

    template <SubclassOf<Self> Sub>
    ElementHandle(ElementHandle<Sub> const& other) noexcept
        : ElementHandle(internal::KnownClass(), other.core()) {}

    template <SubclassOf<Self> Sub>
    ElementHandle(ElementHandle<Sub>&& other) noexcept : m_element(std::exchange(other.m_element, nullptr)) {}

    /// Takes over the handle of a superclass. Null if the element is of another class.
    template <class Super>
    requires(!SubclassOf<Super, Self> &&
             SubclassOf<Self, Super>) explicit ElementHandle(ElementHandle<Super>&& other) {
        if (other.m_element && other.m_element->isInstanceOf(Self::metaClass()))
            m_element = std::exchange(other.m_element, nullptr);
    }

    ElementHandle& operator=(ElementHandle const& other) noexcept {
        ElementHandle(other).swap(*this);
        return *this;
    }

    ElementHandle& operator=(ElementHandle&& other) noexcept {
        ElementHandle(std::move(other)).swap(*this);
        return *this;
    }

    ~ElementHandle() { removeRef(); }

    /// Whether there is an element and it is valid. A proxy tests true.
    explicit operator bool() const noexcept { return m_element && m_element->isValid(); }

    /// Raises `NullHandle` on a null handle. A destroyed element can still be read, but not changed.
    auto* operator->() const {
        if (!m_element)
            refuse<rq0::messages::NullHandle>();
        return get();
    }

    /// The element's `Impl`, or null.
    auto* get() const noexcept { return static_cast<typename Self::Impl*>(m_element); }
    ElementImpl* core() const noexcept { return m_element; }

    /// Unlike `operator bool`, this tells a null handle from that of a destroyed element.
    bool isNull() const noexcept { return m_element == nullptr; }

    /// Whether the handle tests true and the element is not a proxy.
    bool isLive() const noexcept { return m_element && m_element->isLive(); }

    void swap(ElementHandle& other) noexcept { std::swap(m_element, other.m_element); }
    friend void swap(Self& left, Self& right) noexcept { left.swap(right); }

    /// Counting by hand. The handle does its own, so each `addRef` needs its `removeRef`.
    void addRef() const noexcept {
        if (m_element)
            m_element->addRef();
    }

    void removeRef() const noexcept {
        if (m_element)
            m_element->removeRef();
    }

private:
    template <class>
    friend class ElementHandle;
    template <class>
    friend class internal::Lent;

    ElementHandle(internal::Lending, ElementImpl* element) noexcept : m_element(element) {}

    ElementImpl* m_element = nullptr;
};

/// Handles are equal when they refer to the same element, whatever their classes.
template <class Left, class Right>
bool operator==(ElementHandle<Left> const& left, ElementHandle<Right> const& right) noexcept {
    return left.core() == right.core();
}

template <class T>
concept AnyHandle = requires(T const& handle) {
    { handle.core() } -> std::same_as<ElementImpl*>;
};

/// The element as a `Target`, or null if it is of another class.
template <class Target, class Source>
Target cast(ElementHandle<Source> const& handle) {
    bool const fits = handle.core() && handle.core()->isInstanceOf(Target::metaClass());
    return Target(internal::KnownClass(), fits ? handle.core() : nullptr);
}

namespace internal {

/// `cast` without the test, for code that knows the element's class.
template <class Target, class Source>
Target knownAs(ElementHandle<Source> const& handle) noexcept {
    return Target(KnownClass(), handle.core());
}

/// A handle of the class `T` to an element that another handle keeps, lent for the length of one call. It
/// counts nothing, and so costs nothing; a copy of it counts as any handle does.
template <class T>
class Lent {
public:
    template <class Source>
    explicit Lent(ElementHandle<Source> const& keeper) noexcept : m_handle(Lending(), keeper.core()) {}
    Lent(Lent const&) = delete;
    Lent& operator=(Lent const&) = delete;
    ~Lent() {} // The handle is not destroyed, since it has no count to give back.

    T const& get() const noexcept { return m_handle; }

private:
    union {
        T m_handle;
    };
};

} // namespace internal
} // namespace rq::zero

/// A handle hashes by its element's UUID, and a null one to 0.
template <rq::zero::AnyHandle T>
struct std::hash<T> {
    std::size_t operator()(T const& handle) const noexcept {
        return handle.isNull() ? 0 : rq::zero::services::hashers::RQ0Hasher()(handle.core()->getUuid());
    }
};
