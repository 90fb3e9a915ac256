#pragma once

#include <vq/model/core/CallerCode.hpp>
#include <vq/model/core/ChangeScope.hpp>
#include <vq/model/core/Edits.hpp>
#include <vq/model/core/ModelElementImpl.hpp>
#include <vq/model/core/ModelsHeldOpen.hpp>

#include <cstddef>
#include <memory>
#include <typeinfo>
#include <utility>
#include <vector>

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
/// deleted at any time but during one of its own operations: the caller's code that such an operation runs
/// (an observer, a sort's order, a view's filter, a map's key function) must not delete it, since the
/// operation goes on in it. One without an owner is a plain copy, whose changes are neither announced nor
/// logged.
class AbstractOwnedCollection {
public:
    /// Makes the changes inside it all-or-nothing, and one step of history, without counting as a
    /// transaction. Raises if the owner is destroyed or a proxy, and for a collection without an owner, if
    /// one of its own operations is running the caller's code.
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

    /// The caller's code of the collection's operations, a filter, a key function or an order, runs through
    /// `runCallerCode`. It may read the models but not change them (see `internal::CallerCode`), and the
    /// collection refuses its own changes meanwhile. The models are the owner's or, for a collection without
    /// an owner, which belongs to no model, that of each element that the code is given. An operation that
    /// goes on after the code holds the models open until it ends: `holdModelsOpen`, then `show` for each
    /// element that a collection without an owner gives the code.
    using ModelsHeldOpen = internal::ModelsHeldOpen;

    /// The owner's models, held open. None for no owner or a closed model.
    ModelsHeldOpen holdModelsOpen() const noexcept { return ModelsHeldOpen(groupOf(m_owner)); }

    /// The same, for an operation of a collection of the caller's that shows `element` to its code: without
    /// an owner, the element's model. A collection of the model's own runs no such code, and holds nothing.
    ModelsHeldOpen holdModelsOpen(ModelElement const& element) const {
        if (m_isMember)
            return {};
        ModelsHeldOpen models = holdModelsOpen();
        if (!element.isNull())
            show(models, *element.get());
        return models;
    }

    /// For a collection without an owner, has `models` hold the model of `element` too, which the code is
    /// about to be given.
    void show(ModelsHeldOpen& models, ModelElement::Impl const& element) const {
        if (!m_owner)
            models.add(element.model().findGroup());
    }

    /// Answers what `code` answers, run as the caller's code of one of the collection's operations on
    /// `element`. Raises `TransactionNotOpen` after it if the code has ended a transaction around the
    /// operation.
    template <class Code>
    auto runCallerCode(ModelElement::Impl const& element, Code const& code) const {
        // A collection with an owner changes only through the owner's model, which refuses it meanwhile.
        if (internal::ModelGroup* const group = groupOf(m_owner))
            return internal::CallerCode::run(*group, code);
        return runCallerCodeWithoutModel(element, code);
    }

    /// The same, for code that may be given any element of the groups that `models` holds, such as an order.
    template <class Code>
    auto runCallerCode(ModelsHeldOpen const& models, Code const& code) const {
        struct Refusing {
            bool& isRunning;
            bool wasRunning;
            ~Refusing() { isRunning = wasRunning; }
        } const refusing{m_isRunningCallerCode, std::exchange(m_isRunningCallerCode, true)};
        return internal::CallerCode::run(models, code);
    }

    /// The same, for a collection without an owner or whose model is closed: the guard is on the model of the
    /// element that the code is given, if that is open, which stays open until the code has returned.
    template <class Code>
    auto runCallerCodeWithoutModel(ModelElement::Impl const& element, Code const& code) const {
        ModelsHeldOpen models;
        models.add(element.model().findGroup());
        return runCallerCode(models, code);
    }

    /// Raises `CannotModifyDuringNotice` while the caller's code of one of the collection's operations runs.
    void checkNotRunningCallerCode() const {
        if (m_isRunningCallerCode)
            refuse<rq0::messages::CannotModifyDuringNotice>();
    }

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
            toggleUnlogged(edit);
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

    /// No model refuses the changes of a collection without an owner, so it refuses them itself.
    template <class E>
    void toggleUnlogged(E& edit) {
        checkNotRunningCallerCode();
        edit.toggle();
    }

    std::weak_ptr<void> watch() const;
    void leaveOwner() noexcept;

    /// The group of the owner's model, or null for no owner or a closed model.
    static internal::ModelGroup* groupOf(ModelElement::Impl const* owner) noexcept {
        return owner ? owner->model().findGroup() : nullptr;
    }

    ModelElement::Impl* m_owner;
    meta::Property m_property;
    bool m_isMember;
    mutable bool m_isRunningCallerCode = false;
};

} // namespace rq::zero
