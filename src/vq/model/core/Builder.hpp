#pragma once

#include <vq/model/core/ChangeScope.hpp>
#include <vq/model/core/ModelElementImpl.hpp>

#include <boost/intrusive/list.hpp>

#include <memory>

namespace rq::zero {

/// Collects the values of an element, and builders for its children, and creates the whole tree in one step.
///
/// Creating leaves the builder as it is, so it can be used again. A builder does not keep its model.
class ModelElement::Builder {
public:
    class Orchestrator;

    Builder(Builder const&) = delete;
    Builder& operator=(Builder const&) = delete;
    virtual ~Builder() = default;

    /// The class of the element that this builder creates.
    virtual meta::Class const& getMetaClass() const = 0;

    Model getModel() const noexcept { return m_model.lock(); }
    void setModel(Model const& model) noexcept { m_model = model; }

    /// Sets a single value or reference, or appends one item to a collection. Raises `CannotBuildProperty`
    /// for a containment, a container reference, a derived property and a property of another class.
    virtual void setOrAdd(meta::Property const& property, Value const& value);

    /// Takes over the builder of a child, for a containment that its class fits. Otherwise raises
    /// `CannotBuildProperty`, and leaves it with the caller.
    virtual void setOrAdd(meta::Property const& property, std::unique_ptr<Builder>& child);

    /// Whether the property with this index was given.
    bool isSet(unsigned long index) const noexcept { return index < m_setBits.size() && m_setBits[index]; }

    /// Creates the element and its children, all or nothing. With the nil UUID the model picks one, as it
    /// always does for the children.
    ModelElement create(boost::uuids::uuid const& uuid) { return doCreate(false, uuid); }

    /// If `isBare`, the element is neither announced nor given its children.
    ModelElement doCreate(bool isBare, boost::uuids::uuid const& uuid);

    /// Creates the element of `child` as part of this builder's own creation, which must be under way.
    ModelElement createChild(Builder& child) const;

protected:
    Builder() = default;

    void markSet(unsigned long index) { m_setBits.set(index); }

    /// Sets the bit that a level's `doSetOrAdd` answered. False if the level did not take the property.
    bool markIfTaken(long index) {
        if (index >= 0)
            markSet(static_cast<unsigned long>(index));
        return index >= 0;
    }

    /// The steps of a creation: an element with the builder's attributes that has not joined its model, then
    /// its references, then its children.
    virtual ModelElement construct(boost::uuids::uuid const& uuid) = 0;
    virtual void linkReferences(Impl& element) = 0;
    virtual void cascadeCreation(Impl& element) = 0;

private:
    friend class Model::Impl;

    using Hook =
        boost::intrusive::list_member_hook<boost::intrusive::link_mode<boost::intrusive::auto_unlink>>;

    ModelElement createElement(bool isBare, boost::uuids::uuid const& uuid);
    internal::ModelGroup& group() const;

    internal::WeakModel m_model;
    meta::PropertyBits m_setBits;
    Orchestrator* m_orchestrator = nullptr;
    ModelElement m_created; ///< What the current orchestration has made of this builder.
    Hook m_enrolment;
};

/// One creation from a tree of builders. Each enrolled builder yields one element, however often it is
/// asked, and all that was created is taken back unless the orchestration commits.
class ModelElement::Builder::Orchestrator {
public:
    explicit Orchestrator(Builder* top);
    Orchestrator(Orchestrator const&) = delete;
    Orchestrator& operator=(Orchestrator const&) = delete;
    ~Orchestrator();

    /// Enrols `builder`, which gets the top builder's model.
    void addBuilder(Builder* builder);

    /// Null if `builder` has not created an element in this orchestration.
    ModelElement getCreatedElement(Builder* builder) const;

    void commit() { m_scope.commit(); }

private:
    internal::ChangeScope m_scope;
    internal::WeakModel m_model;
    boost::intrusive::list<Builder, boost::intrusive::member_hook<Builder, Hook, &Builder::m_enrolment>,
                           boost::intrusive::constant_time_size<false>>
        m_builders;
};

} // namespace rq::zero
