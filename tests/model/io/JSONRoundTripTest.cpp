/*
 * Checks that elements come back from JSON with the values they were written with, and that
 * unsuitable input is refused. `FullModel` builds a model from the metamodel, so classes and
 * properties are covered without being named here, and `contentsOf` turns what a property holds
 * into values that compare across models. The remaining tests take single values, orders, history
 * and limits, mostly by loading a small element into `other` and asking it or its twin. Doubles
 * are compared by their bits, because `==` cannot tell the zeros apart and fails for NaN.
 */
#include "JSONFixture.hpp"

#include <vq/base/Utf.hpp>

#include <bit>
#include <limits>
#include <random>
#include <set>
#include <support/Classes.hpp>

namespace vq_test {
namespace {

using testing::HasSubstr;
using ux::i18n::ustring_to_utf8;

/// Fills a model from the metamodel alone: each containment holds each class that fits it, and every other
/// stored property has a value that is not its default.
class FullModel {
public:
    explicit FullModel(Model const& model)
        : m_model(model), m_classes(concreteClassesIn(Chart::metaClass()->getOwningPackage())) {}

    // Works in two passes. `create` first builds the tree of containments, because the other
    // relations need targets that exist; then every element is offered to every relation that is
    // neither a containment nor a link to a container.
    ModelElement build() {
        ModelElement const root = create(Context::metaClass());
        std::vector<ModelElement> const elements = m_model->getElements();
        for (ModelElement const& owner : elements)
            for (meta::Property const& property : owner->getMetaClass()->getRelations())
                if (!property->getIsComposite() && !property->isContainerReference())
                    for (auto target = elements.rbegin(); target != elements.rend(); ++target)
                        offer(owner, property, *target);
        return root;
    }

private:
    ModelElement create(meta::Class const& metaClass) {
        auto const builder = meta::MetaRegistry::getInstance()->createBuilder(metaClass, m_model);
        for (meta::Property const& property : metaClass->getStoredProperties())
            for (int item = 0; property->getIndex() != 0 && item < 2; ++item)
                if (auto const value = freshValue(property))
                    builder->setOrAdd(property, *value);
        ModelElement const element = builder->create({});

        for (meta::Property const& property : metaClass->getRelations())
            for (meta::Class const& childClass : m_classes)
                if (property->getIsComposite() && childClass->isSubtypeOf(property->getType()) &&
                    hasRoom(element, property) && m_filled.emplace(property.get(), childClass.get()).second)
                    offer(element, property, create(childClass));
        return element;
    }

    static bool hasRoom(ModelElement const& owner, meta::Property const& property) {
        return !property->isSingleValued() || !owner->hasPropertyValue(property);
    }

    // Does nothing when the target has the wrong type or a single value is already set, so callers
    // can offer anything.
    static void offer(ModelElement const& owner, meta::Property const& property, ModelElement const& target) {
        if (!target->isInstanceOf(property->getType()) || !hasRoom(owner, property))
            return;
        if (property->isSingleValued())
            owner->setPropertyValue(property, Value::createElementValue(property, target));
        else
            owner->getPropertyValue(property).getCollection<ReferenceCollection>().genericAdd(target);
    }

    /// Nothing for a relation or a pointer.
    boost::optional<Value> freshValue(meta::Property const& property) {
        meta::Type const type = property->getType();
        // Counts up on every call, so numeric values differ between properties and between the two
        // items of a list.
        int const number = ++m_lastNumber;
        if (auto const* fields =
                meta::PropertySerializerRegistry::getInstance()->getDatatypeSerializer(type)) {
            Value structure = fields->createDefaultValue();
            for (meta::Property const& field : cast<meta::DataType>(type)->getOwnedProperties())
                structure = fields->setPropertyValue(structure, field, *freshValue(field));
            return structure;
        }
        // Takes the first literal that is neither zero nor the default. An enumeration without
        // such a literal falls through to the candidates below.
        if (auto const enumeration = cast<meta::Enum>(type))
            for (auto const& [name, literal] : enumeration->getLiterals())
                if (literal->getValue() != 0 && name != property->getDefaultValue())
                    return Value::createPrimitiveValue(type, literal->getValue());

        boost::optional<Value> value;
        // Keeps the candidate only if its C++ type is exactly the property's type, so the calls
        // below can list one candidate for each type.
        auto const offer = [&]<class T>(T const& candidate) {
            if (type == meta::typeOf<T>())
                value = Value::createPrimitiveValue(type, candidate);
        };
        offer(true);
        offer(-number);
        offer(static_cast<unsigned>(number));
        // The complement sets the high bits: 5 becomes 18446744073709551610, which would not
        // survive a detour through a double.
        offer(~static_cast<unsigned long>(number));
        offer(number / 7.0);
        offer(property->getName());
        return value;
    }

