/*
 * Checks the storage that keeps old values of an element's properties, with a bit for each
 * property that says whether it changed. A value is copied in and marked, the element is altered,
 * and then the storage either drops the bits of values that turn out equal, answers an old value
 * or is copied back into the element. Copying and marking are separate calls, and several tests
 * rest on doing one without the other.
 */
#include <cmath>
#include <functional>
#include <limits>
#include <support/ChartFixture.hpp>

namespace vq_test {
namespace {

using StoragePtr = std::unique_ptr<ModelElement::Impl::Storage>;

class Snapshot : public ChartFixture {
protected:
    /// A storage of `element` that has saved the property `index` and marked it changed.
    static StoragePtr saved(ModelElement const& element, unsigned long index) {
        StoragePtr storage(element->createStorage());
        element->copyValue(storage.get(), index);
        // Copying alone does not mark the property, and a copy without its mark is not restored.
        storage->setChanged(index);
        return storage;
    }

    // Both states start outside the chart, without parent or children, so a test controls their
    // lists completely.
    State lone = ExclusiveState::create(model, {});
    State child = ExclusiveState::create(model, {});
    Variable variable = Variable::create(model, {});
};

TEST_F(Snapshot, ClearsTheBitOnlyOfWhatIsKnownToBeUnchanged) {
    // One row: before prepares an element and returns it, its property index is saved, after runs,
    // and staysChanged is the bit expected once unchanged values are reverted.
    struct Case {
        char const* what;
        std::function<ModelElement()> before;
        unsigned long index;
        std::function<void()> after;
        bool staysChanged;
    };
    double const nan = std::numeric_limits<double>::quiet_NaN();
    // The comparison may leave a bit set on an equal value, but must not clear one on a different
    // value. Two equal children, equal sizes and a NaN, which never equals itself, all keep the
    // bit. Only an empty list or the same single child clears it.
    Case const cases[] = {
        {"an empty list, filled and emptied", [&] { return lone; }, Container::Index::containers,
         [&] {
             lone->getContainersMutable().add(child);
             lone->getContainersMutable().remove(child);
         },
         false},
        {"one child, the same again",
         [&] {
             lone->getContainersMutable().add(child);
             return lone;
         },
         Container::Index::containers, [] {}, false},
        {"one child, then another",
         [&] {
             lone->getContainersMutable().add(child);
             return lone;
         },
         Container::Index::containers,
         [&] {
             // The list has one child again, so comparing lengths would not be enough.
             lone->getContainersMutable().remove(child);
             lone->getContainersMutable().add(ExclusiveState::create(model, {}));
         },
         true},
        {"two children, the same two", [&] { return top; }, Container::Index::containers, [] {}, true},
        {"a NaN, still a NaN",
         [&] {
             chart->setTimeResolution(nan);
             return chart;
         },
         Chart::Index::timeResolution, [] {}, true},
        {"sizes, the same sizes",
         [&] {
             variable->getSizeInfoMutable().push_back(2);
             return variable;
         },
         Variable::Index::sizeInfo, [] {}, true},
        {"no sizes, still none", [&] { return variable; }, Variable::Index::sizeInfo, [] {}, false},
    };
    for (Case const& row : cases) {
        SCOPED_TRACE(row.what);
        ModelElement const element = row.before();
        StoragePtr const storage = saved(element, row.index);
        row.after();
        storage->revertUnchanged(element.get());
        EXPECT_EQ(storage->isChanged(row.index), row.staysChanged);
        // The rows share these elements. The last row, for example, needs the size 2 of the row
        // before it to be gone.
        lone->getContainersMutable().clear();
        variable->getSizeInfoMutable().clear();
    }
}

TEST_F(Snapshot, AnswersOldValuesOfChangedPropertiesAlone) {
    StoragePtr const storage = saved(top, Container::Index::parent);
    top->setName(u"renamed");
    EXPECT_TRUE(storage->getOldValue(Container::Meta::parent()).getValue<Container>().isNull())
        << "A chart's top state has no parent.";
    // The name was neither saved nor marked, so the current value is the answer.
    EXPECT_EQ(storage->getOldValue(Container::Meta::name()).getValue<std::u16string>(), u"renamed");

    StoragePtr const empty(lone->createStorage());
    // Marked without a copy: asking for the old value must still work, the bit must stay, and
    // copying back below empties the list.
    empty->setChanged(Container::Index::containers);
    empty->getOldValue(Container::Meta::containers());
    empty->revertUnchanged(lone.get());
    EXPECT_TRUE(empty->isChanged(Container::Index::containers))
        << "An empty copy is never known to be equal.";
    lone->getContainersMutable().add(child);
    lone->copyStateFromStorage(empty.get());
    EXPECT_FALSE(lone->hasContainers());
}

TEST_F(Snapshot, RestoresOnlyTheMarkedPropertiesAndAnnouncesNoValue) {
    StoragePtr const storage(idle->createStorage());
    idle->copyValue(storage.get(), Container::Index::name);
    idle->copyValue(storage.get(), Object::Index::number);
    // Only the name is marked. The number was copied too, but must keep its later value of 4.
    storage->setChanged(Container::Index::name);
    idle->setName(u"renamed");
    idle->setNumber(4);
    // Listening starts after the setters, so a notice in the log could come only from the restore.
    auto const log = listen();
    idle->copyStateFromStorage(storage.get());
    EXPECT_THAT(log->take(), IsEmpty());
    EXPECT_EQ(idle->getName(), u"idle");
    EXPECT_EQ(idle->getNumber(), 4u);
}

TEST_F(Snapshot, ForgetsAnEarlierCopyOnceTheListIsSavedEmpty) {
    lone->getContainersMutable().add(child);
    StoragePtr const storage = saved(lone, Container::Index::containers);
    lone->getContainersMutable().remove(child);
    // The second save finds an empty list and must discard the copy of child from the first.
    // Otherwise the restore would bring child back.
    lone->copyValue(storage.get(), Container::Index::containers);
    lone->getContainersMutable().add(ExclusiveState::create(model, {}));
    lone->copyStateFromStorage(storage.get());
    EXPECT_FALSE(lone->hasContainers()) << "The list was empty when it was saved last.";
}

TEST_F(Snapshot, KeepsTheProxiesOfAMapThatHoldsNothingElse) {
    Chart const other = Chart::create(model, {});
    // The proxy has no target, so a copy that looked only at resolved elements would take the map
    // for empty and lose it.
    State const proxy = danglingProxy<ExclusiveState>();
    other->getObjectMapMutable().insert(proxy, CollisionResolution::REPORT_ERROR);
    StoragePtr const storage = saved(other, Chart::Index::objectMap);
    other->getObjectMapMutable().clear();
    other->copyStateFromStorage(storage.get());
    EXPECT_THAT(other->getObjectMap().getAllValuesAndProxies(), ElementsAre(proxy));
}

} // namespace
} // namespace vq_test
