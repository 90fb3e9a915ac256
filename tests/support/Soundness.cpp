/*
 * Checks a model element by element and puts each broken rule it finds into words. findFaults
 * starts a fresh Inspection, which looks at every listed element's identity, container, ancestors
 * and relations, and goes on after a fault instead of stopping. The two ends of an association are
 * compared through a record of the ends already read, so the model must not change during a run.
 * Property values come through storedValue, which leaves proxies unresolved.
 */
#include "Soundness.hpp"

#include <vq/base/Utf.hpp>
#include <vq/model/collections/ReferenceCollection.hpp>

#include <set>
#include <tuple>
#include <unordered_set>

namespace vq_test {

using namespace rq::zero;

namespace {

Value storedValue(ModelElement const& element, meta::Property const& property) {
    return element->getPropertyValue(property, ModelElement::Impl::ReflectionPrivateTag::NO_PROXY_RESOLVE);
}

std::u16string identify(ModelElement const& element) {
    return element->getMetaClass()->getName() + u' ' + uuidToText(element->getUuid());
}

// Good for one run only: its sets fill up along the way, and a second run would find each UUID
// already taken and report it as shared.
class Inspection {
public:
    std::vector<std::string> run(Model const& model) && {
        for (ModelElement const& element : model->getElements()) {
            checkIdentity(element, model);
            checkContainer(element);
            checkAncestors(element);
            for (meta::Property const& relation : element->getMetaClass()->getRelations())
                if (!relation->isContainerReference())
                    checkRelation(element, relation);
        }
        return std::move(m_faults);
    }

private:
    void checkIdentity(ModelElement const& element, Model const& model) {
        if (!element.isLive() || element->getModel() != model)
            report(element, u" is listed, but is not a live element of the model");
        if (!m_uuids.insert(element->getUuid()).second)
            report(element, u" shares its UUID");
    }

    // Container and containing property go together: a root has neither, while a child needs both,
    // and the property must be composite, belong to the container's class and really hold the
    // child. The tests run from left to right, so the property is known to exist before it is
    // used.
    void checkContainer(ModelElement const& child) {
        ModelElement const container = child->container();
        meta::Property const feature = child->containmentFeature();
        if (container.isNull()) {
            if (feature)
                report(child, u" has a containing property, but no container");
        } else if (!container.isLive() || !feature || !feature->getIsComposite() ||
                   !container->isInstanceOf(feature->getOwningType()) || !holds(container, feature, child)) {
            report(child, u" is not held by its container");
        }
    }

    // Climbs until it reaches the top, an element walked before, or one already on this path. If A
    // is in B and B in A, the climb from A meets A, B and A again, which is reported. B then
    // counts as walked, so the cycle is reported once.
    void checkAncestors(ModelElement const& element) {
        std::set<ElementImpl const*> path;
        for (auto const* above = element.get(); above && !m_walked.contains(above);
             above = above->basicContainer()) {
            if (!path.insert(above).second) {
                report(ModelElement(above), u" contains itself");
                break;
            }
        }
        // This has to wait until the climb is over: the loop stops at walked elements, so marking
        // them on the way would end a cycle without a report.
        m_walked.merge(path);
    }

    void checkRelation(ModelElement const& owner, meta::Property const& property) {
        std::set<ElementImpl const*> seen;
        std::vector<ModelElement> const targets = storedIn(owner, property);
        for (ModelElement const& target : targets) {
            if (target.isNull()) {
                report(owner, u'.' + property->getName() + u" holds null");
                continue;
            }
            char16_t const* fault = faultOf(owner, property, target);
            // A unique property or a map may hold an element only once. Proxies pass here, and
            // holdsOneElementTwice judges them if the property is unique and ordered.
            bool const mayRepeat =
                target->isProxy() || !(property->getIsUnique() || property->getQualifiedBy());
            if (!seen.insert(target.core()).second && !mayRepeat)
                fault = u"twice";
            if (fault)
                report(owner, u'.' + property->getName() + u" holds " + identify(target) + u' ' + fault);
        }
        if (property->getIsUnique() && property->getIsOrdered() && holdsOneElementTwice(targets))
            report(owner, u'.' + property->getName() + u" holds an element twice, as itself or as a proxy");
    }

