// Charts of a size or a shape that would overflow the stack of a careless recursion.

#include <support/ChartFixture.hpp>
#include <support/ModelState.hpp>
#include <support/Soundness.hpp>

namespace vq_test {
namespace {

using Extremes = ChartFixture;

TEST_F(Extremes, AChartAThousandContainersDeepIsLikeAnyOther) {
    Symbol const speed = top->createIntoSymbols(Data::Builder().setName(u"speed").setChart(chart), {});
    Container leaf = busy;
    for (int level = 0; level < 500; ++level)
        leaf = add(add<Box>(leaf, u"box"), u"state");

    EXPECT_EQ(getHierDepthOf(leaf, busy), 1000u);
    EXPECT_EQ(getLowestCommonAncestor(leaf, idle), top);
    EXPECT_THAT(getLeafStatesOf(busy), ElementsAre(leaf));
    EXPECT_EQ(lookupSymbol(leaf, u"speed"), speed);

    std::string const text = VQ::log::serializeChartToJSON(chart);
    Model const other = Model::create();
    EXPECT_TRUE(toJson(io::JSONParser().parse(text, other)) == text);

    model->setUndoLimit(2);
    chart->destroy();
    EXPECT_THAT(model->getElements(), IsEmpty());
    ASSERT_TRUE(model->undo());
    EXPECT_TRUE(toJson(chart) == text);

    xform::SortContainers(chart).apply();
    xform::EliminateBoxes(chart).tearPortsFromBoxes();
    xform::EliminateBoxes(chart).apply();
    EXPECT_EQ(getHierDepthOf(leaf, busy), 500u);
    EXPECT_THAT(findFaults(model), IsEmpty());
}

TEST_F(Extremes, AChainOfAHundredThousandTransitionsIsFreed) {
    // Each link holds the next: a transition its in port, that its entry port, and that a transition.
    OutPort from = busy->getDefaultOutPort();
    for (int count = 0; count < 100'000; ++count) {
        ContainerInPort const to = ContainerInPort::create(model, {});
        Transition::Builder(model).setSrcPort(from).setDstPort(to).create({});
        from = cast<OutPort>(ContainerEntryPort::Builder(model).setInPort(to).create({}));
    }

    model = {};
    EXPECT_FALSE(from);
}

} // namespace
} // namespace vq_test
