#include <support/ChartFixture.hpp>

namespace vq_test {
namespace {

using History = ChartFixture;

TEST_F(History, BringsADestroyedStateBackWithItsTransition) {
    model->setUndoLimit(10);
    idle->destroy();
    EXPECT_FALSE(idle);
    EXPECT_FALSE(start->hasSrcPort());
    EXPECT_THAT(top->getContainers(), ElementsAre(busy));

    ASSERT_TRUE(model->undo());
    EXPECT_EQ(start->getSrcState(), idle);
    EXPECT_THAT(top->getContainers(), ElementsAre(idle, busy));
    EXPECT_THAT(query::Query<State>(model).where(State::name() != u"top").find(), ElementsAre(idle, busy));
    EXPECT_FALSE(model->undo());
}

} // namespace
} // namespace vq_test
