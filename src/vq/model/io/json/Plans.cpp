/*
 * Works out once for each class in a text what the writer and the reader need to know of its
 * properties, so that they need not ask the metamodel again for every element. Plans makes a
 * ClassPlan when a class is first met, and that makes a PropertyPlan for each property it keeps,
 * whose Form follows from the kind of the property's type. The fields of a struct get plans of
 * their own in the same way.
 */
#include <vq/base/Utf.hpp>
#include <vq/model/io/json/Format.hpp>
#include <vq/model/io/json/Plans.hpp>
#include <vq/model/meta/StandardTypes.hpp>

namespace rq::zero::io::json {
namespace {

using meta::typeOf;
using ux::i18n::ustring_to_utf8;

Form formOfPrimitive(meta::Type const& type) {
    std::pair<meta::Type, Form> const standardTypes[] = {
        {typeOf<bool>(), Form::BOOLEAN},    {typeOf<int>(), Form::INT32},
        {typeOf<unsigned>(), Form::UINT32}, {typeOf<unsigned long>(), Form::UINT64},
        {typeOf<double>(), Form::REAL},     {typeOf<std::u16string>(), Form::TEXT}};
    for (auto const& [standardType, form] : standardTypes)
        if (type == standardType)
            return form;
    // A primitive type outside the table counts as a pointer, which the writer leaves out.
    return Form::POINTER;
}

Form formOf(meta::Property const& property) {
    switch (property->getType()->getKind()) {
    case meta::TypeKind::CLASS:
        return property->getIsComposite() ? Form::CONTAINMENT : Form::REFERENCE;
    case meta::TypeKind::ENUMERATION:
        return Form::ENUMERATION;
    case meta::TypeKind::DATATYPE:
        return Form::STRUCTURE;
    case meta::TypeKind::PRIMITIVE:
        break;
    }
    return formOfPrimitive(property->getType());
}

meta::PropertySerializerRegistry const& serializers() {
    return *meta::PropertySerializerRegistry::getInstance();
}

std::string inQuotes(std::string_view name) {
    return '"' + std::string(name) + '"';
}

std::string leadOf(std::string_view classKey, meta::Class const& metaClass) {
    return '{' + inQuotes(classKey) + ':' + inQuotes(ustring_to_utf8(metaClass->getQualifiedName())) + ',' +
           inQuotes(keys::uuid) + ':';
}

} // namespace

PropertyPlan::PropertyPlan(meta::Property const& property)
    : property(property),
      access(property->getAccess()),
      form(formOf(property)),
      isCollection(!property->isSingleValued()),
      name(ustring_to_utf8(property->getName())),
      oppositeName(property->getOpposite() ? ustring_to_utf8(property->getOpposite()->getName()) : ""),
      lead(',' + inQuotes(name) + ':'),
      serializer(serializers().getPropertySerializer(property->getType())),
      structSerializer(serializers().getDatatypeSerializer(property->getType())) {
    // The writer leaves out a single value that equals this number, so with a default of 2 a
    // stored 2 is omitted and a stored 0 is written.
    if (form == Form::ENUMERATION && !isCollection && property->getDefaultValue())
        defaultNumber =
            serializer->parseValue(*property->getDefaultValue(), property->getType()).getValue<int>();
    if (form == Form::STRUCTURE)
        for (meta::Property const& field : cast<meta::DataType>(property->getType())->getOwnedProperties())
            fields.emplace_back(field);
}

ModelElement PropertyPlan::storedIn(Element const& owner) const {
    return access->get(owner, Element::ReflectionPrivateTag::NO_PROXY_RESOLVE).getValue<ModelElement>();
}

ClassPlan::ClassPlan(meta::Class const& metaClass)
    : metaClass(metaClass),
      elementLead('\n' + leadOf(keys::metaClass, metaClass)),
      proxyLead(leadOf(keys::proxy, metaClass)) {
    properties.reserve(metaClass->getStoredProperties().size());
    // The first pass takes what is not composite and the second the rest, each in the metamodel's
    // order.
    for (bool const isComposite : {false, true})
        for (meta::Property const& property : metaClass->getStoredProperties())
            if (property->getIndex() != 0 && !property->isContainerReference() &&
                property->getIsComposite() == isComposite)
                properties.emplace_back(property);
}

ClassPlan const& Plans::of(meta::Class const& metaClass) {
    // A new class gets a null entry, filled below. Plans are held by pointer because the map moves
    // its entries as it grows, while the writer still uses the plan of an outer element after
    // nested ones have added theirs.
    std::unique_ptr<ClassPlan>& plan = m_plans[metaClass.get()];
    if (!plan)
        plan = std::make_unique<ClassPlan>(metaClass);
    return *plan;
}

} // namespace rq::zero::io::json
