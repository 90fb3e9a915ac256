/*
 * Makes random edits to a set of models, repeatable from a seed, to bring them into states that
 * hand-written tests would hardly reach. Each try picks a weighted kind of edit and works mostly
 * around one relation, the focus, which changes now and then so that edits build on each other.
 * The targets are often unsuitable on purpose: null, of another type, from another model,
 * destroyed before, or a proxy. A refusal by the library is therefore a normal outcome and is
 * reported as false. Handles to created and destroyed elements and to proxies are kept, so that
 * later edits can use them again.
 */
#include "RandomEditor.hpp"

#include "ModelState.hpp"
#include "Soundness.hpp"

#include <algorithm>

namespace vq_test {

using namespace rq::zero;
using namespace VQ::ir;

namespace {

using Tag = ModelElement::Impl::ReflectionPrivateTag;

bool holdsElements(meta::Property const& property) {
    return property->getType()->getKind() == meta::TypeKind::CLASS && !property->getIsReadOnly();
}

// Proxies stay unresolved here, so that the edits meet them as they are stored.
ReferenceCollection& collectionOf(ModelElement const& owner, meta::Property const& property) {
    return owner->getPropertyValue(property, Tag::NO_PROXY_RESOLVE).getCollection<ReferenceCollection>();
}

Value valueOf(ModelElement const& element) {
    // A null handle has no class to ask, so the value takes the base class of all elements.
    return Value::createElementValue(element.isNull() ? ModelElement::metaClass() : element->getMetaClass(),
                                     element);
}

Value valueFor(meta::Property const& property, ModelElement const& element) {
    // Here a null takes its type from the property that it is meant for.
    return element.isNull() ? Value::createElementValue(property, element) : valueOf(element);
}

template <class T>
Value valueOfType(T const& value) {
    return Value::createPrimitiveValue(meta::typeOf<T>(), value);
}

} // namespace

RandomEditor::RandomEditor(unsigned seed, std::vector<Model> const& models, bool usesProxies)
    : m_random(seed), m_models(models), m_usesProxies(usesProxies) {}

bool RandomEditor::tryToEdit() {
    struct Kind {
        char const* name;
        void (RandomEditor::*make)();
        std::size_t weight;
    };

    // The order matters in one place: `create` must stay first, because `kinds[0]` is the fallback
    // below. A weight of 0 switches the proxy edits off.
    Kind const kinds[] = {
        {"create", &RandomEditor::create, 10},
        {"setAttribute", &RandomEditor::setAttribute, 3},
        {"editRelation", &RandomEditor::editRelation, 30},
        {"editTypedList", &RandomEditor::editTypedList, 2},
        {"fileInObjectMap", &RandomEditor::fileInObjectMap, 2},
        {"editSizes", &RandomEditor::editSizes, 1},
        {"destroy", &RandomEditor::destroy, 4},
        {"transform", &RandomEditor::transform, 2},
        {"lookUp", &RandomEditor::lookUp, 1},
        {"linkByProxies", &RandomEditor::linkByProxies, m_usesProxies ? 6u : 0u},
        {"reload", &RandomEditor::reload, m_usesProxies ? 2u : 0u},
    };
    Kind kind = anyOf(kinds);
    // Keeps a kind with a chance of its weight in 30: `create` in 10 of 30 draws, `editRelation`
    // at once, and a weight of 0 never. A weight above 30 would have no further effect, and if all
    // were 0 the loop would not end.
    while (below(30) >= kind.weight)
        kind = anyOf(kinds);
    if (oneIn(25))
        m_focus = anyRelation();
    // An edit of a relation needs an element at each end.
    if (!anyLive(m_focus->getOwningType()) || !anyLive(m_focus->getType()))
        kind = kinds[0];
    // Set before the edit runs, so that the name is right even if the edit throws.
    m_lastEdit = kind.name;
    try {
        (this->*kind.make)();
        return true;
    } catch (plinth::core::except::IMsgIDException const&) {
        // Other exceptions are no refusals and go on to the caller.
        return false;
    }
}

// The results are dropped, because what counts is what reading does to a model, such as resolving
// a proxy. It looks at an element from each end of the focus and at one of any class.
void RandomEditor::read() {
    for (meta::Type const& type :
         {meta::Type(m_focus->getOwningType()), m_focus->getType(), meta::Type(Element::metaClass())}) {
        Element const element = anyLive(type);
        if (!element)
            continue;
        element->getModel()->findElement(element->getUuid());
        for (Property const& relation : element->getMetaClass()->getRelations())
            element->getPropertyValue(relation);
    }
}

// The edits

void RandomEditor::create() {
    // The first model gets more than its share: of three models it is chosen in 1/2 + 1/6, or two
    // thirds, of the cases.
    Model const model = oneIn(2) ? m_models.front() : anyOf(m_models);
    // The ends of the focus fill four of the six places, so that its relation soon has elements to
    // link.
    meta::Type const kinds[] = {m_focus->getOwningType(), m_focus->getType(), m_focus->getOwningType(),
                                m_focus->getType(),       Box::metaClass(),   Element::metaClass()};
    auto const builder = builderOf(anyConcreteClass(anyOf(kinds)), model, 2);
    auto const parent = cast<Container>(anyLive(Container::metaClass(), model));
    // A container goes into a live parent of the same model if there is one. Other elements start
    // out free.
    bool const goesIntoParent = parent && builder->getMetaClass()->isSubtypeOf(Container::metaClass());
    m_keepsakes.push_back(goesIntoParent ? Element(parent->createIntoContainers(*builder, anyUuid()))
                                         : builder->create(anyUuid()));
}

// `depth` bounds the recursion. Called with 2, it makes children and grandchildren, but nothing
// below them.
std::unique_ptr<ModelElement::Builder> RandomEditor::builderOf(Class const& metaClass, Model const& model,
                                                               int depth) {
    auto builder = meta::MetaRegistry::getInstance()->createBuilder(metaClass, model);
    for (Property const& property : metaClass->getStoredProperties()) {
        if (property->getIndex() == 0 || property->isContainerReference())
            continue;
        if (property->getIsComposite()) {
            // Each further child needs another lucky draw, so lists start short. The loop can also
            // offer a second child to a single-valued property, in one of 16 cases.
            while (depth > 0 && oneIn(property->isSingleValued() ? 4 : 9)) {
                auto child = builderOf(anyConcreteClass(property->getType()), model, depth - 1);
                builder->setOrAdd(property, child);
            }
        } else if (holdsElements(property)) {
            // The target may be null, and then `valueFor` gives it the type of the property.
            if (Element const target = anyTarget(property->getType(), model); oneIn(2))
                builder->setOrAdd(property, valueFor(property, target));
        } else if (Value const value = anyValue(property->getType()); value.hasPayload() && oneIn(2)) {
            // A value without payload means that `anyValue` has none of this type, so the property
            // is left alone.
            builder->setOrAdd(property, value);
        }
    }
    return builder;
}

void RandomEditor::setAttribute() {
    // A tag's type is the one attribute that other elements depend on.
    if (oneIn(3)) {
        auto const type = anyValue(tag::ObjectTag::Meta::type()->getType()).getValue<tag::TypeEnum>();
        anyLive<tag::ObjectTag>()->setType(type);
        return;
    }
    Element const element = anyTarget(Element::metaClass(), anyOf(m_models));
    // The choice includes relations and properties that cannot be written, and the value may lack
    // a payload, so this also tries writes that are to be refused.
    Property const property = anyOf(element->getMetaClass()->getAllProperties());
    element->setPropertyValue(property, anyValue(property->getType()));
}

void RandomEditor::editRelation() {
    Slot const slot = anySlot();
    if (slot.property->isSingleValued())
        setReference(slot);
    else if (slot.property->getIsOrdered() && oneIn(2))
        editSequence(slot);
    else
        editCollection(slot);
}

void RandomEditor::setReference(Slot const& slot) {
    Value const value = valueFor(slot.property, anyTarget(slot));
    // One write in four uses the access that leaves proxies unresolved, so that both ways are
    // tried.
    slot.owner->setPropertyValue(slot.property, value, oneIn(4) ? Tag::NO_PROXY_RESOLVE : Tag::PUBLIC_ACCESS);
}

void RandomEditor::editCollection(Slot const& slot) {
    ReferenceCollection& collection = collectionOf(slot.owner, slot.property);
    // Proxies are listed too, so that a removal can name one without resolving it.
    std::vector<Element> const members = collection.getAllValuesAndProxies();
    // An empty collection is added to. Otherwise half the edits add, 1/8 clear, 1/16 resolve and
    // 5/16 remove, and a quarter of the removals name a target that need not be a member.
    if (members.empty() || oneIn(2))
        collection.genericAdd(anyTarget(slot));
    else if (oneIn(4))
        collection.getGenericInterface()->genericClear();
    else if (oneIn(6))
        collection.resolveLocal();
    else
        collection.genericRemove(oneIn(4) ? anyTarget(slot) : anyOf(members));
}

void RandomEditor::editSequence(Slot const& slot) {
    ReferenceCollection& collection = collectionOf(slot.owner, slot.property);
    // The cast throws `std::bad_cast` for a collection without positions, so the slot must be an
    // ordered one, as `editRelation` makes sure.
    auto& sequence = dynamic_cast<GenericSequenceInterface&>(*collection.getGenericInterface());
    Element const target = anyTarget(slot);
    // The size itself can be drawn. With three members, position 3 appends on an insert, but is
    // past the last member for a removal.
    std::size_t const position = below(sequence.genericSize() + 1);
    switch (below(5)) {
    case 0:
        return sequence.genericInsert(target, position);
    case 1:
        return sequence.genericReplace(target, position);
    case 2:
        return sequence.genericEnsureAt(target, position);
    case 3:
        return sequence.genericRemoveAt(position);
    default:
        return collection.replaceProxy(target, position);
    }
}

void RandomEditor::editTypedList() {
    auto& children = anyLive<Container>()->getContainersMutable();
    auto const first = children.begin() + static_cast<std::ptrdiff_t>(below(children.size() + 1));
    // The ends are drawn independently, so the range can be reversed, as from 3 to 1. With four
    // children `last` can even be 5, one beyond the end.
    auto const last = children.begin() + static_cast<std::ptrdiff_t>(below(children.size() + 2));
    if (oneIn(2))
        children.erase(first, last);
    else
        children.sort([](Container const& a, Container const& b) { return a->getNumber() < b->getNumber(); });
}

void RandomEditor::fileInObjectMap() {
    Chart const chart = anyLive<Chart>();
    // The object may be null, a proxy or from another model, and the draw below covers three ways
    // to resolve a collision.
    auto const object = cast<Object>(anyTarget(Object::metaClass(), chart->getModel()));
    chart->getObjectMapMutable().insert(object, static_cast<CollisionResolution>(below(3)));
}

void RandomEditor::editSizes() {
    auto& sizes = anyLive<Variable>()->getSizeInfoMutable();
    // The place can be the end, where an insert appends and an erase finds no entry.
    auto const place = sizes.begin() + static_cast<std::ptrdiff_t>(below(sizes.size() + 1));
    if (oneIn(3))
        sizes.erase(place);
    else
        sizes.insert(place, below(9));
}

/// Leaves two elements as loading them one by one would: each with a proxy for the other.
void RandomEditor::linkByProxies() {
    Slot const slot = anySlot();
    Model const model = slot.owner->getModel();
    Element const target = anyLive(slot.property->getType());
    // Both links count as one edit: if the second is refused, the exception skips the commit and
    // the first is taken back.
    Transaction transaction = model->beginTransaction(false);
    link(slot, proxyFor(target, model));
    // A relation without an opposite, or one that contains its target, gets a proxy at the owner's
    // end alone.
    if (slot.property->getOpposite() && !slot.property->getIsComposite())
        link({target, slot.property->getOpposite()}, proxyFor(slot.owner, target->getModel()));
    transaction.commit();
}

void RandomEditor::link(Slot const& slot, Element const& target) {
    if (slot.property->isSingleValued())
        slot.owner->setPropertyValue(slot.property, valueOf(target));
    else
        collectionOf(slot.owner, slot.property).genericAdd(target);
}

void RandomEditor::destroy() {
    Element const element = oneIn(2) ? anyLive(Object::metaClass()) : anyTarget(anySlot());
    // Kept before it is destroyed, so that later edits can try the dead element and its UUID.
    m_keepsakes.push_back(element);
    element->destroy();
}

void RandomEditor::transform() {
    Chart const chart = anyLive<Chart>();
    // A transformation is many edits. It takes a transaction to make them one.
    Transaction transaction = chart->getModel()->beginTransaction(false);
    // A chart without a top state is given one first. This happens inside the transaction, so it
    // is undone too if the transformation is refused.
    if (!chart->hasTopVirtualState())
        chart->setTopVirtualState(cast<State>(anyLive(State::metaClass(), chart->getModel())));
    switch (below(3)) {
    case 0:
        xform::EliminateBoxes(chart).apply();
        break;
    case 1:
        xform::EliminateBoxes(chart).tearPortsFromBoxes();
        break;
    default:
        xform::SortContainers(chart).apply();
    }
    transaction.commit();
}

/// Reads an element's JSON into any of the models, mostly after destroying the element.
void RandomEditor::reload() {
    Element const element = anyLive(Element::metaClass());
    // The text has to be taken first, while the element still exists.
    std::string const text = toJson(element);
    Model const model = oneIn(3) ? anyOf(m_models) : element->getModel();
    Transaction transaction = model->beginTransaction(false);
    // In one of five cases the element stays, and its text is read while it is still there.
    if (!oneIn(5))
        element->destroy();
    io::JSONParser().parse(text, model);
    transaction.commit();
}

/// An edit, because the first one fills the chart's cache.
void RandomEditor::lookUp() {
    // "b" is a name that `anyValue` can make, from the number 1, so the lookup has a chance to
    // find something.
    lookupSymbol(anyLive<Container>(), u"b");
}

// The choices

ModelElement RandomEditor::anyLive(meta::Type const& type, Model const& model) {
    std::vector<Element> candidates;
    for (Model const& home : m_models)
        if (!model || home == model)
            for (Element& element : home->getElements())
                if (element->isInstanceOf(type))
                    candidates.push_back(std::move(element));
    return candidates.empty() ? Element() : anyOf(candidates);
}

ModelElement RandomEditor::anyTarget(meta::Type const& type, Model const& model) {
    // Of 100 draws, 8 give null, 2 an element of any class, 12 one of the right type from any
    // model, 12 a keepsake and 10 a proxy if proxies are in use. The other 56 give a live element
    // of `model`. A draw that finds no candidate gives null as well.
    std::size_t const chance = below(100);
    if (chance < 8)
        return {};
    if (chance < 10)
        return anyLive(Element::metaClass());
    if (chance < 22)
        return anyLive(type);
    if (chance < 34) {
        std::vector<Element> candidates = m_keepsakes;
        // Null is tested first, because `destroy` can put a null target among the keepsakes.
        std::erase_if(candidates,
                      [&](Element const& kept) { return kept.isNull() || !kept->isInstanceOf(type); });
        return candidates.empty() ? Element() : anyOf(candidates);
    }
    Element const element = anyLive(type, model);
    return chance < 44 && element && m_usesProxies ? proxyFor(element, model) : element;
}

RandomEditor::Slot RandomEditor::anySlot() {
    // One time in three the edit starts from the opposite end, if the relation has one.
    Property const end = m_focus->getOpposite() && oneIn(3) ? m_focus->getOpposite() : m_focus;
    // Of two elements the one that holds more, so that lists grow long.
    Element const owner = anyLive(end->getOwningType());
    Element const rival = anyLive(end->getOwningType());
    auto const lengthIn = [&](Element const& element) {
        // A derived relation stores nothing to count, so the rival does not win there.
        return end->getIsDerived() ? 0 : storedIn(element, end).size();
    };
    return {lengthIn(rival) > lengthIn(owner) ? rival : owner, end};
}

meta::Property RandomEditor::anyRelation() {
    // Half the time one that links across the tree, of which there are fewer.
    bool const wantsContainment = oneIn(2);
    // The wish is drawn once, outside the loop. Drawn anew on each try, it would let the more
    // frequent sort win again. Relations without an opposite are accepted one time in four, and
    // the loop runs until something fits.
    while (true) {
        Property const property = anyOf(anyConcreteClass(Element::metaClass())->getAllProperties());
        if (holdsElements(property) && !property->isContainerReference() &&
            property->getIsComposite() == wantsContainment && (property->getOpposite() || oneIn(4)))
            return property;
    }
}

// Candidates come from the two packages that own `Object` and `ObjectTag`, without their
// subpackages. At least one concrete class there must fit `type`, since the choice needs a
// candidate.
meta::Class RandomEditor::anyConcreteClass(meta::Type const& type) {
    std::vector<Class> candidates;
    for (Class const& member : {Object::metaClass(), tag::ObjectTag::metaClass()})
        for (meta::Type const& other : member->getOwningPackage()->getOwnedTypes())
            if (auto const metaClass = cast<Class>(other);
                metaClass && !metaClass->getIsAbstract() && metaClass->isSubtypeOf(type))
                candidates.push_back(metaClass);
    return anyOf(candidates);
}

Value RandomEditor::anyValue(meta::Type const& type) {
    // Few different values, so that keys collide and names repeat.
    unsigned const number = static_cast<unsigned>(below(12));
    // Holds one value for each supported type, all made from the same number. For text, 1 gives
    // "b", 2 gives "cc" and 3 gives an empty string. To support another type, add a value of it
    // here.
    Value const values[] = {
        valueOfType(number % 2 == 0),
        valueOfType(number),
        valueOfType(std::uint64_t{number}),
        valueOfType(number / 4.0),
        valueOfType(std::u16string(number % 3, static_cast<char16_t>(u'a' + number))),
        valueOfType(static_cast<tag::TypeEnum>(number % 3)),
        valueOfType(static_cast<DataScope>(number)),
        valueOfType(DataBounds().setMax(number)),
    };
    auto const* const fitting = std::ranges::find(values, type, &Value::getType);
    // An unsupported type yields a value without payload, which `builderOf` checks for.
    return fitting == std::end(values) ? Value(ValueMeta(type, ValueKind::SINGLE)) : *fitting;
}

/// Sometimes one that was used before. That is refused, or brings a proxy's element into being.
boost::uuids::uuid RandomEditor::anyUuid() {
    // One time in five an earlier element lends its UUID, provided there is one to choose from.
    Element const earlier = m_keepsakes.empty() || !oneIn(5) ? Element() : anyOf(m_keepsakes);
    return earlier.isNull() ? boost::uuids::uuid() : earlier->getUuid();
}

ModelElement RandomEditor::proxyFor(Element const& element, Model const& holder) {
    // The flag tells whether the element lives outside the model that holds the proxy. The proxy
    // itself becomes a keepsake, so later edits can use it again.
    return m_keepsakes.emplace_back(
        holder->createProxy(element->getPersistentProxyId(element->getModel() != holder)));
}

} // namespace vq_test
