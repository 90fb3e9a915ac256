/*
 * Implements the model behind its counted handles, passing element queries to the registry and
 * undo and redo to the log of the group. Models made beside each other share that group, so an
 * undo or a new limit set through one of them holds for all. When the last handle goes, abandon
 * has the group close what is abandoned, and close frees the elements and drops registry and
 * group. The emptied object stays until its last weak reference has gone.
 */
#include <vq/model/core/Builder.hpp>
#include <vq/model/core/CallerCode.hpp>
#include <vq/model/core/ElementRegistry.hpp>
#include <vq/model/core/Model.hpp>
#include <vq/model/core/ModelGroup.hpp>
#include <vq/model/core/ModelObserver.hpp>
#include <vq/model/core/Transaction.hpp>
#include <vq/model/meta/MetaRegistry.hpp>

namespace rq::zero {

using namespace rq0::messages;

Model Model::create(std::u16string name) {
    return createIn(std::make_shared<internal::ModelGroup>(), std::move(name));
}

Model Model::createBeside(Model const& other, std::u16string name) {
    return createIn(other->m_group, std::move(name));
}

Model Model::createIn(std::shared_ptr<internal::ModelGroup> group, std::u16string name) {
    return Model(new Impl(std::move(group), std::move(name)));
}

Model::Impl::Impl(std::shared_ptr<internal::ModelGroup> group, std::u16string name)
    : m_group(std::move(group)),
      m_registry(std::make_unique<internal::ElementRegistry>()),
      m_name(std::move(name)) {
    // Comes after all members are set. If the name is taken this raises, and the members are freed
    // with the failed constructor.
    m_group->add(*this);
}

// Defined here because the header only declares ElementRegistry, and unique_ptr needs the complete
// type to delete it.
Model::Impl::~Impl() = default;

ModelElement Model::Impl::findElement(boost::uuids::uuid const& uuid) const {
    // The pointer is null only after closing. During releaseAll it is still set, but the registry
    // is already empty.
    return m_registry ? ModelElement(m_registry->find(uuid)) : ModelElement();
}

std::vector<ModelElement> Model::Impl::getElements() const {
    return m_registry ? m_registry->list() : std::vector<ModelElement>();
}

Transaction Model::Impl::beginTransaction(bool isOutsideHistory) {
    return Transaction(*this, isOutsideHistory);
}

std::size_t Model::Impl::getUndoLimit() const noexcept {
    return m_isClosed ? 0 : m_group->log().getUndoLimit();
}

void Model::Impl::setUndoLimit(std::size_t limit) noexcept {
    // While it closes, the group may still be there, and its limit is its other members' too.
    if (!m_isClosed)
        m_group->log().setUndoLimit(limit);
}

bool Model::Impl::undo() {
    return !m_isClosed && m_group->log().undo();
}

bool Model::Impl::redo() {
    return !m_isClosed && m_group->log().redo();
}

void Model::Impl::addObserver(std::shared_ptr<ModelObserver> observer) {
    if (!observer)
        refuse<NullHandle>();
    // A closed model tells nothing, and would keep the observer until the last of its elements had gone.
    if (m_isClosed)
        return;
    // Working on a copy means that an observer added from inside a notice is first told of the
    // next one.
    Observers observers = m_observers ? *m_observers : Observers();
    observers.push_back(std::move(observer));
    m_observers = std::make_shared<Observers const>(std::move(observers));
}

void Model::Impl::removeObserver(std::shared_ptr<ModelObserver> const& observer) {
    Observers observers = m_observers ? *m_observers : Observers();
    // Removes every entry that is equal, so an observer that was added twice is gone after one
    // call.
    std::erase(observers, observer);
    // An empty list becomes null because hasObservers tests nothing but the pointer.
    m_observers = observers.empty() ? nullptr : std::make_shared<Observers const>(std::move(observers));
}

void Model::Impl::notifyObservers(std::function<void(ModelObserver&)> const& notice) {
    internal::CallerCode const observing(*m_group);
    internal::CallerCode::marking([&] {
        // Relies on notify having found the list not null. The copy keeps an observer alive that
        // removes itself while it is being told.
        for (auto observers = m_observers; auto const& observer : *observers) {
            notice(*observer);
            observing.checkUnbroken();
        }
        // An observer that was removed meanwhile dies with the copy above, and its destructor may have ended
        // a transaction too.
        observing.checkUnbroken();
    });
}

ModelElement Model::Impl::createProxy(ProxyId const& id) {
    meta::MetaRegistry const& types = *meta::MetaRegistry::getInstance();
    meta::Class const metaClass = types.getClass(id.className);
    if (!metaClass)
        refuse<NoSuchType>(id.className);
    auto const uuid = uuidFromText(id.uuid);
    if (!uuid)
        refuse<InvalidUuid>(id.uuid);

    ModelElement proxy = types.createBuilder(metaClass, Model(this))->construct(*uuid);
    // Proxies are keyed by address and not checked for duplicates, so several may carry the same
    // UUID.
    m_registry->addProxy(*proxy.get(), id.modelName);
    return proxy;
}

ModelElement Model::Impl::resolveProxy(ModelElement::Impl const*, ModelElement const& proxy) const {
    // The closed test must come first, because a closed model has no group to ask.
    return !m_isClosed && m_group->log().isInCallerCode() ? proxy : lookUpProxy(proxy);
}

ModelElement Model::Impl::lookUpProxy(ModelElement const& proxy) const {
    if (!proxy || !proxy->isProxy() || &proxy->model() != this)
        return proxy;
    auto const& modelName = m_registry->getModelNameOf(*proxy.get());
    // A proxy without a model name stands for an element of this very model.
    Impl const* const home = modelName ? m_group->find(*modelName) : this;
    ModelElement const element = home ? home->findElement(proxy->getUuid()) : ModelElement();
    // An element with the right UUID but an unfitting class is passed over, and the proxy stays in
    // place.
    return element && element->isInstanceOf(proxy->getMetaClass()) ? element : proxy;
}

void Model::Impl::abandon() noexcept {
    m_group->closeAbandonedModels();
}

void Model::Impl::close(std::vector<Impl*> const& neighbours) noexcept {
    // With the observers moved out, nothing below sends a notice. They are let go when this method
    // returns.
    auto const observers = std::move(m_observers);
    ++m_handleCount; // A handle that passes by from here on is not the last.
    bool const hasLeftLooseEnds = !neighbours.empty() && !m_registry->leaveProxiesBehind();
    // Life edits hold plain element pointers, so the log is cleared while the elements still
    // exist.
    m_group->log().clear();
    // Must precede releaseAll: the destructor of a proxy freed there would otherwise erase it from
    // the map being walked.
    m_isClosed = true;
    m_registry->releaseAll();
    // Without memory for proxies the links are lost, but no model is left with half of one.
    if (hasLeftLooseEnds)
        for (Impl const* neighbour : neighbours)
            neighbour->m_registry->releaseDestroyed();
    m_registry.reset();
    m_group.reset();
    // Gives up the model's own weak reference and may delete this object, so no member may be used
    // afterwards.
    releaseWeak();
}

void Model::Impl::deleteSelf() noexcept {
    delete this;
}

} // namespace rq::zero
