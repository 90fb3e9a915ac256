#include <vq/model/collections/ElementSequenceBase.hpp>
#include <vq/model/core/Builder.hpp>
#include <vq/model/io/json/Format.hpp>
#include <vq/model/io/json/TreeReader.hpp>
#include <vq/model/io/json/ValueReader.hpp>
#include <vq/model/meta/MetaRegistry.hpp>

namespace rq::zero::io::json {

using namespace rq0::messages;
using Kind = Node::Kind;

namespace {

/// Whether `object` describes an element rather than a proxy.
bool isElement(Node const& object) {
    return !object.is(Kind::OBJECT) || object.find(keys::metaClass) || !object.find(keys::proxy);
}

/// Calls `visit` with the node of a single value, or with each item of a collection.
template <class Visit>
void forEachItem(PropertyPlan const& plan, Node const& value, Visit const& visit) {
    if (!plan.isCollection)
        return visit(value);
    for (Node const& item : expect(value, Kind::ARRAY, "an array"))
        visit(item);
}

void checkFits(Element const& target, meta::Property const& property, Node const& node) {
    if (!target.isInstanceOf(property->getType()))
        refuseAt<WrongClassForProperty>(node, target.getMetaClass()->getQualifiedName(),
                                        property->getQualifiedName());
}

void put(Element& owner, PropertyPlan const& plan, ModelElement const& target, Node const& node) {
    checkFits(*target.get(), plan.property, node);
    blaming(node, [&] {
        if (plan.isCollection)
            plan.collectionOf(owner).genericAdd(target);
        else
            owner.setPropertyValue(plan.property, Value::createElementValue(plan.property, target));
    });
}

/// The unique list that `plan` fills, or null.
ElementSequenceBase const* uniqueListOf(PropertyPlan const& plan, Element const& owner) {
    if (!plan.isCollection || !plan.property->getIsOrdered())
        return nullptr;
    auto const& sequence = static_cast<ElementSequenceBase const&>(plan.collectionOf(owner));
    return sequence.isUnique() ? &sequence : nullptr;
}

bool holdsAsManyAs(ReferenceCollection const& collection, std::size_t count) {
    if (collection.getCollectionProperty()->getIsOrdered())
        return static_cast<ElementSequenceBase const&>(collection).size() == count;
    // The size of a map leaves out its proxies, which only a copy of the whole tells of.
    return collection.getGenericInterface()->genericSize() == count ||
           collection.getAllValuesAndProxies().size() == count;
}

} // namespace

TreeReader::TreeReader(Model model, std::size_t expectedCount) : m_model(std::move(model)) {
    m_entries.reserve(expectedCount);
}

template <class ReadTarget>
void TreeReader::fill(Relation const& relation, ReadTarget const& readTarget) {
    Element& owner = *relation.owner;
    PropertyPlan const& plan = *relation.plan;
    ElementSequenceBase const* const list = uniqueListOf(plan, owner);
    std::size_t count = 0;
    forEachItem(plan, *relation.value, [&](Node const& item) {
        ModelElement const target = readTarget(item);
        // An older writer could give a unique list one element twice: as the same proxy twice, or as itself
        // and as proxies for it. Such a text loads, with the element once: it takes the place of the first
        // proxy that came before it, and the others go.
        bool const mayRepeat = target && list && (target->isProxy() || list->holdsProxyFor(target));
        std::size_t const before = list ? list->size() : 0;
        if (target)
            put(owner, plan, target, item);
        count = mayRepeat ? count + list->size() - before : count + 1;
    });
    // A collection quietly declines what it has already.
    if (count > 1 && !holdsAsManyAs(plan.collectionOf(owner), count))
        refuseAt<RepeatedMember>(*relation.value, plan.property->getQualifiedName());
}

ModelElement TreeReader::read(Node const& root) {
    ModelElement element = readElement(root, 1);
    // Lists go first. Linking their members from the other end would put them in another order.
    for (auto const* relations : {&m_referenceLists, &m_singleReferences})
        for (Relation const& relation : *relations)
            link(relation);
    return element;
}

// The tree

ModelElement TreeReader::readElement(Node const& object, std::size_t depth) {
    if (depth > maxNesting)
        refuseAt<NestedTooDeeply>(object, maxNesting);
    std::size_t const first = m_relations.size();
    ModelElement element = create(object);
    for (std::size_t position = first; position < m_relations.size(); ++position) {
        Relation relation = m_relations[position];
        relation.owner = element.get();
        if (relation.plan->form == Form::REFERENCE)
            linkOrPutOff(relation);
        else
            fill(relation, [&](Node const& node) {
                return isElement(node) ? readElement(node, depth + 1) : readProxy(node);
            });
    }
    m_relations.resize(first);
    return element;
}

ModelElement TreeReader::create(Node const& object) {
    Node const& className = require(expect(object, Kind::OBJECT, "an element"), keys::metaClass);
    Node const& uuidNode = require(object, keys::uuid);
    ClassPlan const& plan = readClass(className);
    boost::uuids::uuid const uuid = readUuid(uuidNode);
    if (uuid.is_nil())
        refuseAt<UnexpectedJSONValue>(uuidNode, "a UUID that is not nil");

    auto const builder = meta::MetaRegistry::getInstance()->createBuilder(plan.metaClass, m_model);
    KeyMatcher properties(plan.properties, plan.metaClass);
    for (Node const& key : object) {
        Node const& value = key.value();
        if (&value == &className || &value == &uuidNode)
            continue;
        if (key.spells(keys::metaClass) || key.spells(keys::uuid))
            refuseAt<RepeatedJSONKey>(key, std::string(key.text()));
        if (PropertyPlan const& property = properties.match(key); property.holdsElements())
            m_relations.push_back({nullptr, &property, &value});
        else
            forEachItem(property, value, [&](Node const& item) {
                builder->setOrAdd(property.property, readValue(property, item));
            });
    }
    ModelElement element = blaming(uuidNode, [&] { return builder->create(uuid); });
    m_entries.emplace(uuid, Entry{element.get(), &object});
    return element;
}

ModelElement TreeReader::readProxy(Node const& object) {
    checkKeys(object, {keys::proxy, keys::uuid, keys::model});
    meta::Class const& metaClass = readClass(require(object, keys::proxy)).metaClass;
    ProxyId id(metaClass->getQualifiedName(), readUuid(require(object, keys::uuid)));
    if (Node const* const modelName = object.find(keys::model))
        id.modelName = readText(*modelName);
    return blaming(object, [&] { return m_model->createProxy(id); });
}

ClassPlan const& TreeReader::readClass(Node const& node) {
    ClassPlan const*& plan = m_classes[expect(node, Kind::STRING, "the name of a class").text()];
    if (!plan) {
        std::u16string const name = readText(node);
        meta::Class const metaClass = meta::MetaRegistry::getInstance()->getClass(name);
        if (!metaClass)
            refuseAt<NoSuchClass>(node, name);
        if (metaClass->getIsAbstract())
            refuseAt<NoSuchBuilder>(node, name);
        plan = &m_plans.of(metaClass);
    }
    return *plan;
}

// The references

/// A one-way reference to an earlier element waits for nothing, and costs far less while its owner is still
/// in the processor's cache.
void TreeReader::linkOrPutOff(Relation const& relation) {
    PropertyPlan const& plan = *relation.plan;
    Node const& value = *relation.value;
    if (plan.isCollection) {
        m_referenceLists.push_back(relation);
        return;
    }
    bool const isPlain = !plan.property->getOpposite() && value.is(Kind::STRING);
    if (auto const target = isPlain ? m_entries.find(readUuid(value)) : m_entries.end();
        target != m_entries.end())
        put(*relation.owner, plan, ModelElement(target->second.element), value);
    else
        m_singleReferences.push_back(relation);
}

void TreeReader::link(Relation const& relation) {
    // In a large text each target is a miss in the cache. With nothing else between them, the misses overlap.
    m_uuids.clear();
    m_targets.clear();
    forEachItem(*relation.plan, *relation.value, [&](Node const& node) {
        if (!node.is(Kind::OBJECT))
            m_uuids.push_back(readUuid(node));
    });
    for (boost::uuids::uuid const& uuid : m_uuids) {
        auto const entry = m_entries.find(uuid);
        m_targets.push_back(entry == m_entries.end() ? Entry() : entry->second);
    }
    auto target = m_targets.begin();
    fill(relation, [&](Node const& node) {
        if (node.is(Kind::OBJECT))
            return readProxy(node);
        Entry const& found = *target++;
        if (!found.element)
            refuseAt<DanglingReference>(node, std::string(node.text()));
        // Setting again what the other end has set would only repeat the checks of a change.
        return checkOtherEnd(relation, found, node) ? ModelElement() : ModelElement(found.element);
    });
}

bool TreeReader::checkOtherEnd(Relation const& relation, Entry const& target, Node const& node) {
    meta::Property const& end = relation.plan->property;
    if (!end->getOpposite())
        return false;
    checkFits(*target.element, end, node);

    bool agrees = false;
    bool const isHeld = !end->getOpposite()->isSingleValued();
    if (!isHeld) {
        Node const* const back = target.object->find(relation.plan->oppositeName);
        agrees = back && !back->is(Kind::OBJECT) && readUuid(*back) == relation.owner->getUuid();
    } else {
        // The target's list has been linked, so if that names the owner, this end is set already.
        agrees = relation.plan->storedIn(*relation.owner).get() == target.element;
    }
    if (!agrees)
        refuseAt<EndsDisagree>(node, end->getQualifiedName(), end->getOpposite()->getQualifiedName());
    return isHeld;
}

} // namespace rq::zero::io::json
