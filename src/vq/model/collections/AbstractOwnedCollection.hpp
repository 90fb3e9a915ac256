#pragma once

#include <vq/model/core/ChangeScope.hpp>
#include <vq/model/core/Edits.hpp>
#include <vq/model/core/ModelElementImpl.hpp>

#include <cstddef>
#include <memory>
#include <typeinfo>

namespace rq::zero {
namespace internal {

/// Says of a collection that it is a member of its owner, and holds the owner's own `property`.
struct MemberOf {
    ModelElement::Impl& owner;
    meta::Property property;
};

} // namespace internal

/// The base of every collection that holds a many-valued property.
///
/// Most are members of their element. One that a caller makes keeps its owner's memory instead, and may be
/// deleted at any time but during one of its own operations: an observer or a sort's order that such an
/// operation runs must not delete it, since the operation goes on in it. One without an owner is a plain
/// copy, whose changes are neither announced nor logged.
class AbstractOwnedCollection {
public:
    /// Makes the changes inside it all-or-nothing, and one step of history, without counting as a
    /// transaction. Raises if the owner is destroyed or a proxy.
    class Operation {
    public:
        explicit Operation(AbstractOwnedCollection const& collection);
        explicit Operation(AbstractOwnedCollection const* collection);

        void commit() {
            if (m_hasOwner)
                m_scope.commit();
        }

    private:
        internal::ChangeScope m_scope;
        bool m_hasOwner;
    };

    AbstractOwnedCollection(AbstractOwnedCollection const&) = delete;
    AbstractOwnedCollection& operator=(AbstractOwnedCollection const&) = delete;

    virtual ~AbstractOwnedCollection() {
        if (!m_isMember && m_owner)
            leaveOwner();
    }

    ModelElement::Impl* getOwner() const noexcept { return m_owner; }
    meta::Property const& getCollectionProperty() const noexcept { return m_property; }

    /// The declared type of the items.
    virtual meta::Type getCollectionType() const = 0;
    virtual bool empty() const = 0;

    /// Takes a copy of `other`'s items, with no upkeep of other ends. Raises
    /// `CannotCopyIncompatibleCollection` unless it is of the same kind and type.
    virtual void copyContents(AbstractOwnedCollection const& other) = 0;

    /// Tells the owner's observers that the collection is about to change.
    void modifying() {
        if (m_owner && m_property)
            m_owner->notifyModifying(m_property.get()->getIndex());
    }

protected:
    explicit AbstractOwnedCollection(internal::MemberOf const& member) noexcept
        : m_owner(&member.owner), m_property(member.property), m_isMember(true) {}

    AbstractOwnedCollection(ModelElement::Impl* owner, meta::Property const& property) noexcept
        : m_owner(owner), m_property(property), m_isMember(false) {
        if (owner)
            owner->addRef();
    }

    /// Whether this is the owner's own collection, and not one that a caller made.
    bool isMember() const noexcept { return m_isMember; }

    /// Runs `body` as one announced operation.
    template <class Body>
    void change(Body const& body) {
        Operation operation(*this);
        modifying();
        body();
        operation.commit();
    }

    /// Makes and logs one edit of the items. There is no other way to change them.
    template <internal::Edit E>
    void apply(E&& edit, internal::Effect effect = internal::Effect::STRUCTURE) {
        if (m_isMember)
            m_owner->apply(std::forward<E>(edit), effect);
        else if (m_owner)
            m_owner->apply(WhileAlive<E>{watch(), std::forward<E>(edit)}, effect);
        else
            edit.toggle();
    }

    /// `other` as the base `Collection`. Raises unless it is of this collection's very class.
    template <class Collection>
    Collection const& sameKind(AbstractOwnedCollection const& other) const {
        if (typeid(other) != typeid(*this))
            refuse<rq0::messages::CannotCopyIncompatibleCollection>();
        return static_cast<Collection const&>(other);
    }

    /// Raises `PositionOutOfRange` unless an item stands at `position`.
    static void checkPosition(std::size_t position, std::size_t size) {
        if (position >= size)
            refuse<rq0::messages::PositionOutOfRange>(position, size);
    }

    /// The same, but the end is allowed too.
    static void checkInsertPosition(std::size_t position, std::size_t size) {
        if (position != size)
            checkPosition(position, size);
    }

private:
    /// An edit of a collection that history may outlive.
    template <class E>
    struct WhileAlive {
        std::weak_ptr<void> collection;
        E edit;

        void toggle() noexcept {
            if (!collection.expired())
                edit.toggle();
        }
    };

    std::weak_ptr<void> watch() const;
    void leaveOwner() noexcept;

    ModelElement::Impl* m_owner;
    meta::Property m_property;
    bool m_isMember;
};

} // namespace rq::zero
