/*
 * Checks how a name is found from a given object: the lookup climbs through the enclosing
 * containers, takes the nearest match and reads a table that the chart keeps from the first lookup
 * on. The fixture supplies a chart whose `top` holds `idle` and `busy`, with the transition
 * `start` from one to the other. The tests add declarations to it, look names up, and examine the
 * result, the notices or the life of the table.
 */
#include <support/AnalysisFixture.hpp>

namespace vq_test {
namespace {

using SymbolLookup = AnalysisFixture;

TEST_F(SymbolLookup, FindsTheNearestDeclarationOnTheWayUp) {
    Box const box = add<Box>(busy, u"box");
    Function const function = add<GraphicalFunction>(box, u"check");
    Symbol const outer = declare(top, u"x");
    Symbol const nearer = declare<Event>(box, u"x");
    Symbol const argument = declare<Message>(function, u"argument");

    EXPECT_EQ(lookupSymbol(start, u"x"), outer);
    EXPECT_EQ(lookupSymbol(busy, u"x"), outer);
    EXPECT_EQ(lookupSymbol(addJunction(function), u"x"), nearer);
    EXPECT_EQ(lookupSymbol(function, u"argument"), argument);
    EXPECT_EQ(lookupSymbol(argument, u"check"), function);
    // A lookup climbs but does not descend, so what lies in the box under `busy` stays hidden from
    // `busy`. Boxes and states are not found by name, upper and lower case differ, and an empty
    // name finds nothing.
    for (auto const* name : {u"check", u"argument", u"box", u"idle", u"X", u""})
        EXPECT_TRUE(lookupSymbol(busy, name).isNull());
}

TEST_F(SymbolLookup, InOneScopeTheFirstSymbolWinsAndThenTheFirstFunction) {
    // This function is older than both symbols named `f`, yet a symbol wins: kind is weighed
    // first, and age decides only within one kind.
    add<GraphicalFunction>(top, u"f");
    Symbol const symbol = declare(top, u"f");
    declare<Event>(top, u"f");
    Function const function = add<NumbraFunction>(top, u"g");
    add<GraphicalFunction>(top, u"g");

    EXPECT_EQ(lookupSymbol(idle, u"f"), symbol);
    EXPECT_EQ(lookupSymbol(idle, u"g"), function);
}

TEST_F(SymbolLookup, AnswersFromTheFirstLookupUntilTheCacheIsEmptied) {
    Symbol const outer = declare(top, u"old");
    auto const log = listen();
    lookupSymbol(idle, u"old");
    lookupSymbol(busy, u"old");
    EXPECT_THAT(log->take(), ElementsAre("modify Chart.lookupTableCache", "commit"));

    // Neither a rename nor a new declaration updates or drops the table. It still leads from the
    // old name to `outer`, and the symbol in `newcomer` is missing from it until the cache is set
    // to null.
    outer->setName(u"new");
    State const newcomer = add(idle, u"newcomer");
    Symbol const nearer = declare(newcomer, u"old");
    EXPECT_EQ(lookupSymbol(newcomer, u"old"), outer);
    EXPECT_FALSE(lookupSymbol(newcomer, u"new"));

    chart->setLookupTableCache(nullptr);
    EXPECT_EQ(lookupSymbol(newcomer, u"old"), nearer);
    EXPECT_EQ(lookupSymbol(newcomer, u"new"), outer);
}

TEST_F(SymbolLookup, FindsNothingAndCachesNothingWithoutAChartOrATopState) {
    Symbol const symbol = declare(top, u"x");
    idle->setChart({});
    EXPECT_FALSE(lookupSymbol(idle, u"x"));

    // If this failed lookup left an empty table in the chart, the lookup after the top state's
    // return would find nothing.
    chart->setTopVirtualState({});
    EXPECT_FALSE(lookupSymbol(busy, u"x"));
    chart->setTopVirtualState(top);
    EXPECT_EQ(lookupSymbol(busy, u"x"), symbol);
}

TEST_F(SymbolLookup, RefusesAChartThatIsNotAtHand) {
    idle->setChart(danglingProxy<Chart>());
    EXPECT_REFUSED(lookupSymbol(idle, u"x"), CannotModifyProxy);
}

TEST_F(SymbolLookup, AnObserverMayLookANameUp) {
    struct Reader : ModelObserver {
        void onModifying(ModelElement const& element, unsigned long) override {
            found = lookupSymbol(cast<Object>(element), u"x");
        }
        Object found;
    };
    Symbol const symbol = declare(top, u"x");
    auto const reader = std::make_shared<Reader>();
    model->addObserver(reader);
    idle->setName(u"waiting");

    EXPECT_EQ(reader->found, symbol);
}

TEST_F(SymbolLookup, TheTableGoesWithItsChartOrItsModel) {
    for (bool const dropsModel : {false, true}) {
        Model other = Model::create();
        std::weak_ptr<LookupTable> table;
        {
            Chart const owner = Chart::create(other, {});
            State const root =
                owner->createIntoTopVirtualState(ExclusiveState::Builder().setChart(owner), {});
            root->createIntoSymbols(Data::Builder().setName(u"x").setChart(owner), {});
            ASSERT_TRUE(lookupSymbol(root, u"x"));
            table = owner->getLookupTableCache();
            if (!dropsModel)
                owner->destroy();
        }
        if (dropsModel)
            other = {};
        EXPECT_TRUE(table.expired()) << dropsModel;
    }
}

} // namespace
} // namespace vq_test
