/*
 * Implements the parts of `Value` that do not depend on a C++ type: collection references,
 * extraction, comparison, hashing and the refusal of casts.
 */
#include <vq/model/collections/AbstractOwnedCollection.hpp>
#include <vq/model/values/Value.hpp>

namespace rq::zero {

Value Value::createCollectionReference(meta::Property const& property, AbstractOwnedCollection& collection) {
    Value value{ValueMeta(property)};
    value.m_payload = CollectionReference{&collection, ModelElement(collection.getOwner())};
    return value;
}

std::vector<Value> Value::extractValues() const {
    // Only `createUnmanagedValue` sets the extractor, so single values, empty ones and collection
    // references raise here.
    if (!m_extractor)
        refuseCast();
    return m_extractor(*this);
}

bool Value::operator==(Value const& other) const {
    // Meta types are ignored for handles: two null handles declared with different classes are
    // equal.
    bool const typesAgree = getType() == other.getType() || std::holds_alternative<ModelElement>(m_payload);
    return getKind() == other.getKind() && typesAgree && m_payload == other.m_payload;
}

std::size_t Value::hash() const {
    // Type and kind are left out, so equal values hash alike even where `operator==` ignores the
    // type. An integer 5 and an enumeration value 5 share a hash but are not equal.
    return std::visit(
        []<class T>(T const& payload) -> std::size_t {
            if constexpr (std::is_same_v<T, std::monostate>)
                return 0;
            else if constexpr (std::is_same_v<T, CollectionReference>)
                return hashOf(payload.collection);
            else if constexpr (std::is_same_v<T, internal::Cell>)
                return payload.hash();
            else
                return hashOf(payload);
        },
        m_payload);
}

void Value::refuseCast() const {
    // A default-made value may have no type, so the name falls back to empty text.
    refuse<rq0::messages::CannotCastIncompatibleTypes>(getType() ? getType()->getQualifiedName() : u"");
}

} // namespace rq::zero
