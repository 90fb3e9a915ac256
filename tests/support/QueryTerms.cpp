/*
 * Makes the element that query terms are tried on, and checks what the queries select. Elements
 * for its relations are created in the same model and may be of the same class, so a query can
 * find them as well. The checks therefore look for the probe's element instead of comparing whole
 * lists.
 */
#include "QueryTerms.hpp"

#include <vq/base/Utf.hpp>

#include <support/Classes.hpp>

namespace vq_test {
namespace {

using testing::Contains;
using testing::Not;
using ux::i18n::ustring_to_printable_utf8;

/// `type` if it is concrete, or else the first concrete class that derives from it.
meta::Class concreteClassOf(meta::Class const& type) {
    if (!type->getIsAbstract())
        return type;
    // Root packages are searched in turn, and the first match wins, so the same class is chosen as
    // long as their order stays the same.
    for (meta::Package const& package : meta::MetaRegistry::getInstance()->getRootPackages())
        for (meta::Class const& candidate : concreteClassesIn(package))
            if (candidate->isSubtypeOf(type))
                return candidate;
    throw std::logic_error("No concrete class derives from " + ustring_to_printable_utf8(type->getName()));
}

std::string described(meta::Class const& metaClass, meta::Property const& property) {
    return ustring_to_printable_utf8(property->getQualifiedName() + u" of a " +
                                     concreteClassOf(metaClass)->getName());
}

} // namespace

// The members are initialized in the order of their declaration: the trace is in force before the
// element is made, and the model exists before `create` uses it.
TermProbe::TermProbe(meta::Class const& metaClass, meta::Property const& property)
    : m_property(property),
      m_trace(__FILE__, __LINE__, described(metaClass, property)),
      m_element(create(metaClass)) {}

Value TermProbe::value() const {
    return m_element->getPropertyValue(m_property);
}

ModelElement TermProbe::give() {
    ModelElement const target = stranger();
    // A single value is replaced, while a collection keeps its members and gains one.
    if (m_property->isSingleValued())
        m_element->setPropertyValue(m_property, Value::createElementValue(m_property, target));
    else
        m_element->getPropertyValue(m_property).getCollection<ReferenceCollection>().genericAdd(target);
    return target;
}

ModelElement TermProbe::stranger() {
    return create(m_property->getType());
}

void TermProbe::expectNames(meta::Property const& named) const {
    EXPECT_TRUE(named == m_property) << "The term names "
                                     << ustring_to_printable_utf8(named->getQualifiedName());
}

void TermProbe::expectSelection(std::vector<ModelElement> const& whereHolds,
                                std::vector<ModelElement> const& whereFails) const {
    EXPECT_THAT(whereHolds, Contains(m_element));
    EXPECT_THAT(whereFails, Not(Contains(m_element)));
}

// The type must be a class, since the cast result is used unchecked.
ModelElement TermProbe::create(meta::Type const& type) const {
    return meta::MetaRegistry::getInstance()
        ->createBuilder(concreteClassOf(cast<meta::Class>(type)), m_model)
        ->create({});
}

} // namespace vq_test
