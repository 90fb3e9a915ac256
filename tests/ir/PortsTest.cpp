/*
 * Checks how linked ends stay consistent when a port or a transition is connected from either
 * side. The tests compare the model with the notices that a listener logs, because both the
 * resulting links and the order in which they are announced matter. One table-driven test goes
 * through reflection to cover the slots of junctions and states that hold a single port.
 */
#include <support/AnalysisFixture.hpp>

namespace vq_test {
namespace {

using Ports = AnalysisFixture;

TEST_F(Ports, PairingAnotherPortUnpairsBothFormerPartnersInOneStep) {
    ContainerInPort const in1 = ContainerInPort::create(model, {});
    ContainerInPort const in2 = ContainerInPort::create(model, {});
    ContainerEntryPort const entry1 = ContainerEntryPort::create(model, {});
    ContainerEntryPort const entry2 = ContainerEntryPort::create(model, {});
    in1->setLabel(u"in1");
    in2->setLabel(u"in2");
    entry1->setLabel(u"entry1");
    entry2->setLabel(u"entry2");
    in1->setEntryPort(entry1);
    entry2->setInPort(in2);
    // Listening starts after the setup, so the log holds nothing of the first two pairings.
    auto const log = listen();

    in1->setEntryPort(entry2);

    // The changed port comes first, then its former partner, then the new partner, then the port
    // that the new partner had before. One commit closes all four changes.
    EXPECT_THAT(log->take(),
                ElementsAre("modify ContainerInPort in1.entryPort", "modify ContainerEntryPort entry1.inPort",
                            "modify ContainerEntryPort entry2.inPort", "modify ContainerInPort in2.entryPort",
                            "commit"));
    EXPECT_EQ(entry2->getInPort(), in1);
    EXPECT_FALSE(entry1->hasInPort());
    EXPECT_FALSE(in2->hasEntryPort());

    // Setting the partner it already has leaves no notice, so the log below begins with the
    // clearing from the other side.
    in1->setEntryPort(entry2);
    entry2->setInPort({});
    EXPECT_THAT(log->take(), ElementsAre("modify ContainerEntryPort entry2.inPort",
                                         "modify ContainerInPort in1.entryPort", "commit"));
    EXPECT_FALSE(in1->hasEntryPort());
}

TEST_F(Ports, ASingleSlotLetsItsFormerPortGoWithoutDestroyingIt) {
    Junction const junction = addJunction(top);
    // These two ports fill the slots in advance, so that each row below has a former occupant to
    // displace.
    idle->createIntoDuringPort(ContainerDuringPort::Builder(), {});
    idle->createIntoReentryPort(ContainerReentryPort::Builder(), {});
    struct Case {
        ModelElement owner;
        meta::Property slot;
        ModelElement newcomer;
        // True to set the owner on the new port, false to set the port on the owner. Both ways
        // must displace the occupant.
        bool isTakenFromItsSide;
    } const cases[] = {
        {junction, Junction::Meta::outPort(), JunctionOutPort::create(model, {}), true},
        {junction, Junction::Meta::inPort(), JunctionInPort::create(model, {}), false},
        {idle, Container::Meta::duringPort(), ContainerDuringPort::create(model, {}), true},
        {idle, Container::Meta::reentryPort(), ContainerReentryPort::create(model, {}), false},
    };
    for (Case const& row : cases) {
        SCOPED_TRACE(ux::i18n::ustring_to_printable_utf8(row.slot->getQualifiedName()));
        auto const occupant = [&] { return row.owner->getPropertyValue(row.slot).getValue<ModelElement>(); };
        ModelElement const former = occupant();
        if (row.isTakenFromItsSide)
            row.newcomer->setPropertyValue(row.slot->getOpposite(),
                                           Value::createElementValue(row.slot, row.owner));
        else
            row.owner->setPropertyValue(row.slot, Value::createElementValue(row.slot, row.newcomer));

        EXPECT_EQ(occupant(), row.newcomer);
        EXPECT_EQ(row.newcomer->container(), row.owner);
        EXPECT_TRUE(former);
        // The displaced port has lost its owner but is still an element of the model, at top
        // level.
        EXPECT_TRUE(former->isTopLevel());
    }
}

TEST_F(Ports, ABuiltTransitionIsLinkedDestinationFirstBeforeItIsAnnounced) {
    auto const log = listen();
    Transition::Builder builder(model);
    builder.setLabel(u"stop").setSrcPort(busy->getDefaultOutPort()).setDstPort(idle->getDefaultInPort());
    Transition const stop = cast<Transition>(builder.create({}));

    std::vector<std::string> const notices = log->take();
    auto const position = [&](std::string const& notice) {
        // A notice that is missing gets the position `notices.size()`. The assertion below rules
        // this out for the creation, and being smaller than that position then proves that the two
        // modifications were found as well.
        return std::ranges::find(notices, notice) - notices.begin();
    };
    ASSERT_LT(position("create Transition stop"), std::ssize(notices));
    EXPECT_LT(position("modify Transition stop.dstPort"), position("modify Transition stop.srcPort"));
    EXPECT_LT(position("modify Transition stop.srcPort"), position("create Transition stop"));
    EXPECT_THAT(idle->getIncomingTransitions(), ElementsAre(stop));
    EXPECT_THAT(busy->getOutgoingTransitions(), ElementsAre(stop));
}

} // namespace
} // namespace vq_test
