/*
 * Exercises collections that a caller makes and owns, mainly through the registered factories,
 * beside the lists that the model's elements keep themselves. For a containment property, such a
 * collection sets and clears the container of its members. It therefore has to stay in step with
 * the owner's own list, with undo and rollback, and with its own deletion, which may come before
 * or after that of the model.
 */
#include "CollectionFixture.hpp"

#include <optional>

namespace vq_test {
namespace {

class CallersCollection : public CollectionFixture {
protected:
    /// Null unless the factory of the element type makes a `Collection`.
    template <class Collection>
    std::unique_ptr<Collection> make(ModelElement const& owner, meta::Property const& property) {
        auto const factory =
            meta::MetaRegistry::getInstance()->getCollectionFactory(Collection::value_type::metaClass());
        std::unique_ptr<AbstractOwnedCollection> made(factory(owner, property));
        // `release` comes after the type check, so a collection of another type is still freed
        // when null is returned.
        if (!dynamic_cast<Collection*>(made.get()))
            return nullptr;
        return std::unique_ptr<Collection>(static_cast<Collection*>(made.release()));
    }

    std::unique_ptr<ElementSequence<Container>> makeChildren(Container const& owner) {
        return make<ElementSequence<Container>>(owner, containment);
    }

    State fresh = freeState(u"fresh");
};

TEST_F(CallersCollection, IsASequenceOrASetWithoutAnOppositeEnd) {
    EXPECT_TRUE(make<UnorderedElementSet<Object>>(chart, plain));
    auto const arriving = make<ElementSequence<Transition>>(idle->getDefaultInPort(), arrivals);
    ASSERT_TRUE(arriving);
    EXPECT_EQ(arriving->getCollectionType(), Transition::metaClass());

    arriving->add(start);
    arriving->add(start);
    EXPECT_THAT(*arriving, ElementsAre(start));
    // The collection knows no opposite end, so neither adding nor clearing touches the transition,
    // which still leads to `busy`.
    arriving->clear();
    EXPECT_EQ(start->getDstState(), busy);
}

TEST_F(CallersCollection, OfAContainmentRecordsAndClearsTheContainer) {
    auto const list = makeChildren(busy);
    list->add(idle);
    EXPECT_EQ(idle->container(), busy);
    EXPECT_THAT(children, ElementsAre(busy));

    // One assignment frees the old member and contains the new one.
    list->referenceAt(0) = fresh;
    EXPECT_TRUE(idle->isTopLevel());
    EXPECT_EQ(fresh->containmentFeature(), containment);
    list->clear();
    EXPECT_TRUE(fresh->isTopLevel());
}

TEST_F(CallersCollection, LeavesAloneAMemberThatHasMovedOn) {
    auto const oneWay = makeChildren(busy);
    ElementSequence<Container> twoWay(busy.get(), true, containment, containment->getOpposite());
    for (ElementSequence<Container>* list : {oneWay.get(), &twoWay}) {
        list->add(fresh);
        // The list still holds `fresh` but no longer contains it, so `clear` must not unlink it
        // from its present parent.
        fresh->setParent(idle);
        list->clear();
        EXPECT_EQ(fresh->getParent(), idle);
    }
}

TEST_F(CallersCollection, TakesAChildThatItFreesOutOfTheOwnersListToo) {
    auto const list = makeChildren(top);
    list->add(idle);
    // Removal leaves the child without a parent, so `top`'s own list has to drop it as well, or
    // the two ends would disagree.
    list->remove(idle);
    EXPECT_THAT(children, ElementsAre(busy));
    EXPECT_THAT(findFaults(model), IsEmpty());
}

TEST_F(CallersCollection, LetsGoOfWhatItStillContainsWhenItGoes) {
    auto list = makeChildren(busy);
    busy->getContainersMutable().add(fresh);
    list->add(fresh);
    list->add(idle);
    ASSERT_EQ(idle->getParent(), busy);

    // Deletion frees `idle`, which `busy` contained through this list, but not `fresh`, which
    // `busy`'s own list holds too. Destroying `busy` below therefore ends `fresh` and spares
    // `idle`.
    list.reset();
    EXPECT_TRUE(idle->isTopLevel());
    EXPECT_FALSE(idle->getParent());
    EXPECT_EQ(fresh->getParent(), busy);
    EXPECT_THAT(findFaults(model), IsEmpty());

    busy->destroy();
    EXPECT_TRUE(idle);
    EXPECT_FALSE(fresh);

    auto tags = make<UnorderedElementSet<tag::ObjectTag>>(idle, Object::Meta::tags());
    tag::ObjectTag const tag = freeTag(tag::TypeEnum::COVERAGE);
    tags->insert(tag);
    ASSERT_EQ(tag->container(), idle);
    tags.reset();
    EXPECT_TRUE(tag->isTopLevel());
    EXPECT_THAT(findFaults(model), IsEmpty());
}

TEST_F(CallersCollection, MayBeDeletedWhileHistoryStillKnowsIt) {
    model->setUndoLimit(10);
    auto list = makeChildren(busy);
    list->add(idle);
    EXPECT_THAT(noticesOf([&] { list.reset(); }), IsEmpty());
    auto const successor = makeChildren(busy);

    // One undo goes back past both the add and the deletion, so `idle` is in `top` again. Redo
    // ends with `idle` at the top level, as the list that held it is gone, and the new list for
    // the same owner and property stays empty.
    ASSERT_TRUE(model->undo());
    EXPECT_THAT(children, ElementsAre(idle, busy));
    EXPECT_EQ(idle->getParent(), top);
    EXPECT_THAT(findFaults(model), IsEmpty());
    ASSERT_TRUE(model->redo());
    EXPECT_TRUE(idle->isTopLevel());
    EXPECT_THAT(children, ElementsAre(busy));
    EXPECT_THAT(*successor, IsEmpty());
    EXPECT_THAT(findFaults(model), IsEmpty());
}

TEST_F(CallersCollection, ThatGoesInsideATransactionLeavesItSoundWhenItRollsBack) {
    {
        Transaction const abandoned = model->beginTransaction(false);
        // Declared after the transaction, so it is destroyed first, while the transaction is still
        // open. The rollback then has to manage without it.
        auto const list = makeChildren(busy);
        list->add(idle);
    }
    EXPECT_EQ(idle->getParent(), top);
    EXPECT_THAT(children, ElementsAre(idle, busy));
    EXPECT_THAT(findFaults(model), IsEmpty());
}

TEST_F(CallersCollection, IsNotMistakenForADeletedOneAtTheSameAddress) {
    std::optional<UnorderedElementSet<State>> set(std::in_place, chart, plain);
    {
        Transaction const abandoned = model->beginTransaction(false);
        set->insert(idle);
        set->clear();
        // `emplace` destroys the old set and builds the new one in the same storage, so the
        // address alone cannot tell which set a recorded change belongs to.
        set.emplace(chart, plain);
        set->insert(busy);
    }
    EXPECT_THAT(*set, IsEmpty());
}

TEST_F(CallersCollection, MayOutliveItsModel) {
    model->setUndoLimit(10);
    auto const list = makeChildren(busy);
    list->add(fresh);
    list->add(danglingProxy<ExclusiveState>());
    model = {};
    // Drops the fixture's handles along with the model. The list keeps its two entries, a former
    // element and a proxy, and both now read as null.
    top = idle = busy = fresh = {};

    ASSERT_EQ(list->size(), 2u);
    for (Container const& child : *list)
        EXPECT_FALSE(child);
    EXPECT_REFUSED(list->clear(), CannotModifyDestroyed);
}

} // namespace
} // namespace vq_test
