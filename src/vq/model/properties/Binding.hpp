/*
 * Turns pointers to members into plain functions at compile time and stores them in the access
 * object that a property is given. A `bind` function picks the access class for its kind of
 * property and passes it such functions as `locate`, `callGetter` and `setterOf` make. These reach
 * the element through `declaring`, whose cast is unchecked, so a property may be bound only to
 * members of a class that its elements really have.
 */
#pragma once

#include <vq/model/collections/ElementMap.hpp>
#include <vq/model/collections/ElementSequence.hpp>
#include <vq/model/collections/UnorderedElementSet.hpp>
#include <vq/model/properties/Attribute.hpp>
#include <vq/model/properties/Collection.hpp>
#include <vq/model/properties/ContainerReference.hpp>
#include <vq/model/properties/Derived.hpp>
#include <vq/model/properties/Reference.hpp>

#include <memory>
#include <type_traits>

/// Ties a meta property to the members of the class that declares it, each given as a pointer to member.
/// There is one function for each kind of property.
namespace rq::zero::internal {

// Used only inside `decltype`, so it needs no body. For an inherited member, `&Derived::field` has
// the type `Member Base::*`, which yields `Base`.
template <class Member, class Class>
std::type_identity<Class> declaringClass(Member Class::*);

template <class Member, class Class>
std::type_identity<Member> memberType(Member Class::*);

template <auto Member>
using TypeOfMember = typename decltype(memberType(Member))::type;

/// `element` as the class that declares `Member`.
template <auto Member>
auto& declaring(ModelElement::Impl const& element) noexcept {
    using Class = typename decltype(declaringClass(Member))::type;
    // The const goes because one locator serves both reading and writing. Whoever writes through
    // the result must have checked that the element may change.
    return static_cast<Class&>(const_cast<ModelElement::Impl&>(element));
}

// With a base class as `As`, a field of a concrete collection type comes back as that base, so all
// collections fit one locator type.
template <auto Field, class As = TypeOfMember<Field>>
As& locate(ModelElement::Impl const& element) noexcept {
    return declaring<Field>(element).*Field;
}

// Returns by value even if the getter returns a reference, so `bindDerived` deduces a plain value
// type from it.
template <auto Getter>
auto callGetter(ModelElement::Impl const& element) {
    return (declaring<Getter>(element).*Getter)();
}

/// Null if there is no `Setter`.
template <auto Setter, class T>
constexpr auto setterOf() -> void (*)(ModelElement::Impl&, T const&) {
    // The null reaches the access object as its setter, which is how `AttributeAccess` knows that
    // the attribute is read-only.
    if constexpr (std::is_null_pointer_v<decltype(Setter)>)
        return nullptr;
    else
        return
            [](ModelElement::Impl& element, T const& value) { (declaring<Setter>(element).*Setter)(value); };
}

template <class Access, class... Arguments>
void bind(meta::Property const& property, Arguments... arguments) {
    property->setAccess(std::make_shared<Access>(property, arguments...));
}

template <auto Field, auto Setter = nullptr>
void bindAttribute(meta::Property const& property) {
    using T = TypeOfMember<Field>;
    bind<AttributeAccess<T>>(property, &locate<Field>, setterOf<Setter, T>());
}

template <auto Getter, auto Setter = nullptr>
void bindDerived(meta::Property const& property) {
    using T = decltype(callGetter<Getter>(std::declval<ModelElement::Impl const&>()));
    bind<DerivedAccess<T>>(property, &callGetter<Getter>, setterOf<Setter, T>());
}

inline void bindDerivedList(meta::Property const& property) {
    bind<DerivedListAccess>(property);
}

template <auto Field>
void bindReference(meta::Property const& property) {
    bind<ReferenceAccess>(property, &locate<Field>);
}

inline void bindContainerReference(meta::Property const& property) {
    bind<ContainerReferenceAccess>(property);
}

// A subset view gets no copy factory, since `CollectionAccess` does not save its contents.
template <auto Field>
void bindSubset(meta::Property const& property) {
    bind<CollectionAccess>(property, &locate<Field, AbstractOwnedCollection>);
}

template <auto Field, auto Key>
std::unique_ptr<AbstractOwnedCollection> createDetached(meta::Property const& property) {
    using Collection = TypeOfMember<Field>;
    ModelElement::CollectionPrivateTag const tag;
    // The branches differ because the collection classes take different constructor arguments. A
    // `Key` decides first, then the base class, and what remains is built without an opposite. The
    // owner is left null in each case.
    if constexpr (!std::is_null_pointer_v<decltype(Key)>)
        return std::make_unique<Collection>(tag, Key, nullptr, property, property->getOpposite());
    else if constexpr (std::is_base_of_v<ElementSequenceBase, Collection>)
        return std::make_unique<Collection>(nullptr, property->getIsUnique(), property,
                                            property->getOpposite());
    else if constexpr (std::is_base_of_v<ElementSetBase, Collection>)
        return std::make_unique<Collection>(ModelElement(), property, property->getOpposite());
    else
        return std::make_unique<Collection>(tag, nullptr, property);
}

/// A keyed map also takes the getter of its elements' `Key`.
template <auto Field, auto Key = nullptr>
void bindCollection(meta::Property const& property) {
    using Access = std::conditional_t<std::is_base_of_v<ReferenceCollection, TypeOfMember<Field>>,
                                      ElementCollectionAccess, PrimitiveCollectionAccess>;
    // The field serves the live element, while `createDetached` makes the ownerless collections
    // that hold saved contents.
    bind<Access>(property, &locate<Field, AbstractOwnedCollection>, &createDetached<Field, Key>);
}

} // namespace rq::zero::internal
