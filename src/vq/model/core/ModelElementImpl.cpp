// An element's life: creation, notices and destruction.

#include <vq/model/core/Builder.hpp>
#include <vq/model/core/CallerCode.hpp>
#include <vq/model/core/ElementRegistry.hpp>
#include <vq/model/core/ModelElementImpl.hpp>
#include <vq/model/core/ModelObserver.hpp>
#include <vq/model/properties/PropertyAccess.hpp>

namespace rq::zero {

using namespace rq0::messages;

ModelElement::Impl::Impl(Model const& model, boost::uuids::uuid const& uuid, meta::Class const& metaClass)
    : ElementImpl(metaClass, uuid), m_model(model) {
    // Later calls to model() dereference the pointer untested, so a null model must be stopped
    // here.
    if (!model)
        refuse<NullHandle>();
}

ModelElement::Impl::Impl(Builder& builder, boost::uuids::uuid const& uuid)
    : Impl(builder.getModel(), uuid, builder.getMetaClass()) {}

ModelElement::Impl::~Impl() {
    // A closed model has no registry left. An ordinary element needs no removal, because the
    // registry's own reference keeps it from being freed while it is linked.
    if (isProxy() && !model().isClosed())
        model().registry().removeProxy(*this);
}

void ModelElement::Impl::refuseModification() const {
    // checkModifiable comes here only for an element that is not live, so one that is still valid
    // is a proxy.
    if (isValid())
        refuse<CannotModifyProxy>();
    refuse<CannotModifyDestroyed>();
}

void ModelElement::Impl::joinModel() {
    // The life edit is a toggle, so joining a second time would make a live element dead.
    if (isValid() || model().isClosed())
        refuse<InvalidValue>();
    model().registry().identify(*this);
    // Goes straight to the log, since apply would refuse an element that is not live yet. identify
    // has run by now, so a duplicate UUID raises before anything is logged.
    model().group().log().apply(*this, internal::Life{this}, internal::Effect::STRUCTURE);
}

void ModelElement::Impl::notifyCreated() {
    model().notify([&](ModelObserver& observer) { observer.onCreated(ModelElement(this)); });
}

void ModelElement::Impl::announceModifying(unsigned long index) {
    model().notify([&](ModelObserver& observer) { observer.onModifying(ModelElement(this), index); });
}

void ModelElement::Impl::notifyDestroying() {
    model().notify([&](ModelObserver& observer) { observer.onDestroying(ModelElement(this)); });
}

void ModelElement::Impl::destroy() {
    checkModifiable();
    Transaction transaction(model());
    destroyRecursively(true, true, true);
    // If a hook or an observer raises before this, the logged edits roll back and the element
    // lives on.
    transaction.commit();
}

// Destroys from the inside out: contents first, then the other ends of associations, then this
// element's own references, and its life last. Hook and observers run before that, while the
// element is still whole.
void ModelElement::Impl::destroyRecursively(bool announce, bool leaveContainer, bool runHooks) {
    if (!isLive())
        return;
    // The steps below give up references to this element, the registry's among them. This handle
    // keeps the object alive until the method returns.
    ModelElement const self(this);
    if (runHooks)
        aboutToDestroy();
    if (announce)
        notifyDestroying();
    if (leaveContainer)
        makeUncontained();
    doDestroy(announce, runHooks);
    disassociateIncoming();
    basicDisassociateAll();
    // Must be last, because apply refuses any further edit of an element that is no longer live.
    invalidate();
}

void ModelElement::Impl::doDestroy(bool announce, bool runHooks) {
    for (meta::Property const& property : getMetaClass()->getRelations())
        if (property->getIsComposite())
            property->getAccess()->destroyContents(*this, announce, runHooks);
}

void ModelElement::Impl::disassociateIncoming() {
    // Containments are left out, as doDestroy has already dealt with the contents.
    for (meta::Property const& property : getMetaClass()->getRelations())
        if (!property->getIsComposite())
            property->getAccess()->disassociate(*this);
}

void ModelElement::Impl::basicDisassociateAll() {
    basicSetContainer(nullptr, {});
    for (meta::Property const& property : getMetaClass()->getRelations())
        property->getAccess()->basicDisassociate(*this);
}

void ModelElement::Impl::convertReferencesToProxies(bool convert, boost::optional<ProxyId>& id) {
    for (meta::Property const& property : getMetaClass()->getRelations()) {
        if (property->getIsComposite())
            continue;
        if (convert && property->getOpposite())
            property->getAccess()->leaveProxiesAtOtherEnds(*this, id);
        // Follows the proxies, because the other ends are reached through the references that this
        // drops.
        property->getAccess()->basicDisassociate(*this);
    }
}

void ModelElement::Impl::invalidate() {
    reportCollectionsToHook();
    // The same edit as in joinModel. The element is live here, so the toggle makes it dead, and
    // undoing it brings the element back.
    apply(internal::Life{this});
}

void ModelElement::Impl::reportCollectionsToHook() {
    if (!m_callback)
        return;
    internal::CallerCode const hook(model().group());
    internal::CallerCode::marking([&] {
        // The stored collections of a class come before its views, and a class before its superclass.
        for (meta::Class level = getMetaClass(); level; level = level->getSuperclass())
            for (meta::Property const& property : level->getOwnedProperties())
                if (AbstractOwnedCollection* collection = accessTo(property).findCollection(*this);
                    collection && m_callback) {
                    // The condition tests m_callback again before each call, because the hook may
                    // have cleared it in an earlier one.
                    m_callback(this, collection);
                    hook.checkUnbroken();
                }
    });
}

void ModelElement::Impl::release() noexcept {
    // The fields are written directly, since apply would refuse a proxy and would log an edit
    // while the model is closing.
    m_isValid = false;
    m_container = {};
    m_containmentFeature = {};
    m_containerIndex = noContainerIndex;
    for (meta::Property const& property : getMetaClass().get()->getRelations())
        property.get()->getAccess()->release(*this);
    // An exception that left this noexcept method would end the program.
    try {
        reportCollectionsToHook();
    } catch (...) {
        // The model is going whatever the hook says.
    }
}

} // namespace rq::zero
