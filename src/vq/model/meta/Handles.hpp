#pragma once

#include <vq/base/Messages.hpp>

#include <boost/uuid/uuid.hpp>

#include <concepts>
#include <cstddef>
#include <string>

namespace rq::zero {
namespace internal {

/// Whether the handle class `Sub` is `Super`, or names it through its chain of `Superclass` aliases.
template <class Sub, class Super>
constexpr bool isSubclass() {
    if constexpr (std::same_as<Sub, Super>)
        return true;
    else if constexpr (requires { typename Sub::Superclass; })
        return isSubclass<typename Sub::Superclass, Super>();
    else
        return false;
}

} // namespace internal

template <class Sub, class Super>
concept SubclassOf = internal::isSubclass<Sub, Super>();

namespace meta {

/// What all meta objects share: a name, a UUID, and that their setters raise once they are registered.
class MetaObject {
public:
    MetaObject() = default;
    MetaObject(MetaObject const&) = delete;
    MetaObject& operator=(MetaObject const&) = delete;
    virtual ~MetaObject() = default;

    std::u16string const& getName() const noexcept { return m_name; }
    void setName(std::u16string name) { thawed(m_name) = std::move(name); }

    boost::uuids::uuid const& getUuid() const noexcept { return m_uuid; }
    void setUuid(boost::uuids::uuid const& uuid) { thawed(m_uuid) = uuid; }

protected:
    /// Hands `field` back for writing, unless the object is frozen.
    template <class Field>
    Field& thawed(Field& field) {
        if (m_isFrozen)
            refuse<rq0::messages::CannotModifyMetamodel>(m_name);
        return field;
    }

    /// Works out all that can be derived from the finished metamodel, so that no reader has to.
    virtual void complete() {}

private:
    friend class MetaRegistry;

    std::u16string m_name;
    boost::uuids::uuid m_uuid{};
    bool m_isFrozen = false;
};

/// A handle to a meta object. Registered meta objects live as long as the process, so the handle is a
/// bare pointer, and threads that copy it share no write.
template <class Self>
class MetaHandle {
public:
    constexpr MetaHandle() = default;
    constexpr MetaHandle(std::nullptr_t) {}

    template <class Impl, class S = Self>
    requires std::derived_from<Impl, typename S::Impl> MetaHandle(Impl* object) : m_object(object) {}

    template <SubclassOf<Self> Other>
    MetaHandle(MetaHandle<Other> const& other) : m_object(other.object()) {}

    explicit operator bool() const noexcept { return m_object != nullptr; }

    /// Raises `NullHandle` on a null handle.
    auto* operator->() const {
        if (!m_object)
            refuse<rq0::messages::NullHandle>();
        return get();
    }

    auto* get() const noexcept { return static_cast<typename Self::Impl*>(m_object); }
    MetaObject* object() const noexcept { return m_object; }

private:
    MetaObject* m_object = nullptr;
};

template <class Left, class Right>
bool operator==(MetaHandle<Left> const& left, MetaHandle<Right> const& right) noexcept {
    return left.object() == right.object();
}

/// Any meta object.
struct Element : MetaHandle<Element> {
    using Impl = MetaObject;
    using MetaHandle::MetaHandle;
};

/// The base of the handle `Self`, which converts to `Super` and to what lies above it.
template <class Self, class Super>
struct MetaHandleBelow : MetaHandle<Self> {
    using Superclass = Super;
    using MetaHandle<Self>::MetaHandle;
};

// clang-format off
struct Package        : MetaHandleBelow<Package, Element>         { class Impl; using MetaHandleBelow::MetaHandleBelow; };
struct Type           : MetaHandleBelow<Type, Element>            { class Impl; using MetaHandleBelow::MetaHandleBelow; };
struct PrimitiveType  : MetaHandleBelow<PrimitiveType, Type>      { class Impl; using MetaHandleBelow::MetaHandleBelow; };
struct Enum           : MetaHandleBelow<Enum, Type>               { class Impl; using MetaHandleBelow::MetaHandleBelow; };
struct EnumLiteral    : MetaHandleBelow<EnumLiteral, Element>     { class Impl; using MetaHandleBelow::MetaHandleBelow; };
struct StructuredType : MetaHandleBelow<StructuredType, Type>     { class Impl; using MetaHandleBelow::MetaHandleBelow; };
struct DataType       : MetaHandleBelow<DataType, StructuredType> { class Impl; using MetaHandleBelow::MetaHandleBelow; };
struct Class          : MetaHandleBelow<Class, StructuredType>    { class Impl; using MetaHandleBelow::MetaHandleBelow; };
struct TypedElement   : MetaHandleBelow<TypedElement, Element>    { class Impl; using MetaHandleBelow::MetaHandleBelow; };
struct Property       : MetaHandleBelow<Property, TypedElement>   { class Impl; using MetaHandleBelow::MetaHandleBelow; };
struct Operation      : MetaHandleBelow<Operation, TypedElement>  { class Impl; using MetaHandleBelow::MetaHandleBelow; };
// clang-format on

} // namespace meta

/// The meta object as a `Target`, or null if it is of another kind.
template <class Target, class Source>
Target cast(meta::MetaHandle<Source> const& handle) {
    return dynamic_cast<typename Target::Impl*>(handle.object());
}

} // namespace rq::zero
