#include <limits>
#include <support/Refusal.hpp>
#include <support/Values.hpp>

namespace vq_test {
namespace {

using Values = ChartFixture;
using SharedTable = std::shared_ptr<LookupTable>;

template <class T>
void expectHolds(T const& payload, T const& other, std::size_t hash) {
    SCOPED_TRACE(typeid(T).name());
    Value original = plainValue(payload);
    Value const copy = original;
    EXPECT_EQ(copy, original);

    original = plainValue(other);
    EXPECT_NE(copy, original);
    EXPECT_EQ(copy.getValue<T>(), payload);
    EXPECT_EQ(copy.hash(), hash);
    EXPECT_EQ(hollowValue<T>().template getValue<T>(), T());
}

TEST_F(Values, CopyCompareAndHashEveryKindOfPayload) {
    int place = 0;
    auto const address = reinterpret_cast<std::size_t>(&place);
    auto* const table = reinterpret_cast<LookupTable*>(&place);

    expectHolds(true, false, 1);
    expectHolds(0xffffffffU, 1U, 0xffffffff);
    expectHolds(-1, 1, 0xffffffffffffffff);
    expectHolds(1UL << 63, 0UL, 1UL << 63);
    expectHolds(-0.0, 1.5, 0);
    expectHolds<std::u16string>(u"idle", u"idl", std::hash<std::u16string>()(u"idle"));
    expectHolds(DiagnosticType::ERROR_DIAGNOSTIC, DiagnosticType::NO_DIAGNOSTIC, 2);
    expectHolds(DataScope(-2), DataScope::LOCAL, 0xfffffffffffffffe);
    expectHolds(DataBounds{}, DataBounds{0, 1}, 0xcb34c5ae03d8f098);
    expectHolds<void*>(&place, nullptr, address);
    expectHolds<LookupTable const*>(table, nullptr, 0);
    expectHolds(SharedTable(SharedTable(), table), SharedTable(), address);
}

TEST_F(Values, DifferByTypeAndByIeeeRules) {
    Value const nan = plainValue(std::numeric_limits<double>::quiet_NaN());
    EXPECT_NE(nan, nan);
    EXPECT_EQ(plainValue(0.0), plainValue(-0.0));
    EXPECT_NE(plainValue(DataScope::LOCAL), plainValue(EventScope::LOCAL));
    EXPECT_NE(hollowValue<int>(), plainValue(0));
}

TEST_F(Values, ShareALookupTableForAsLongAsTheyLive) {
    auto const owner = std::make_shared<int>();
    {
        Value const value = plainValue(SharedTable(owner, nullptr));
        Value copy = value;
        EXPECT_EQ(owner.use_count(), 3);
        copy = Value();
        EXPECT_EQ(owner.use_count(), 2);
    }
    EXPECT_EQ(owner.use_count(), 1);
}

TEST_F(Values, TakeTheTypeOfTheirElementOrElseOfTheProperty) {
    meta::Property const parent = Container::Meta::parent();
    Value const state = Value::createElementValue<Container>(parent, idle);
    Value const none = Value::createElementValue(parent, Container());

    EXPECT_EQ(state.getType(), ExclusiveState::metaClass());
    EXPECT_EQ(state.getValue<State>(), idle);
    EXPECT_EQ(state.getValue<ModelElement>(), idle);
    EXPECT_EQ(none.getType(), Container::metaClass());
    EXPECT_TRUE(none.getValue<Container>().isNull());
    EXPECT_EQ(none.hash(), 0U);

    idle->destroy();
    EXPECT_EQ(Value::createElementValue<Container>(parent, idle).getType(), Container::metaClass());
}

TEST_F(Values, CompareElementsByIdentityAndHashThemByUuid) {
    Model const other = Model::create();
    Value const original = Value::create(Chart::metaClass(), chart);
    Value const twin = Value::create(Chart::metaClass(), Chart::create(other, chart->getUuid()));

    EXPECT_EQ(original, Value::create<ModelElement>(ModelElement::metaClass(), chart));
    EXPECT_NE(original, twin);
    EXPECT_EQ(original.hash(), twin.hash());
}

TEST_F(Values, FoldTheHashesOfASequenceInOrderAndOfASetAscending) {
    using enum DataScope;
    meta::Type const type = meta::typeOf<DataScope>();

    EXPECT_EQ(Value::createUnmanagedValue(type, std::vector<DataScope>()).hash(), 0U);
    EXPECT_EQ(Value::createUnmanagedValue(type, std::vector{LOCAL, INPUT}).hash(), 0x2ec71ff6f0486f3c);
    EXPECT_NE(Value::createUnmanagedValue(type, std::vector{INPUT, LOCAL}).hash(), 0x2ec71ff6f0486f3c);
    EXPECT_EQ(Value::createUnmanagedValue(type, std::set{INPUT, LOCAL}).hash(), 0x2ec71ff6f0486f3c);
}

TEST_F(Values, SplitAContainerIntoSingleValues) {
    using enum MessageScope;
    Value const set = Value::createUnmanagedValue(meta::typeOf<MessageScope>(), std::set{OUTPUT, LOCAL});

    EXPECT_THAT(set.extractValues(), ElementsAre(plainValue(LOCAL), plainValue(OUTPUT)));
    EXPECT_EQ(Value::typeMapperBasedExtractor<std::set<MessageScope>>(set), set.extractValues());
    EXPECT_REFUSED(Value::typeMapperBasedExtractor<std::vector<MessageScope>>(set),
                   CannotCastIncompatibleTypes);
    EXPECT_REFUSED(plainValue(LOCAL).extractValues(), CannotCastIncompatibleTypes);
}

TEST_F(Values, LetTheirPayloadOperationsTakeANullCell) {
    double const cell = 1.5;
    EXPECT_EQ(Value::genericCloner<double>(nullptr), nullptr);
    EXPECT_TRUE(Value::genericComparator<double>(nullptr, nullptr));
    EXPECT_FALSE(Value::genericComparator<double>(&cell, nullptr));
}

// Checks

template <class T>
void noteIfPasses(Value const& value, std::string const& name, std::string& passed) {
    if (refusalOf([&] { value.checkCompatible<T>(); }) == "no refusal")
        passed += passed.empty() ? name : ' ' + name;
}

/// The checks that `value` passes, out of a few of each kind.
std::string checksPassedBy(Value const& value) {
    std::string passed;
    noteIfPasses<bool>(value, "bool", passed);
    noteIfPasses<int>(value, "int", passed);
    noteIfPasses<unsigned>(value, "unsigned", passed);
    noteIfPasses<unsigned long>(value, "ulong", passed);
    noteIfPasses<double>(value, "double", passed);
    noteIfPasses<std::u16string>(value, "text", passed);
    noteIfPasses<DataScope>(value, "DataScope", passed);
    noteIfPasses<EventScope>(value, "EventScope", passed);
    noteIfPasses<boost::optional<DataScope>>(value, "optional<DataScope>", passed);
    noteIfPasses<DataBounds>(value, "DataBounds", passed);
    noteIfPasses<std::vector<DataBounds>>(value, "vector<DataBounds>", passed);
    noteIfPasses<std::set<DataBounds>>(value, "set<DataBounds>", passed);
    noteIfPasses<VQ::cdr::ChartCoder*>(value, "ChartCoder*", passed);
    noteIfPasses<VQ::cdr::CtxCoder*>(value, "CtxCoder*", passed);
    noteIfPasses<ModelElement>(value, "ModelElement", passed);
    noteIfPasses<Container>(value, "Container", passed);
    noteIfPasses<State>(value, "State", passed);
    noteIfPasses<Box>(value, "Box", passed);
    return passed;
}

TEST_F(Values, PassOnlyTheChecksThatFitTheirTypeAndKind) {
    meta::Type const bounds = meta::typeOf<DataBounds>();
    std::pair<Value, std::string> const cases[] = {
        {Value(), ""},
        {Value(ValueMeta(meta::Type(), ValueKind::SINGLE)), ""},
        {plainValue(true), "bool"},
        {hollowValue<bool>(ValueKind::EMPTY), ""},
        {plainValue(1), "int"},
        {plainValue(1U), "unsigned"},
        {plainValue(1UL), "ulong"},
        {plainValue(1.0), "double"},
        {plainValue(std::u16string()), "text"},
        {plainValue(DataScope::LOCAL), "int unsigned ulong DataScope optional<DataScope>"},
        {hollowValue<DataScope>(ValueKind::EMPTY), "optional<DataScope>"},
        {hollowValue<DataScope>(ValueKind::SEQUENCE), ""},
        {plainValue(DataBounds()), "DataBounds"},
        {Value::createUnmanagedValue(bounds, std::vector<DataBounds>()), "vector<DataBounds>"},
        {Value::createUnmanagedValue(bounds, std::set<DataBounds>()), "set<DataBounds>"},
        {hollowValue<DataBounds>(ValueKind::SEQUENCE), ""},
        {plainValue<VQ::cdr::ChartCoder*>(nullptr), "ChartCoder*"},
        {Value::create(State::metaClass(), idle), "ModelElement Container State"},
        {Value(ValueMeta(Container::metaClass(), ValueKind::EMPTY)), "ModelElement Container"},
        {top->getPropertyValue(Container::Meta::containers()), ""}};
    for (auto const& row : cases)
        EXPECT_EQ(checksPassedBy(row.first), row.second) << "in row " << &row - cases;
}

TEST_F(Values, NameTheirOwnTypeWhenTheyRefuse) {
    EXPECT_EQ(refusalOf([] { plainValue(DataScope::LOCAL).getValue<bool>(); }),
              "CannotCastIncompatibleTypes(ir.DataScope)");
    EXPECT_EQ(refusalOf([&] { Value::create(State::metaClass(), idle).getValue<Box>(); }),
              "CannotCastIncompatibleTypes(ir.ExclusiveState)");
    EXPECT_EQ(refusalOf([] { Value::createPrimitiveValue(Container::Meta::name(), true); }),
              "CannotCastIncompatibleTypes(String)");
}

} // namespace
} // namespace vq_test
