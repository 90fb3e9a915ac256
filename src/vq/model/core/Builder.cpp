/*
 * Turns a tree of builders into model elements under one change scope. A builder outside any
 * orchestration starts one in `doCreate`, which enrols it, creates its element and commits.
 * Children arrive through `createChild`, which enrols them first, so that their own `doCreate`
 * takes the other branch and joins the running scope. An exception before the commit leaves the
 * outer scope uncommitted, and the orchestrator's destructor readies the builders for another use.
 */
#include <vq/model/core/Builder.hpp>

namespace rq::zero {

using namespace rq0::messages;
using Builder = ModelElement::Builder;

namespace {

[[noreturn]] void refuseProperty(Builder const& builder, meta::Property const& property) {
    refuse<CannotBuildProperty>(builder.getMetaClass()->getQualifiedName(), property->getQualifiedName());
}

Builder& present(Builder* builder) {
    if (!builder)
        refuse<NullHandle>();
    return *builder;
}

} // namespace

void Builder::setOrAdd(meta::Property const& property, Value const&) {
    refuseProperty(*this, property);
}

void Builder::setOrAdd(meta::Property const& property, std::unique_ptr<Builder>&) {
    refuseProperty(*this, property);
}

[[gnu::flatten]] ModelElement Builder::doCreate(bool isBare, boost::uuids::uuid const& uuid) {
    if (!m_orchestrator) {
        Orchestrator orchestrator(this);
        ModelElement element = createElement(isBare, uuid);
        orchestrator.commit();
        return element;
    }
    // A second request in the same orchestration answers the element already made, and its
    // `isBare` and `uuid` have no effect.
    if (!m_created) {
        internal::ChangeScope scope(&group());
        m_created = createElement(isBare, uuid);
        scope.commit();
    }
    return m_created;
}

ModelElement Builder::createChild(Builder& child) const {
    if (!m_orchestrator)
        refuse<TransactionNotOpen>();
    m_orchestrator->addBuilder(&child);
    return child.create({});
}

ModelElement Builder::createElement(bool isBare, boost::uuids::uuid const& uuid) {
    ModelElement element = construct(uuid);
    element->joinModel();
    linkReferences(*element.get());
    if (!isBare) {
        element->notifyCreated();
        cascadeCreation(*element.get());
    }
    return element;
}

internal::ModelGroup& Builder::group() const {
    // The builder holds its model weakly, so the model may be gone as well as closed.
    if (!m_model.get() || m_model.get()->isClosed())
        refuse<BuilderWithoutModel>();
    return m_model.get()->group();
}

// `m_scope` is declared before `m_model`, so `present` has tested `top` by the time `top->m_model`
// is read.
Builder::Orchestrator::Orchestrator(Builder* top) : m_scope(&present(top).group()), m_model(top->m_model) {
    addBuilder(top);
}

Builder::Orchestrator::~Orchestrator() {
    // This body runs before the members are destroyed, so the builders drop their elements while
    // the scope still stands.
    m_builders.clear_and_dispose([](Builder* builder) {
        builder->m_orchestrator = nullptr;
        builder->m_created = {};
    });
}

void Builder::Orchestrator::addBuilder(Builder* builder) {
    if (present(builder).m_orchestrator == this)
        return;
    // The enrolment hook fits one list at a time, so a builder of another running orchestration is
    // refused.
    if (builder->m_orchestrator)
        refuse<InvalidValue>();
    builder->m_orchestrator = this;
    builder->m_model = m_model;
    m_builders.push_back(*builder);
}

ModelElement Builder::Orchestrator::getCreatedElement(Builder* builder) const {
    return present(builder).m_orchestrator == this ? builder->m_created : ModelElement();
}

} // namespace rq::zero
