// The other tests here are worth only as much as the checker, so it is shown each kind of fault.

#include <functional>
#include <support/ChartFixture.hpp>
#include <support/Soundness.hpp>

namespace vq_test {
namespace {

using Soundness = ChartFixture;

TEST_F(Soundness, AllowsProxiesAndOneWayReferencesToTheDestroyed) {
    Model const library = Model::createBeside(model, u"library");
    ContainerInPort const remote = ContainerInPort::create(library, {});
    connect(busy->getDefaultOutPort(), remote);
    start->setSrcPort(danglingProxy<ContainerOutPort>());
    idle->destroy();
    State const free = ExclusiveState::create(model, {});
    // The target is a live element of the same model, so this proxy could be resolved, and that
    // would give free a parent. The last check relies on this.
    top->getContainersMutable().add(proxyFor(free));

    EXPECT_THAT(findFaults(model), IsEmpty());
    EXPECT_THAT(findFaults(library), IsEmpty());
    EXPECT_TRUE(free->isTopLevel()) << "The checker resolved a proxy.";
}

TEST_F(Soundness, FindsEachKindOfFault) {
    struct Case {
        char const* fault;
        std::function<void()> corrupt;
    };

    // Made with create and not createBeside, so its chart is out of reach for elements of model.
    Model const stranger = Model::create();
    Chart const foreignChart = Chart::create(stranger, {});
    auto& children = top->getContainersMutable();
    auto& leaving = idle->getDefaultOutPort()->getOutTransitionsMutable();
    // The basic calls change one end of a relation and leave the other as it was, where the
    // ordinary setters keep both in step.
    Case const cases[] = {
        {"whose own end disagrees", [&] { leaving.basicRemove(start); }},
        {"whose own end disagrees", [&] { start->basicSetSrcPort({}); }},
        {"though it is destroyed", [&] { start->invalidate(); }},
        {"is not held by its container", [&] { children.basicRemove(idle); }},
        {"without being its container", [&] { idle->getContainersMutable().basicAdd(busy); }},
        {"twice", [&] { children.basicAdd(idle); }},
        {"out of reach", [&] { idle->basicSetChart(foreignChart); }},
        {"contains itself",
         [&] {
             // Idle first leaves top by an ordinary removal, then both ends of the loop are set,
             // so they agree and the cycle itself is what must be found.
             children.remove(idle);
             idle->getContainersMutable().basicAdd(idle);
             idle->basicSetParent(idle);
         }},
        {"under the wrong key",
         [&] {
             std::unique_ptr<ModelElement::Impl::Storage> const blank(idle->createStorage());
             // Marks the pkid as changed, so that the copy gives idle the blank's pkid while the
             // object map still has idle under the old one.
             blank->setChanged(Object::Index::pkid);
             idle->copyStateFromStorage(blank.get());
         }},
    };

    for (Case const& row : cases) {
        ASSERT_THAT(findFaults(model), IsEmpty());
        // Rolls back at the end of each pass, and the assertion above confirms it before the next
        // row.
        Transaction const neverCommitted = model->beginTransaction(false);
        row.corrupt();
        EXPECT_THAT(findFaults(model), testing::Contains(testing::HasSubstr(row.fault)));
    }
}

} // namespace
} // namespace vq_test
