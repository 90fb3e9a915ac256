/*
 * Checks a view that shows only the Data among the symbols of a state and keeps no list of its
 * own. Reads filter the symbol list, and changes made through the view land in that list, so the
 * tests change one side and look at the other. The fixture declares an Event between two Data,
 * which shows whether other kinds keep their place.
 */
#include "CollectionFixture.hpp"

namespace vq_test {
namespace {

class Subset : public CollectionFixture {
protected:
    using DataView = SubsettedElementSet<Data, ElementSequence<Symbol>>;

    template <class Kind>
    Kind declare(std::u16string const& name) {
        return cast<Kind>(top->createIntoSymbols(typename Kind::Builder().setName(name), {}));
    }

    // Members are initialised in the order of declaration, so the symbol list starts as speed,
    // tick, load.
    Data speed = declare<Data>(u"speed");
    Event tick = declare<Event>(u"tick");
    Data load = declare<Data>(u"load");
    DataView& data = top->getDataMutable();
};

TEST_F(Subset, ShowsTheSymbolsOfItsClassInTheirOrder) {
    EXPECT_THAT(data, ElementsAre(speed, load));
    EXPECT_EQ(data.size(), 2u);
    EXPECT_THAT(top->getEvents().getAllValues(), ElementsAre(tick));
    EXPECT_TRUE(top->getMessages().empty());

    top->getSymbolsMutable().remove(speed);
    EXPECT_THAT(data, ElementsAre(load));
    EXPECT_FALSE(data.contains(speed));
}

TEST_F(Subset, ChangesTheSymbolListAndLeavesOtherKindsInPlace) {
    // Adding again appends to the whole symbol list, so speed ends up behind load and tick moves
    // to the front.
    data.remove(speed);
    data.add(speed);
    EXPECT_THAT(top->getSymbols(), ElementsAre(tick, load, speed));

    EXPECT_THAT(noticesOf([&] { data.clear(); }),
                ElementsAre("modify ExclusiveState top.symbols", "modify Data load.parent",
                            "modify ExclusiveState top.symbols", "modify Data speed.parent"));
    EXPECT_THAT(top->getSymbols(), ElementsAre(tick));
}

TEST_F(Subset, ErasesOnlyARangeOfItsOwn) {
    EXPECT_REFUSED(data.erase(data.end(), data.begin()), InvalidRange);
    // The first position belongs to the view of another state.
    EXPECT_REFUSED(data.erase(idle->getData().begin(), data.end()), InvalidRange);
    EXPECT_REFUSED(*DataView::iterator(), InvalidRange);
    EXPECT_REFUSED(*data.end(), PositionOutOfRange);

    data.erase(data.begin(), std::next(data.begin()));
    EXPECT_THAT(top->getSymbols(), ElementsAre(tick, load));
}

TEST_F(Subset, TreatsWhatItsFilterRejectsAsNoMember) {
    // The filter comes on top of the class check: speed is a Data, yet it counts as absent and
    // cannot be added.
    DataView filtered(top.get(), Container::Meta::data(), top->getSymbolsMutable(),
                      [&](ModelElement const& element) { return element != speed; });
    EXPECT_THAT(filtered, ElementsAre(load));
    EXPECT_FALSE(filtered.contains(speed));
    EXPECT_REFUSED(filtered.add(speed), CannotAddIncompatibleObjectSubset);

    filtered.remove(speed);
    filtered.clear();
    EXPECT_THAT(top->getSymbols(), ElementsAre(speed, tick));
}

TEST_F(Subset, ResolvesTheProxiesThatItPasses) {
    Message const proxy = danglingProxy<Message>();
    top->getMessagesMutable().add(proxy);
    Message const late = createTargetOf(proxy);
    // Counting walks the symbols and puts late in place of the proxy, so it must come before the
    // look at the stored list.
    EXPECT_EQ(data.size(), 2u);
    EXPECT_THAT(stored(top->getSymbols()), ElementsAre(speed, tick, load, late));
}

TEST_F(Subset, StoresNothingForBasicOperationsToChange) {
    data.basicAdd(Data::create(model, {}));
    data.basicRemove(speed);
    data.copyContents(idle->getData());
    data.getGenericInterface()->genericBasicClear();
    EXPECT_THAT(top->getSymbols(), ElementsAre(speed, tick, load));
}

} // namespace
} // namespace vq_test
