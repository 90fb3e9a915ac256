#include <limits>
#include <support/Values.hpp>

namespace vq_test {
namespace {

using testing::SizeIs;
constexpr double nan = std::numeric_limits<double>::quiet_NaN();

GenericPrimitiveSequenceInterface& byPosition(AbstractPrimitiveCollection const& sequence) {
    return dynamic_cast<GenericPrimitiveSequenceInterface&>(*sequence.getGenericInterface());
}

/// A variable whose `sizeInfo` holds 2, 3, 2.
class PlainCollections : public ChartFixture {
protected:
    PlainCollections() {
        for (unsigned long const size : {2, 3, 2})
            sizes.push_back(size);
        model->setUndoLimit(10);
        notices = listen();
    }

    Variable variable = Variable::create(model, {});
    PrimitiveSequence<unsigned long>& sizes = variable->getSizeInfoMutable();
    std::shared_ptr<NoticeLog> notices;
};

TEST_F(PlainCollections, ASequenceKeepsRepeatsAndGoesByTheFirst) {
    EXPECT_EQ(sizes.getKind(), 1);
    EXPECT_EQ(sizes.getAllValues(), plainValues<unsigned long>({2, 3, 2}));
    EXPECT_EQ(byPosition(sizes).genericAt(1), plainValue(3UL));
    EXPECT_EQ(byPosition(sizes).genericIndexOf(plainValue(2UL)), 0);
    EXPECT_EQ(byPosition(sizes).genericIndexOf(plainValue(9UL)), -1);

    sizes.genericRemove(plainValue(9UL));
    EXPECT_THAT(notices->take(), IsEmpty());
    sizes.genericRemove(plainValue(2UL));
    EXPECT_THAT(sizes, ElementsAre(3, 2));
}

TEST_F(PlainCollections, EachEditOfASequenceIsOneNoticeAndOneStepOfHistory) {
    using Sizes = std::vector<unsigned long>;
    PrimitiveSequence<unsigned long> snapshot({}, nullptr, Variable::Meta::sizeInfo());
    snapshot.push_back(8);

    std::pair<std::function<void()>, Sizes> const cases[] = {
        {[&] { sizes.genericAdd(plainValue(7UL)); }, {2, 3, 2, 7}},
        {[&] { EXPECT_EQ(*sizes.insert(sizes.begin() + 1, 7), 7U); }, {2, 7, 3, 2}},
        {[&] { EXPECT_EQ(*sizes.erase(sizes.begin()), 3U); }, {3, 2}},
        {[&] { byPosition(sizes).genericInsert(plainValue(7UL), 3); }, {2, 3, 2, 7}},
        {[&] { byPosition(sizes).genericReplace(plainValue(7UL), 1); }, {2, 7, 2}},
        {[&] { byPosition(sizes).genericRemoveAt(2); }, {2, 3}},
        {[&] { sizes.copyContents(snapshot); }, {8}},
        {[&] { sizes.copyValues(sizes); }, {2, 3, 2}},
        {[&] { sizes.clear(); }, {}}};
    for (auto const& row : cases) {
        SCOPED_TRACE(&row - cases);
        notices->take();
        row.first();
        EXPECT_EQ(Sizes(sizes.begin(), sizes.end()), row.second);
        EXPECT_THAT(notices->take(), ElementsAre("modify Variable.sizeInfo"));
        ASSERT_TRUE(model->undo());
        ASSERT_THAT(sizes, ElementsAre(2, 3, 2));
    }
}

TEST_F(PlainCollections, ARefusedEditChangesAndAnnouncesNothing) {
    PrimitiveSequence<DataType> const foreign({}, nullptr, Variable::Meta::dataType());
    PrimitiveSequence<unsigned long> const other({}, nullptr, Variable::Meta::sizeInfo());

    EXPECT_REFUSED(byPosition(sizes).genericAt(3), PositionOutOfRange);
    EXPECT_REFUSED(byPosition(sizes).genericInsert(plainValue(1UL), 4), PositionOutOfRange);
    EXPECT_REFUSED(byPosition(sizes).genericReplace(plainValue(1UL), 3), PositionOutOfRange);
    EXPECT_REFUSED(sizes.erase(sizes.end()), PositionOutOfRange);
    EXPECT_REFUSED(sizes.insert(other.begin(), 1), InvalidRange);
    EXPECT_REFUSED(sizes.genericAdd(plainValue(1U)), CannotCastIncompatibleTypes);
    EXPECT_REFUSED(sizes.genericRemove(Value()), CannotCastIncompatibleTypes);
    EXPECT_REFUSED(sizes.copyContents(foreign), CannotCopyIncompatibleCollection);

    EXPECT_THAT(sizes, ElementsAre(2, 3, 2));
    EXPECT_THAT(notices->take(), IsEmpty());
}

TEST_F(PlainCollections, AUniqueSequenceSilentlySkipsWhatEqualsAValueThatItHolds) {
    PrimitiveSequence<DataBounds> unique({}, variable.get(), Variable::Meta::userDefinedBounds());
    DataBounds const first{1, 2};
    DataBounds const second{0.0, 3};
    unique.push_back(first);
    unique.push_back(second);
    notices->take();

    unique.push_back({-0.0, 3});
    EXPECT_EQ(unique.insert(unique.begin(), second), unique.begin() + 1);
    byPosition(unique).genericReplace(plainValue(second), 0);
    byPosition(unique).genericReplace(plainValue(second), 1);
    EXPECT_THAT(unique, ElementsAre(first, second));
    EXPECT_THAT(notices->take(), IsEmpty());

    unique.push_back({nan, 1});
    unique.push_back({nan, 1});
    EXPECT_EQ(unique.size(), 4U);
}

TEST_F(PlainCollections, ASetKeepsEachValueOnceInOrderAndAnnouncesEveryCall) {
    PrimitiveSet<DataType> set({}, variable.get(), Variable::Meta::dataType());
    EXPECT_EQ(set.getKind(), 0);
    EXPECT_EQ(set.getGenericInterface(), nullptr);

    set.clear();
    for (int const value : {99, -1, 99})
        set.genericAdd(plainValue(DataType(value)));
    set.genericAdd(hollowValue<DataType>());
    set.genericRemove(plainValue(DataType(5)));
    EXPECT_REFUSED(set.genericAdd(plainValue(DataScope::LOCAL)), CannotCastIncompatibleTypes);

    EXPECT_THAT(payloadsOf<int>(set.getAllValues()), ElementsAre(-1, 0, 99));
    EXPECT_THAT(notices->take(), SizeIs(6));
}

TEST_F(PlainCollections, ASetTakesValuesInNoOrderForTheSame) {
    PrimitiveSet<DataBounds> set({}, nullptr, Variable::Meta::userDefinedBounds());
    set.insert({5, 1});
    set.insert({nan, 1});
    EXPECT_THAT(set, ElementsAre(DataBounds{5, 1}));
    set.erase({nan, 1});
    EXPECT_TRUE(set.empty());
}

TEST_F(PlainCollections, ASetIsPutBackWithItsTransaction) {
    using enum DataType;
    PrimitiveSet<DataType> set({}, variable.get(), Variable::Meta::dataType());
    PrimitiveSet<DataType> snapshot({}, nullptr, Variable::Meta::dataType());
    set.insert(VQ_BOOLEAN_TYPE);
    snapshot.insert(VQ_VOID_TYPE);
    {
        Transaction const transaction = model->beginTransaction(false);
        set.insert(VQ_STATE_TYPE);
        set.erase(VQ_BOOLEAN_TYPE);
        EXPECT_THAT(set, ElementsAre(VQ_STATE_TYPE));
        set.copyContents(snapshot);
        EXPECT_THAT(set, ElementsAre(VQ_VOID_TYPE));
    }
    EXPECT_THAT(set, ElementsAre(VQ_BOOLEAN_TYPE));
}

} // namespace
} // namespace vq_test
