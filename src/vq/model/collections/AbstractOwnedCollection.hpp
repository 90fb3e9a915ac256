#pragma once

#include <vq/model/core/CallerCode.hpp>
#include <vq/model/core/ChangeScope.hpp>
#include <vq/model/core/Edits.hpp>
#include <vq/model/core/ModelElementImpl.hpp>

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

    /// The caller's code of one operation of the collection runs through `run`. It may read the models but
    /// not change them (see `internal::CallerCode`), no model that the scope guards closes meanwhile,
    /// whatever handles the code drops, and the collection refuses its own changes with
    /// `CannotModifyDuringNotice`. The models are the owner's or, for a collection without an owner, which
    /// belongs to no model, those of the elements that the scope is shown. A model that is closed, or that no
    /// element shows, is not guarded, but the collection still is. Such scopes nest, and each run costs about
    /// a flag.
    class CallerCodeScope {
    public:
        explicit CallerCodeScope(AbstractOwnedCollection const& collection) noexcept
            : m_collection(collection), m_group(groupOf(collection.getOwner())) {}

        CallerCodeScope(CallerCodeScope const&) = delete;
        CallerCodeScope& operator=(CallerCodeScope const&) = delete;

        /// For a collection without an owner, guards the model of `element` too. Not while `run` runs.
        void show(ModelElement::Impl const& element) {
            if (!m_collection.getOwner())
                if (internal::ModelGroup* const group = element.model().findGroup(); group != m_group)
                    showOther(group);
        }

        /// Answers what `code` answers, run as the caller's code. Raises `TransactionNotOpen` after it if the
        /// code has ended a transaction around the operation. A model whose last handle the code dropped may
        /// close as it returns, so a scope runs its code once.
        template <class Code>
        auto run(Code const& code) const {
            return internal::CallerCode::runUnder(Running(*this), code);
        }

        /// The same, for code that is given `element`.
        template <class Code>
        auto run(ModelElement::Impl const& element, Code const& code) {
            show(element);
            return run(code);
        }

    private:
        /// A group after the first, and what its log had before `run`.
        struct Other {
            internal::ModelGroup* group;
            unsigned outer;
        };

        /// The caller's code runs while it stands. Leaving a group's code may close its models, which ends no
        /// other group, so each is left last.
        class Running {
        public:
            explicit Running(CallerCodeScope const& scope) noexcept
                : m_scope(scope),
                  m_wasRunning(std::exchange(scope.m_collection.m_isRunningCallerCode, true)) {
                if (scope.m_group)
                    scope.m_outer = scope.m_group->enterCallerCode();
                if (scope.m_others)
                    scope.enterOthers();
            }

            Running(Running const&) = delete;
            Running& operator=(Running const&) = delete;

            ~Running() {
                m_scope.m_collection.m_isRunningCallerCode = m_wasRunning;
                if (m_scope.m_others)
                    m_scope.leaveOthers();
                if (m_scope.m_group)
                    m_scope.m_group->leaveCallerCode(m_scope.m_outer);
            }

            void checkUnbroken() const {
                if (m_scope.m_group)
                    internal::CallerCode::checkUnbroken(m_scope.m_group->log());
                if (m_scope.m_others)
                    m_scope.checkOthers();
            }

        private:
            CallerCodeScope const& m_scope;
            bool m_wasRunning;
        };

        [[gnu::noinline]] void showOther(internal::ModelGroup* group);
        [[gnu::noinline]] void enterOthers() const noexcept;
        [[gnu::noinline]] void leaveOthers() const noexcept;
        [[gnu::noinline]] void checkOthers() const;

        AbstractOwnedCollection const& m_collection;
        internal::ModelGroup* m_group;                ///< The first model's, and mostly the only one.
        mutable unsigned m_outer = 0;                 ///< What the group's log had before `run`.
        std::unique_ptr<std::vector<Other>> m_others; ///< Only for elements of several groups.
    };

    /// While it stands, the owner's models stay open whatever handles go meanwhile: for an operation that
    /// runs code of the caller's and then goes on. One made on null holds nothing.
    class ModelsHeldOpen {
    public:
        explicit ModelsHeldOpen(AbstractOwnedCollection const* collection) noexcept
            : m_group(collection ? groupOf(collection->getOwner()) : nullptr) {
            if (m_group)
                m_group->hold();
        }

        ModelsHeldOpen(ModelsHeldOpen const&) = delete;
        ModelsHeldOpen& operator=(ModelsHeldOpen const&) = delete;

        /// May close the models.
        ~ModelsHeldOpen() {
            if (m_group)
                m_group->release();
        }

    private:
        internal::ModelGroup* m_group;
    };

    /// Answers what `code` answers, run as the caller's code of one of the collection's operations on
    /// `element`.
    template <class Code>
    auto runCallerCode(ModelElement::Impl const& element, Code const& code) const {
        // A collection with an owner changes only through the owner's model, which refuses it meanwhile.
        if (internal::ModelGroup* const group = groupOf(m_owner))
            return internal::CallerCode::run(*group, code);
        return runCallerCodeOfElement(element, code);
    }

    /// The same, for a collection without an owner or whose model is closed. The code comes as a copy, so
    /// that the path through the owner's model need not keep it in memory.
    template <class Code>
    [[gnu::noinline]] auto runCallerCodeOfElement(ModelElement::Impl const& element, Code code) const {
        return CallerCodeScope(*this).run(element, code);
    }

    /// Holds the owner's models open for one operation of a collection of the caller's, whose code may drop
    /// them. A collection of the model's own runs no such code.
    ModelsHeldOpen holdModelsOpen() const noexcept { return ModelsHeldOpen(m_isMember ? nullptr : this); }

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
