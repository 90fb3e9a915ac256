#pragma once

#include <vq/model/core/ModelElement.hpp>
#include <vq/model/meta/Handles.hpp>

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace rq::zero {

class AbstractOwnedCollection;
class Model;

namespace meta {

class DatatypeSerializer;
class PropertySerializer;

/// Makes an empty collection for a property of an owner. The caller owns the result.
using CollectionFactory = AbstractOwnedCollection* (*)(ModelElement const&, Property const&);
using BuilderFactory = std::unique_ptr<ModelElement::Builder> (*)(Model const&);

enum class TypeKind { PRIMITIVE, ENUMERATION, DATATYPE, CLASS };

/// The type of a property or a value.
class Type::Impl : public MetaObject {
public:
    TypeKind getKind() const noexcept { return m_kind; }

    /// As in "ir.tag.TypeEnum".
    [[gnu::noinline]] std::u16string getQualifiedName() const;

    Package const& getOwningPackage() const noexcept { return m_package; }
    void setOwningPackage(Package const& package);

    /// As in "VQ::ir::Chart".
    std::string const& getScopedName() const noexcept { return m_scopedName; }
    /// As in "VQ.ir.Chart". Empty for a primitive type.
    std::string const& getDottedName() const noexcept { return m_dottedName; }
    /// `typeid(T).name()` of the payload of a pointer-like primitive type, else empty.
    std::string const& getTypeIdName() const noexcept { return m_typeIdName; }

protected:
    explicit Impl(TypeKind kind) : m_kind(kind) {}

private:
    // What the registries are told about a type is kept here, where it is found without a search.
    friend class MetaRegistry;
    friend class PropertySerializerRegistry;

    TypeKind m_kind;
    Package m_package;
    std::string m_scopedName;
    std::string m_dottedName;
    std::string m_typeIdName;
    CollectionFactory m_collectionFactory = nullptr;
    BuilderFactory m_builderFactory = nullptr;
    std::map<std::string, std::shared_ptr<PropertySerializer>, std::less<>> m_propertySerializers;
    std::shared_ptr<DatatypeSerializer> m_datatypeSerializer;
};

/// A type whose values the framework does not look into.
class PrimitiveType::Impl final : public Type::Impl {
public:
    Impl() : Type::Impl(TypeKind::PRIMITIVE) {}
};

/// A type with properties.
class StructuredType::Impl : public Type::Impl {
public:
    /// The properties that this type declares itself, in order of declaration.
    std::vector<Property> const& getOwnedProperties() const noexcept { return m_properties; }
    std::vector<Operation> const& getOwnedOperations() const noexcept { return m_operations; }

protected:
    using Type::Impl::Impl;

private:
    friend class Property::Impl;
    friend class Operation::Impl;

    std::vector<Property> m_properties;
    std::vector<Operation> m_operations;
};

/// A struct: a value with fields, and no identity.
class DataType::Impl final : public StructuredType::Impl {
public:
    Impl() : StructuredType::Impl(TypeKind::DATATYPE) {}
};

/// The meta type of the values of the C++ type `T`. The framework specialises it for its standard types,
/// and a metamodel for its enumerations, datatypes and primitive types.
template <class T>
Type typeOf() = delete;

} // namespace meta
} // namespace rq::zero