    Model m_model;
    std::vector<meta::Class> m_classes;
    std::set<std::pair<void const*, void const*>> m_filled;
    int m_lastNumber = 0;
};

/// What a stored property holds, in a form that compares between models.
std::vector<Value> contentsOf(ModelElement const& element, meta::Property const& property) {
    // Elements of two models are never the same handle, so references are compared by uuid, in
    // their stored order. Property 0 of each target holds it.
    if (property->getType()->getKind() == meta::TypeKind::CLASS) {
        std::vector<Value> uuids;
        for (ModelElement const& target : storedIn(element, property))
            uuids.push_back(target->getPropertyValue(target->getPropertyByIndex(0)));
        return uuids;
    }
    Value const value = element->getPropertyValue(property);
    return property->isSingleValued() ? std::vector{value}
                                      : value.getCollection<AbstractPrimitiveCollection>().getAllValues();
}

class JSONRoundTrip : public JSONFixture {
protected:
    // The variable is created without an owner and is the root of its own text. The builder's
    // setters return a reference, so a temporary builder can be passed.
    Variable reloadVariable(Variable::Builder& builder) {
        builder.setModel(model);
        return reload(cast<Variable>(builder.create({})));
    }
};

TEST_F(JSONRoundTrip, EveryClassAndEveryStoredPropertySurvives) {
    Model const full = Model::create();
    ModelElement const root = FullModel(full).build();
    std::string const text = write(root);

    reload(root);

    std::set<std::u16string> classes;
    ASSERT_EQ(other->getElements().size(), full->getElements().size());
    for (ModelElement const& element : full->getElements()) {
        classes.insert(element->getMetaClass()->getName());
        ModelElement const twin = twinOf(element);
        ASSERT_EQ(twin->getMetaClass(), element->getMetaClass());
        for (meta::Property const& property : element->getMetaClass()->getStoredProperties()) {
            SCOPED_TRACE(ustring_to_utf8(property->getQualifiedName()));
            EXPECT_TRUE(contentsOf(twin, property) == contentsOf(element, property));
            // Equal contents alone would also pass if a value were missing on both sides, so the
            // property's name must occur in the text. Pointers and links to a container are
            // exempt.
            bool const isPointer = !property->getType()->getTypeIdName().empty();
            bool const isWritten = text.find('"' + ustring_to_utf8(property->getName()) + "\":") != text.npos;
            EXPECT_TRUE(isWritten || isPointer || property->isContainerReference());
        }
    }
    // Pins the coverage: if the generator stopped reaching a class, the loop above would simply
    // check less.
    EXPECT_EQ(classes.size(), 27U);
}

TEST_F(JSONRoundTrip, AChartAnswersTheSameQuestions) {
    // The text comes from the logging function here and not from `write`, so the parser has to
    // accept that one as well.
    auto const copy = cast<Chart>(io::JSONParser().parse(VQ::log::serializeChartToJSON(chart), other));

    EXPECT_EQ(copy->getName(), u"top");
    EXPECT_THAT(copy->getTopVirtualState()->getChildStates(), ElementsAre(twinOf(idle), twinOf(busy)));
    EXPECT_EQ(twinOf(start)->getSrcState(), twinOf(idle));
    EXPECT_THAT(twinOf(busy)->getIncomingTransitions(), ElementsAre(twinOf(start)));
    EXPECT_EQ(copy->getObjectMap()[busy->getPkid()], twinOf(busy));
    EXPECT_EQ(twinOf(busy)->getChart(), copy);
}

TEST_F(JSONRoundTrip, TheTextIsAsDocumented) {
    // The uuid is given as 32 digits without hyphens, 31 zeros and the last one.
    auto const uuid = [](char16_t last) { return *uuidFromText(std::u16string(31, u'0') + last); };
    Data const data = Data::create(model, uuid(u'a'));
    data->setName(u"\"x\"\\\n\t\u00e9");
    data->setScope(DataScope::INPUT);
    data->setChart(cast<Chart>(model->createProxy({u"ir.Chart", uuid(u'c'), std::u16string(u"library")})));
    data->createIntoVariable(
        Variable::Builder().addSizeInfo(2).addSizeInfo(2).setUserDefinedBounds({-0.0, 0.1}), uuid(u'b'));

    std::string text = "log: ";
    // The text already holds "log: ", which has to remain: the serializer appends to its target.
    io::JSONSerializer().serialize(data, io::SerializationOutput::forUTF8String(text));

    // clang-format off
    EXPECT_EQ(text, "log: " R"({"version":1,"root":)" "\n"
        R"({"class":"ir.Data","uuid":"00000000-0000-0000-0000-00000000000a",)"
        R"("chart":{"proxy":"ir.Chart","uuid":"00000000-0000-0000-0000-00000000000c","model":"library"},)"
        R"("name":"\"x\"\\\n\u0009é","scope":"INPUT","variable":)" "\n"
        R"({"class":"ir.Variable","uuid":"00000000-0000-0000-0000-00000000000b",)"
        R"("userDefinedBounds":{"min":-0.0,"max":0.1},"sizeInfo":[2,2]}}})" "\n");
    // clang-format on
}

TEST_F(JSONRoundTrip, EveryDoubleKeepsItsBits) {
    using Limits = std::numeric_limits<double>;
    std::vector reals{-0.0,
                      0.1,
                      1e23,
                      9007199254740993.0,
                      1.2345678901234568e20,
                      Limits::max(),
                      Limits::lowest(),
                      Limits::min(),
                      Limits::denorm_min(),
                      Limits::infinity(),
                      -Limits::infinity(),
                      Limits::quiet_NaN(),
                      -Limits::quiet_NaN(),
                      Limits::signaling_NaN()};
    // The 14 values above are filled up to 200 with random bit patterns. The generator has its
    // default seed, so each run tests the same ones.
    for (std::mt19937_64 random; reals.size() < 200;)
        reals.push_back(std::bit_cast<double>(random()));

    for (double const real : reals) {
        auto const bits = std::bit_cast<std::uint64_t>(real);
        Chart const original = cast<Chart>(Chart::Builder(model).setTimeResolution(real).create({}));
        EXPECT_EQ(std::bit_cast<std::uint64_t>(reload(original)->getTimeResolution()), bits);
        // The same number once more as a field of a structure, which takes another path than a
        // plain property.
        Variable const variable = reloadVariable(Variable::Builder().setUserDefinedBounds({0, real}));
        EXPECT_EQ(std::bit_cast<std::uint64_t>(variable->getUserDefinedBounds().max), bits);
    }
}

TEST_F(JSONRoundTrip, IntegersKeepAllTheirBits) {
    FixPtProps const format{.wordLength = ~0U, .exponent = std::numeric_limits<int>::min()};

    Variable const variable = reloadVariable(Variable::Builder()
                                                 .setParamIndexForInitFromWorkspace(~0UL)
                                                 .addSizeInfo(0)
                                                 .addSizeInfo((1UL << 53) + 1)
                                                 .setInitValueFixptProps(format));

    EXPECT_EQ(variable->getParamIndexForInitFromWorkspace(), ~0UL);
    EXPECT_THAT(variable->getSizeInfo(), ElementsAre(0, (1UL << 53) + 1));
    EXPECT_TRUE(variable->getInitValueFixptProps() == format);
}

TEST_F(JSONRoundTrip, AnEnumerationValueNeedsNoLiteral) {
    // The numbers need not belong to a literal of the enumeration, so the text must be able to
    // carry one that has no name.
    for (int const number : {0, 1, 99, -1, std::numeric_limits<int>::min()}) {
        Data const data = Data::create(model, {});
        data->setScope(static_cast<DataScope>(number));
        EXPECT_EQ(static_cast<int>(reload(data)->getScope()), number);
    }
}

TEST_F(JSONRoundTrip, AnyCodeUnitsSurviveAsText) {
    // The braces build strings from code units, so the leading 0 does not end the first one.
    // Several texts hold surrogates without a partner, which UTF-8 cannot express; in the seventh,
    // a valid pair stands between two such halves. The last one doubles in length if each line
    // break is escaped to two characters.
    std::u16string const texts[] = {{0, 1, 0x1F, u'"', u'\\', u'/', u'\n', 0x7F},
                                    u"\u00e9\u20ac\U0001F600\uFFFF",
                                    {0xD800},
                                    {0xDFFF},
                                    {u'a', 0xD83D, u'b'},
                                    {0xDE00, 0xD83D},
                                    {0xD83D, 0xD83D, 0xDE00, 0xDE00},
                                    std::u16string(10'000, u'\n')};
    for (std::u16string const& text : texts)
        EXPECT_EQ(reloadVariable(Variable::Builder().setInitialValueText(text))->getInitialValueText(), text);
}

TEST_F(JSONRoundTrip, PointersLoadAsNull) {
    int anything = 0;
    EXPECT_EQ(
        reloadVariable(Variable::Builder().setInitialValueAsDouble(&anything))->getInitialValueAsDouble(),
        nullptr);
}

TEST_F(JSONRoundTrip, APortKeepsTheOrderOfItsTransitions) {
    OutPort const from = idle->getDefaultOutPort();
    InPort const to = busy->getDefaultInPort();
    Transition const second = connect(from, to, u"second");
    Transition const third = connect(from, to, u"third");
    // Removing and adding again moves an entry to the end: the source port now has second, third,
    // start and the target port start, third, second. As the two orders differ, neither can be
    // derived from the other.
    from->getOutTransitionsMutable().remove(start);
    from->getOutTransitionsMutable().add(start);
    to->getInTransitionsMutable().remove(second);
    to->getInTransitionsMutable().add(second);

    reload(chart);

    EXPECT_THAT(twinOf(from)->getOutTransitions(), ElementsAre(twinOf(second), twinOf(third), twinOf(start)));
    EXPECT_THAT(twinOf(to)->getInTransitions(), ElementsAre(twinOf(start), twinOf(third), twinOf(second)));
}

TEST_F(JSONRoundTrip, ReadingIsOneStepOfHistory) {
    // Set before loading, so that the load itself is recorded. One undo must then empty the model
    // and leave nothing for a second.
    other->setUndoLimit(10);
    Chart const copy = reload(chart);

    EXPECT_TRUE(other->undo());
    EXPECT_THAT(other->getElements(), IsEmpty());
    EXPECT_FALSE(other->undo());

    EXPECT_TRUE(other->redo());
    EXPECT_EQ(write(copy), write(chart));
}

TEST_F(JSONRoundTrip, TheWriterAndTheReaderHaveOneLimitOfNesting) {
    // The innermost element is as deep in JSON as one can be: a list holds a proxy whose model's name is an
    // array.
    ContainerInPort const port = ContainerInPort::create(model, {});
    port->getInTransitionsMutable().add(
        cast<Transition>(model->createProxy({u"ir.Transition", port->getUuid(), std::u16string{0xD800}})));
    Container outermost = Box::create(model, {});
    outermost->getInPortsMutable().add(port);
    auto const wrap = [&] {
        Container const box = Box::create(model, {});
        // `exchange` makes the new box the outermost and returns the previous one, which then
        // moves into it.
        std::exchange(outermost, box)->setParent(box);
    };
    // One box and 1198 more make 1199, and with the port 1200 elements lie inside one another, the
    // most that is accepted.
    for (int depth = 2; depth < 1200; ++depth)
        wrap();

    reload(outermost);

    std::string text = write(outermost);
    // One more box is added as text, since the writer would refuse to produce it. It opens before
    // the first line break, right after the root's key, and closes before the last brace, which
    // ends the document.
    text.insert(text.find('\n'),
                R"({"class":"ir.Box","uuid":"00000000-0000-0000-0000-000000000001","containers":[)");
    text.insert(text.rfind('}'), "]}");
    EXPECT_THAT([&] { io::JSONParser().parse(text, Model::create()); },
                testing::ThrowsMessage<std::exception>(HasSubstr("limit of 1200")));
    wrap();
    EXPECT_REFUSED(write(outermost), NestedTooDeeply);
}

TEST_F(JSONRoundTrip, OnlyALiveElementCanBeWritten) {
    idle->destroy();
    std::string text = "as it was";
    // Null, a destroyed element and a proxy are refused, the proxy even though `busy` is alive.
    // The refusal has to come before any output, as the unchanged text shows.
    for (ModelElement const& root : {ModelElement(), ModelElement(idle), ModelElement(proxyFor(busy))})
        EXPECT_REFUSED(io::JSONSerializer().serialize(root, io::SerializationOutput::forUTF8String(text)),
                       CannotSerializeElement);
    EXPECT_EQ(text, "as it was");
}

TEST_F(JSONRoundTrip, EndsThatRawOperationsLeftAtOddsAreNotWritten) {
    {
        // The change has to be undone before the next check. Otherwise the transition would name
        // no port and the cleared list no transition, so both ends would agree and nothing would
        // be refused.
        Transaction const undone = model->beginTransaction(false);
        start->basicSetDstPort({});
        EXPECT_REFUSED(write(chart), EndsDisagree);
    }
    busy->getDefaultInPort()->getInTransitionsMutable().basicClear();
    EXPECT_REFUSED(write(chart), EndsDisagree);
}

} // namespace
} // namespace vq_test