    /// Null if `property` of `owner` may hold `target`.
    char16_t const* faultOf(ModelElement const& owner, meta::Property const& property,
                            ModelElement const& target) {
        if (!target->isInstanceOf(property->getType()))
            return u"of the wrong class";
        if (property->getQualifiedBy() && !target->isProxy() && !isFiledRightly(owner, property, target))
            return u"under the wrong key";
        // checkRelation has already dealt with null, so a false handle here means a destroyed
        // element. Only a relation with an opposite must have let go of it.
        if (!target)
            return property->getOpposite() ? u"though it is destroyed" : nullptr;
        if (!isWithinReach(owner, property, target))
            return u"of a model that is out of reach";
        if (target->isProxy())
            return nullptr;
        if (property->getIsComposite() &&
            (target->container() != owner || target->containmentFeature() != property))
            return u"without being its container";
        if (property->getOpposite() && !holds(target, property->getOpposite(), owner))
            return u"whose own end disagrees";
        return nullptr;
    }

    /// Whether a unique list holds one element twice: as itself, as a proxy for it, or both. A proxy that
    /// resolves to nothing stands for what its id names.
    static bool holdsOneElementTwice(std::vector<ModelElement> const& targets) {
        std::set<ElementImpl const*> elements;
        std::unordered_set<ProxyId> ids;
        for (ModelElement const& target : targets) {
            if (target.isNull())
                continue;
            // An element and its proxy are different objects, so a list of A and a proxy for A
            // passes the check by address in checkRelation. Here the proxy resolves to A, and the
            // second insert fails. Proxies that stay unresolved are compared by id.
            ModelElement const element =
                target->isProxy() ? target->model().resolveProxy(nullptr, target) : target;
            if (!element->isProxy() ? !elements.insert(element.core()).second
                                    : !ids.insert(*element->getProxyId()).second)
                return true;
        }
        return false;
    }

    // Looks up the key that the member has now and expects to get that very member. If the key
    // changed from "a" to "b" but the entry stayed under "a", the lookup of "b" does not find it.
    // A collection that is no map makes the cast throw std::bad_cast.
    static bool isFiledRightly(ModelElement const& owner, meta::Property const& map,
                               ModelElement const& member) {
        auto const* entries =
            storedValue(owner, map).getCollection<ReferenceCollection>().getGenericInterface();
        return dynamic_cast<GenericMapInterface const&>(*entries).genericGet(
                   storedValue(member, map->getQualifiedBy())) == member;
    }

    static bool isWithinReach(ModelElement const& owner, meta::Property const& property,
                              ModelElement const& target) {
        bool const isAtHome = &target->model() == &owner->model();
        if (target->isProxy())
            return isAtHome && !(property->getIsModelLocal() && target->getProxyId()->modelName);
        return isAtHome || (!property->getIsModelLocal() && owner->model().isLinkedWith(target->model()));
    }

    /// Reads each end once, or a container of many children would take quadratic time.
    bool holds(ModelElement const& owner, meta::Property const& property, ModelElement const& target) {
        // The entry without a target is made for an empty end too, so that end is also read just
        // once.
        if (m_links.emplace(owner.core(), property->getIndex(), nullptr).second)
            for (ModelElement const& held : storedIn(owner, property))
                m_links.emplace(owner.core(), property->getIndex(), held.core());
        return m_links.contains({owner.core(), property->getIndex(), target.core()});
    }

    void report(ModelElement const& element, std::u16string const& fault) {
        m_faults.push_back(ux::i18n::ustring_to_printable_utf8(identify(element) + fault));
    }

    std::vector<std::string> m_faults;
    std::set<boost::uuids::uuid> m_uuids;
    std::set<ElementImpl const*> m_walked; ///< The elements whose ancestors have been checked.
    /// Owner, property index and target. An end that has been read has an entry without a target.
    std::set<std::tuple<ElementImpl const*, unsigned long, ElementImpl const*>> m_links;
};

} // namespace

std::vector<std::string> findFaults(Model const& model) {
    return Inspection().run(model);
}

std::vector<ModelElement> storedIn(ModelElement const& element, meta::Property const& property) {
    Value const value = storedValue(element, property);
    if (!property->isSingleValued())
        return value.getCollection<ReferenceCollection>().getAllValuesAndProxies();
    // A destroyed target is not null, so it stays in the result for faultOf to judge.
    if (auto target = value.getValue<ModelElement>(); !target.isNull())
        return {std::move(target)};
    return {};
}

} // namespace vq_test
