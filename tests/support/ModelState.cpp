/*
 * Turns models into text, so that two moments can be compared. The stored links of all models are
 * listed first, without resolving their proxies, and then the JSON of each top-level element is
 * added. That order matters, since writing JSON can replace a proxy by its element.
 */
#include "ModelState.hpp"

#include "Soundness.hpp"

#include <vq/base/Utf.hpp>
#include <vq/ir.hpp>

#include <boost/uuid/uuid_io.hpp>

#include <algorithm>

namespace vq_test {

using namespace rq::zero;

namespace {

void addLinks(ModelState& state, ModelElement const& element, meta::Property const& relation) {
    std::vector<std::string> targets;
    unsigned proxyCount = 0;
    for (ModelElement const& target : storedIn(element, relation)) {
        if (!target)
            continue;
        targets.push_back(to_string(target->getUuid()) + (target->isProxy() ? " (proxy)" : ""));
        // The count tells the sort below where the proxies begin: of five targets with two
        // proxies, it reorders the fourth and fifth and leaves the others in place.
        proxyCount += target->isProxy();
    }
    // A map lists its proxies last, in no particular order.
    if (!relation->getIsOrdered())
        std::sort(targets.end() - proxyCount, targets.end());
    state.proxyCount += proxyCount;
    for (std::string const& target : targets)
        state.text += "  " + ux::i18n::ustring_to_utf8(relation->getName()) + ' ' + target + '\n';
}

} // namespace

ModelState::ModelState(std::vector<Model> const& models) {
    for (Model const& model : models) {
        for (ModelElement const& element : model->getElements()) {
            text += to_string(element->getUuid()) + '\n';
            for (meta::Property const& relation : element->getMetaClass()->getRelations())
                addLinks(*this, element, relation);
        }
    }
    // Writing resolves proxies, so it is taken back.
    Transaction const neverCommitted = models.front()->beginTransaction(false);
    // The transaction is begun on the first model, so the list must not be empty.
    for (Model const& model : models)
        for (std::string const& tree : toJson(model))
            text += tree;
}

std::string toJson(ModelElement const& element) {
    std::string text;
    io::JSONSerializer().serialize(element, io::SerializationOutput::forUTF8String(text));
    return text;
}

std::vector<std::string> toJson(Model const& model) {
    // The list is taken before the reads, but `isTopLevel` is asked after them. An element that
    // was adopted meanwhile is therefore left to the JSON of its new parent.
    std::vector<ModelElement> const elements = model->getElements();
    // A proxy in a containment adopts a free element when it is read, and that must not be written twice.
    for (ModelElement const& element : elements)
        for (meta::Property const& relation : element->getMetaClass()->getRelations())
            if (relation->getIsComposite())
                element->getPropertyValue(relation);
    std::vector<std::string> texts;
    for (ModelElement const& element : elements)
        if (element->isTopLevel())
            texts.push_back(toJson(element));
    return texts;
}

} // namespace vq_test
