/*
 * Looks up the members of a class by name, and gathers what it inherits. `getProperty` searches
 * the list that `complete` fills, while `getOperation` climbs the superclasses at each call.
 */
#include <vq/model/meta/Class.hpp>
#include <vq/model/meta/Operation.hpp>
#include <vq/model/meta/Property.hpp>

#include <algorithm>
#include <iterator>

namespace rq::zero::meta {
namespace {

template <class Member>
Member findByName(std::vector<Member> const& members, std::u16string_view name) {
    auto const found =
        std::ranges::find_if(members, [&](Member member) { return member->getName() == name; });
    return found == members.end() ? Member() : *found;
}

bool isStored(Property const& property) {
    return !property->getIsDerived();
}

bool isRelation(Property const& property) {
    // The order matters: the type of a derived property is not looked at.
    return isStored(property) && property->getType()->getKind() == TypeKind::CLASS;
}

} // namespace

Property Class::Impl::getProperty(std::u16string_view name) const {
    return findByName(m_allProperties, name);
}

Operation Class::Impl::getOperation(std::u16string_view name) const {
    Operation const own = findByName(getOwnedOperations(), name);
    // The nearest class wins, so an operation hides an inherited one of the same name.
    return own || !m_superclass ? own : m_superclass->getOperation(name);
}

// Adds to its lists without clearing them, so it must run once, after the superclass and
// properties are set.
void Class::Impl::complete() {
    for (Class level = this; level; level = level->getSuperclass()) {
        std::vector<Property> const& declared = level->getOwnedProperties();
        // Inserting in front puts the root first: C below B below A gives A, B, C, while
        // `m_relations` begins with those of C.
        m_lineage.insert(m_lineage.begin(), level);
        m_allProperties.insert(m_allProperties.begin(), declared.begin(), declared.end());
        std::ranges::copy_if(declared, std::back_inserter(m_relations), isRelation);
    }
    std::ranges::copy_if(m_allProperties, std::back_inserter(m_storedProperties), isStored);
}

} // namespace rq::zero::meta
