/*
 * Links literals to their enumeration and looks them up, giving a null handle when nothing
 * matches.
 */
#include <vq/model/meta/Enum.hpp>

namespace rq::zero::meta {

void EnumLiteral::Impl::setParentEnum(Enum const& parent) {
    thawed(m_parent) = parent;
    // Set the name first: it becomes the map key here, and `emplace` keeps an earlier literal of
    // the same name.
    parent->thawed(parent->m_literals).emplace(getName(), this);
}

// Hides the `operator[]` of `std::map`, which would insert an entry for an unknown name.
EnumLiteral LiteralMap::operator[](std::u16string const& name) const {
    auto const entry = find(name);
    return entry == end() ? EnumLiteral() : entry->second;
}

EnumLiteral Enum::Impl::findLiteralByValue(int value) const {
    for (auto const& [name, literal] : m_literals)
        if (literal->getValue() == value)
            return literal;
    return {};
}

EnumLiteral Enum::Impl::findLiteralByPublicId(std::u16string const& id) const {
    for (auto const& [name, literal] : m_literals)
        if (literal->getPublicId().value_or(name) == id)
            return literal;
    return {};
}

} // namespace rq::zero::meta
