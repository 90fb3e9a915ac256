#pragma once

#include <vq/model/collections/ReferenceCollection.hpp>
#include <vq/model/meta/PropertySerializerRegistry.hpp>
#include <vq/model/properties/PropertyAccess.hpp>

#include <boost/unordered/unordered_flat_map.hpp>

#include <memory>
#include <string>
#include <vector>

namespace rq::zero::io::json {

using Element = ModelElement::Impl;

/// How a property's values stand in a text.
enum class Form {
    BOOLEAN,
    INT32,
    UINT32,
    UINT64,
    REAL,
    TEXT,
    ENUMERATION,
    STRUCTURE,
    POINTER, ///< A link to an object in memory, which does not persist.
    CONTAINMENT,
    REFERENCE
};

/// What the metamodel says about storing one property of a class, or one field of a struct.
struct PropertyPlan {
    explicit PropertyPlan(meta::Property const& property);

    bool holdsElements() const noexcept { return form == Form::CONTAINMENT || form == Form::REFERENCE; }
    bool isZeroByDefault() const noexcept { return defaultNumber == 0; }
    bool holdsNothing(Element const& owner) const { return access->holdsNothing(owner); }

    /// What a single relation holds, with no proxy resolved.
    ModelElement storedIn(Element const& owner) const;

    /// The collection of a many-valued relation.
    ReferenceCollection& collectionOf(Element const& owner) const {
        return static_cast<ReferenceCollection&>(*access->findCollection(owner));
    }

    meta::Property property;
    internal::PropertyAccess const* access;
    Form form;
    bool isCollection;
    int defaultNumber = 0; ///< The default of an enumeration. Every other default is zero, or empty.
    std::string name;
    std::string oppositeName; ///< Empty unless it is one end of an association.
    std::string lead;         ///< What stands before the value: `,"name":`.
    meta::PropertySerializer const* serializer;
    meta::DatatypeSerializer const* structSerializer;
    std::vector<PropertyPlan> fields;
};

struct ClassPlan {
    explicit ClassPlan(meta::Class const& metaClass);

    meta::Class metaClass;

    /// What stands before the UUID of an element of the class, and before that of a proxy.
    std::string elementLead;
    std::string proxyLead;

    /// The stored properties, less the UUID and the container reference, which nesting says. The
    /// containments come last, so that an element's own values stand together.
    std::vector<PropertyPlan> properties;
};

/// The plans of the classes that one text has met, each made once.
class Plans {
public:
    /// The plan lives as long as this does.
    ClassPlan const& of(meta::Class const& metaClass);

private:
    boost::unordered_flat_map<meta::Class::Impl const*, std::unique_ptr<ClassPlan>> m_plans;
};

} // namespace rq::zero::io::json
