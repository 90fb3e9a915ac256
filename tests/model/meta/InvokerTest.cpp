/*
 * Calls operations of ports by name through their invokers and checks the typed results. `call`
 * looks each operation up on the class `Port`, whatever the target is, so a differing answer comes
 * from the target's own class.
 */
#include <support/Values.hpp>

namespace vq_test {
namespace {

class Invokers : public ChartFixture {
protected:
    static Value call(std::u16string_view operation, ModelElement const& target,
                      std::vector<Value> const& arguments = {}) {
        return Port::metaClass()->getOperation(operation)->getInvoker()->invoke(target, arguments).value();
    }

    Junction junction = top->createIntoJunctions(Junction::Builder(), {});
    // Declared after `junction`, which must exist first.
    Port junctionPort = junction->createIntoInPort(JunctionInPort::Builder(), {});
};

TEST_F(Invokers, AnswerWithTheElementTypedByItsOwnClass) {
    Value const state = call(u"getParentContainer", idle->getDefaultEntryPort());
    EXPECT_EQ(state.getValue<Container>(), idle);
    EXPECT_EQ(state.getType(), ExclusiveState::metaClass());
    EXPECT_EQ(call(u"getParentJunction", junctionPort).getValue<Junction>(), junction);

    Value const none = call(u"getParentContainer", junctionPort);
    EXPECT_TRUE(none.getValue<Container>().isNull());
    // With no element to take a class from, the null result has the type `Container`.
    EXPECT_EQ(none.getType(), Container::metaClass());
}

TEST_F(Invokers, ReachTheOverrideOfThePortsOwnClass) {
    Port const second = idle->createIntoEntryPorts(ContainerEntryPort::Builder().setLabel(u"second"), {});
    EXPECT_EQ(call(u"isDefault", idle->getDefaultEntryPort()), plainValue(true));
    EXPECT_EQ(call(u"isDefault", second), plainValue(false));
    EXPECT_EQ(call(u"isDefault", junctionPort), plainValue(true));
}

TEST_F(Invokers, RefuseArgumentsAndAnythingButAValidPort) {
    // The port must still be valid here, so that the argument is the only reason to refuse. Only
    // then is it destroyed, to serve as a bad target beside null and a junction.
    EXPECT_REFUSED(call(u"isDefault", junctionPort, {plainValue(true)}), InvalidValue);
    junctionPort->destroy();
    for (ModelElement const& target : std::vector<ModelElement>{nullptr, junction, junctionPort})
        EXPECT_REFUSED(call(u"getParentJunction", target), InvalidValue) << target;
}

} // namespace
} // namespace vq_test
