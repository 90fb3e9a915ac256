// The only test of its program, so that nothing has used the metamodel before it. Run it under
// ThreadSanitizer, which sees the races that happen to do no harm.

#include <latch>
#include <support/ChartFixture.hpp>
#include <support/ModelState.hpp>
#include <support/RandomEditor.hpp>
#include <support/Soundness.hpp>
#include <thread>

namespace vq_test {
namespace {

void workOnAChart(unsigned seed) {
    std::vector<Model> const models{Model::create()};
    Model const& model = models.front();
    model->setUndoLimit(1000);
    Chart const chart = Chart::create(model, {});
    State const top = chart->createIntoTopVirtualState(ExclusiveState::Builder().setChart(chart), {});
    Container const idle =
        top->createIntoContainers(ExclusiveState::Builder().setName(u"idle").setChart(chart), {});
    Symbol const speed = top->createIntoSymbols(Data::Builder().setName(u"speed").setChart(chart), {});

    EXPECT_EQ(lookupSymbol(idle, u"speed"), speed);
    EXPECT_EQ(getActualParentOf(speed), top);
    EXPECT_THAT(query::Query<State>(model).where(State::name() == u"idle").find(), ElementsAre(idle));

    std::string const text = VQ::log::serializeChartToJSON(chart);
    Model const other = Model::create();
    EXPECT_EQ(toJson(io::JSONParser().parse(text, other)), text);

    RandomEditor editor(seed, models, true);
    for (int count = 0; count < 200; ++count)
        editor.tryToEdit();
    EXPECT_THAT(findFaults(model), IsEmpty()) << "seed " << seed;
}

TEST(Threads, ShareTheMetamodelFromItsFirstUseAndNothingElse) {
    constexpr unsigned threadCount = 8;
    ASSERT_FALSE(meta::MetaRegistry::getInstance()->getClass(u"ir.Chart"));

    std::latch allAreReady(threadCount);
    std::vector<std::jthread> threads;
    for (unsigned seed = 0; seed < threadCount; ++seed) {
        threads.emplace_back([&allAreReady, seed] {
            allAreReady.arrive_and_wait();
            // Some watch the registry while the others fill it.
            while (seed % 4 == 0 && !meta::MetaRegistry::getInstance()->getClass(u"ir.Chart"))
                std::this_thread::yield();
            workOnAChart(seed);
        });
    }
}

} // namespace
} // namespace vq_test
