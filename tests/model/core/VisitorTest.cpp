/*
 * Checks how a visitor picks a handler: it takes the one registered for the nearest class, going
 * from the element's own class up through its bases, and answers an empty string if there is none.
 */
#include <support/ChartFixture.hpp>

namespace vq_test {
namespace {

class VisitorDispatch : public ChartFixture {
protected:
    void answer(meta::Class const& metaClass, std::string const& text) {
        // The text is captured by value because the handler outlives this call.
        visitor.registerHandler(metaClass, [text](ModelElement const&) { return text; });
    }

    Visitor<std::string> visitor;
};

TEST_F(VisitorDispatch, TheNearestClassWithAHandlerWinsWhateverTheOrderOfRegistration) {
    answer(Container::metaClass(), "container");
    answer(Box::metaClass(), "box");
    answer(Object::metaClass(), "object");

    EXPECT_EQ(visitor.visit(add<Box>(top, u"box")), "box");
    EXPECT_EQ(visitor.visit(add<AtomicBox>(top, u"atomic")), "box");
    EXPECT_EQ(visitor.visit(idle), "container");
    EXPECT_EQ(visitor.visit(start), "object");
}

TEST_F(VisitorDispatch, AClassKeepsItsFirstHandler) {
    answer(State::metaClass(), "first");
    // Ignored without an error, and later registrations still work.
    answer(State::metaClass(), "second");
    answer(Transition::metaClass(), "third");

    EXPECT_EQ(visitor.visit(idle), "first");
    EXPECT_EQ(visitor.visit(start), "third");
}

TEST_F(VisitorDispatch, OnlyANullHandleAndAnUnknownClassGoUnhandled) {
    answer(State::metaClass(), "state");
    idle->destroy();

    EXPECT_EQ(visitor.visit(State()), "");
    EXPECT_EQ(visitor.visit(chart), "");
    // Destroyed elements and dangling proxies still know their class, so they reach the handler of
    // State.
    EXPECT_EQ(visitor.visit(idle), "state");
    EXPECT_EQ(visitor.visit(danglingProxy<ParallelState>()), "state");
}

} // namespace
} // namespace vq_test
