#include <functional>
#include <support/ChartFixture.hpp>
#include <support/ModelState.hpp>
#include <support/Refusal.hpp>

namespace vq_test {
namespace {

/// The chart of the fixture, a destroyed state, and a model that it may not refer to.
class Setters : public ChartFixture {
protected:
    Setters() { gone->destroy(); }

    std::string now() const { return ModelState({model}).text; }

    State gone = add(top, u"gone");
    Model stranger = Model::create();
    State foreigner = ExclusiveState::create(stranger, {});
    OutPort foreignPort = ContainerOutPort::create(stranger, {});
};

struct Change {
    char const* name;
    std::function<void()> make;
    std::vector<std::string> notices;
};

TEST_F(Setters, OfEachKindAnnounceTheChangeOnBothEndsAndCommitOnce) {
    auto const log = listen();
    std::string const outTransitions = "modify ContainerOutPort.outTransitions";
    std::vector<Change> const changes = {
        {"an attribute", [this] { idle->setName(u"calm"); }, {"modify ExclusiveState idle.name", "commit"}},
        {"the same value", [this] { idle->setName(u"calm"); }, {}},
        {"a reference with an opposite end",
         [this] { start->setSrcPort(busy->getDefaultOutPort()); },
         {"modify Transition start.srcPort", outTransitions, outTransitions, outTransitions, "commit"}},
        {"the same reference", [this] { start->setSrcPort(busy->getDefaultOutPort()); }, {}},
        {"a container reference",
         [this] { busy->setParent(idle); },
         {"modify ExclusiveState busy.parent", "modify ExclusiveState top.containers",
          "modify ExclusiveState calm.containers", "modify ExclusiveState calm.containers", "commit"}},
        {"a child created into its container",
         [this] {
             EXPECT_EQ(idle->createIntoContainers(Box::Builder().setName(u"b"), {})->getParent(), idle);
         },
         {"create Box b", "modify ExclusiveState calm.containers", "modify Box b.parent", "commit"}},
    };
    for (Change const& change : changes) {
        SCOPED_TRACE(change.name);
        change.make();
        EXPECT_EQ(log->take(), change.notices);
    }
}

struct Refusal {
    char const* name;
    std::function<void()> make;
    std::string message;
};

TEST_F(Setters, RefuseWhatWouldBreakTheModelAndLeaveItAsItWas) {
    std::vector<Refusal> const refusals = {
        {"a parent that is the element itself", [this] { idle->setParent(idle); }, "CircularContainment()"},
        {"a parent inside the element", [this] { top->setParent(busy); }, "CircularContainment()"},
        {"a parent in another model", [this] { idle->setParent(foreigner); },
         "CannotCreateCrossModelAssociation()"},
        {"a destroyed parent", [this] { idle->setParent(gone); }, "InvalidContainer()"},
        {"a proxy for a parent", [this] { idle->setParent(proxyFor(busy)); }, "InvalidContainer()"},
        {"a port in another model", [this] { start->setSrcPort(foreignPort); },
         "CannotCreateCrossModelAssociation()"},
        {"a change to a proxy", [this] { proxyFor(idle)->setName(u"x"); }, "CannotModifyProxy()"},
        {"a raw change to a proxy", [this] { proxyFor(idle)->basicSetChart(chart); }, "CannotModifyProxy()"},
        {"a raw container for a proxy", [this] { proxyFor(idle)->basicSetParent(busy); },
         "CannotModifyProxy()"},
        {"a raw container for a proxy transition", [this] { proxyFor(start)->basicSetParent({}); },
         "CannotModifyProxy()"},
        {"a change to a destroyed element", [this] { gone->setName(u"x"); }, "CannotModifyDestroyed()"},
        {"a transition whose second port is in another model",
         [this] {
             top->createIntoTransitions(
                 Transition::Builder().setDstPort(idle->getDefaultInPort()).setSrcPort(foreignPort), {});
         },
         "CannotCreateCrossModelAssociation()"},
        {"a port whose second transition is in another model",
         [this] {
             top->createIntoOutPorts(ContainerOutPort::Builder().addOutTransitions(start).addOutTransitions(
                                         Transition::create(stranger, {})),
                                     {});
         },
         "CannotCreateCrossModelAssociation()"},
    };
    std::size_t const elementCount = model->getElements().size();
    for (Refusal const& refusal : refusals) {
        SCOPED_TRACE(refusal.name);
        std::string const before = now();
        EXPECT_EQ(refusalOf(refusal.make), refusal.message);
        EXPECT_EQ(now(), before);
        EXPECT_EQ(model->getElements().size(), elementCount);
    }
}

} // namespace
} // namespace vq_test
