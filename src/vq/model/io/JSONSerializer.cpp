#include <vq/model/io/JSONSerializer.hpp>
#include <vq/model/io/json/Format.hpp>
#include <vq/model/io/json/ValueWriter.hpp>
#include <vq/model/values/AbstractPrimitiveCollection.hpp>

#include <boost/unordered/unordered_flat_map.hpp>

#include <algorithm>
#include <map>
#include <tuple>

namespace rq::zero::io {
namespace {

using namespace json;
using namespace rq0::messages;

constexpr auto isLive = [](ModelElement const& element) { return element.isLive(); };

/// The members of a large list lie all over memory. Has the processor fetch one whose turn comes soon after
/// that of `member`, which is an item of `members`.
void fetchAhead(std::vector<ModelElement> const& members, ModelElement const& member) noexcept {
    constexpr std::size_t lead = 8;
    if (std::size_t const later = static_cast<std::size_t>(&member - members.data()) + lead;
        later < members.size())
        __builtin_prefetch(members[later].core());
}

/// One walk over a tree of elements.
class TreeWriter {
public:
    explicit TreeWriter(Element const& root) : m_root(root) {}

    std::string write() {
        m_out.put('{').putKey(keys::version).putNumber(formatVersion).put(',').putKey(keys::root);
        writeElement(m_root, 1);
        m_out.put("}\n");
        // An element that joined the tree during the walk may have been taken for an outsider before.
        if (m_hasGrown)
            return TreeWriter(m_root).write();
        for (auto const& [list, balance] : m_unlistedLinks)
            if (balance != 0)
                refuse<EndsDisagree>(list->getOpposite()->getQualifiedName(), list->getQualifiedName());
        return m_out.take();
    }

private:
    void writeElement(Element const& element, std::size_t depth) {
        if (depth > maxNesting)
            refuse<NestedTooDeeply>(maxNesting);
        ClassPlan const& plan = m_plans.of(element.getMetaClass());
        m_out.put(plan.elementLead).putUuid(element.getUuid());
        for (PropertyPlan const& property : plan.properties) {
            if (property.form == Form::POINTER ||
                (property.isZeroByDefault() && property.holdsNothing(element)))
                continue;
            if (property.holdsElements())
                writeRelation(element, property, depth);
            else
                writeAttribute(element, property);
        }
        m_out.put('}');
    }

    void writeAttribute(Element const& element, PropertyPlan const& plan) {
        Value const value = element.getPropertyValue(plan.property);
        if (!plan.isCollection) {
            if (plan.isZeroByDefault() || value.getValue<int>() != plan.defaultNumber)
                m_out.put(plan.lead).putValue(plan, value);
            return;
        }
        m_out.put(plan.lead).putArray(value.getCollection<AbstractPrimitiveCollection>().getAllValues(),
                                      [&](Value const& item) { m_out.putValue(plan, item); });
    }

    void writeRelation(Element const& owner, PropertyPlan const& plan, std::size_t depth) {
        auto const write = [&](ModelElement const& target) {
            if (plan.form == Form::CONTAINMENT && target.isLive())
                writeElement(*target.get(), depth + 1);
            else
                writeReference(owner, plan, target);
        };
        if (plan.isCollection) {
            if (std::vector<ModelElement> const members = membersOf(owner, plan); !members.empty())
                m_out.put(plan.lead).putArray(members, [&](ModelElement const& member) {
                    fetchAhead(members, member);
                    write(member);
                });
        } else if (ModelElement const target = targetOf(owner, plan)) {
            m_out.put(plan.lead);
            write(target);
        }
    }

    void writeReference(Element const& owner, PropertyPlan const& plan, ModelElement const& target) {
        if (isInside(target)) {
            checkOtherEnd(owner, plan.property, *target.get());
            m_out.putUuid(target->getUuid());
            return;
        }
        m_out.put(m_plans.of(target->getMetaClass()).proxyLead).putUuid(target->getUuid());
        if (auto const modelName = idOf(target).modelName)
            m_out.put(',').putKey(keys::model).putText(*modelName);
        m_out.put('}');
    }

    /// A single end is asked. Searching a list for each of its members would be quadratic, so the links
    /// that lists should hold are only counted against those that they do hold.
    void checkOtherEnd(Element const& owner, meta::Property const& end, Element const& target) {
        meta::Property const& opposite = end->getOpposite();
        if (!opposite)
            return;
        if (!opposite->isSingleValued())
            ++m_unlistedLinks[opposite.get()];
        else if (target.followReference(opposite).get() != &owner)
            refuse<EndsDisagree>(end->getQualifiedName(), opposite->getQualifiedName());
        else if (!end->isSingleValued())
            --m_unlistedLinks[end.get()];
    }

    ModelElement targetOf(Element const& owner, PropertyPlan const& plan) {
        if (plan.form == Form::REFERENCE)
            return owner.followReference(plan.property);
        ModelElement stored = plan.storedIn(owner);
        if (stored.isLive())
            return stored;
        ModelElement target = owner.followReference(plan.property);
        m_hasGrown |= target.isLive();
        return target;
    }

    /// What the collection holds, less the destroyed, in an order that a copy of the model has too.
    std::vector<ModelElement> membersOf(Element const& owner, PropertyPlan const& plan) {
        ReferenceCollection& collection = plan.collectionOf(owner);
        std::vector<ModelElement> members = collection.getAllValuesAndProxies();
        bool const isMap = static_cast<bool>(plan.property->getQualifiedBy());
        if (isMap && areAllInside(members))
            return members;
        if (!std::ranges::all_of(members, isLive)) {
            auto const liveBefore = std::ranges::count_if(members, isLive);
            collection.resolveAll();
            members = collection.getAllValuesAndProxies();
            m_hasGrown |=
                plan.form == Form::CONTAINMENT && std::ranges::count_if(members, isLive) > liveBefore;
            std::erase_if(members, [](ModelElement const& member) { return !member; });
        }
        if (!plan.property->getIsOrdered())
            putInOrder(members, isMap);
        return members;
    }

    /// A map keeps the order of its keys. What is outside will load as a proxy, which has no key, so that
    /// comes last and goes by its id, as do all the members of a set.
    void putInOrder(std::vector<ModelElement>& members, bool isMap) const {
        std::map<std::tuple<std::u16string, std::u16string, boost::optional<std::u16string>>, ModelElement>
            byId;
        std::erase_if(members, [&](ModelElement const& member) {
            if (isMap && isInside(member))
                return false;
            ProxyId const id = idOf(member);
            byId.emplace(std::tie(id.uuid, id.className, id.modelName), member);
            return true;
        });
        for (auto const& [id, member] : byId)
            members.push_back(member);
    }

    bool isInside(ModelElement const& element) const { return element.isLive() && element->isWithin(m_root); }

    bool areAllInside(std::vector<ModelElement> const& members) const {
        return std::ranges::all_of(members, [&](ModelElement const& member) {
            fetchAhead(members, member);
            return isInside(member);
        });
    }

    ProxyId idOf(ModelElement const& element) const {
        return element->isProxy() ? *element->getProxyId()
                                  : element->getPersistentProxyId(&element->model() != &m_root.model());
    }

    Element const& m_root;
    Plans m_plans;
    ValueWriter m_out;
    boost::unordered_flat_map<meta::Property::Impl const*, long> m_unlistedLinks; ///< By the list's property.
    bool m_hasGrown = false; ///< Whether a proxy in a containment has given way to its element.
};

} // namespace

std::string JSONSerializer::toText(ModelElement const& root) const {
    return TreeWriter(*root.get()).write();
}

} // namespace rq::zero::io
