/*
 * Sets a property's initial upper bound, enters it in its owning type and reports properties that
 * a type lacks.
 */
#include <vq/model/meta/Property.hpp>

namespace rq::zero::meta {

Property::Impl::Impl(ValueFlags flags, bool isComposite) : m_flags(flags), m_isComposite(isComposite) {
    // Only `SINGLE` limits the count to 1; `COLLECTION` and `KEYED_MAP` start unbounded.
    setUpper(isSingleValued() ? 1 : UNBOUNDED);
}

void Property::Impl::setOwningType(StructuredType const& type) {
    thawed(m_owningType) = type;
    type->thawed(type->m_properties).emplace_back(this);
}

void refuseProperty(Property const& property, Type const& type) {
    refuse<rq0::messages::NoSuchProperty>(property ? property->getName() : u"", type->getQualifiedName());
}

} // namespace rq::zero::meta
