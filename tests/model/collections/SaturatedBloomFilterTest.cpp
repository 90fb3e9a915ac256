/*
 * Tests SaturatedBloomFilter by itself and as the membership filter of an ElementSequence. The
 * filter may claim a UUID that it does not hold but must not deny one that it does, even after
 * removals and after more adds than its counters can follow. The last test gives a filter to a
 * sequence, keeps a reference to it, and compares the two after each kind of change and again
 * after its rollback.
 */
#include "CollectionFixture.hpp"

namespace vq_test {
namespace {

using BloomFilter = CollectionFixture;

// Gives UUIDs that differ in their first byte only, all other bytes being zero.
boost::uuids::uuid numbered(std::uint8_t number) {
    boost::uuids::uuid uuid{};
    *uuid.begin() = number;
    return uuid;
}

TEST_F(BloomFilter, NeverDeniesAMemberAndSeldomClaimsAnother) {
    SaturatedBloomFilter filter(100);
    for (std::uint8_t number = 0; number < 200; ++number)
        filter.add(numbered(number));
    // Taking these out again must not disturb what they share with the first hundred, each of
    // which has to be found below.
    for (std::uint8_t number = 100; number < 200; ++number)
        filter.remove(numbered(number));

    int mistakes = 0;
    for (std::uint8_t number = 0; number < 100; ++number) {
        EXPECT_TRUE(filter.contains(numbered(number)));
        mistakes += filter.contains(numbered(number + 100));
    }
    // False claims are allowed but have to stay rare: at most 14 of the 100 removed UUIDs.
    EXPECT_LT(mistakes, 15);
}

TEST_F(BloomFilter, RemembersMoreThanItCanCount) {
    SaturatedBloomFilter filter(0);
    for (int count = 0; count < 256; ++count)
        filter.add(numbered(1));
    for (int count = 0; count < 255; ++count) {
        ASSERT_TRUE(filter.contains(numbered(1)));
        filter.remove(numbered(1));
    }
    // After 256 adds and 255 removals one add is still outstanding. A counter that stopped at 255
    // and then counted down would have reached zero and denied it.
    EXPECT_TRUE(filter.contains(numbered(1)));
}

TEST_F(BloomFilter, FollowsItsSequenceThroughEveryChangeAndItsRollback) {
    std::vector<State> states;
    for (std::uint8_t number = 1; number <= 5; ++number)
        states.push_back(ExclusiveState::create(model, numbered(number)));
    auto owned = std::make_unique<SaturatedBloomFilter>(1000);
    // Moving the unique_ptr hands over the same object, so this reference goes on showing the
    // filter that the list uses.
    SaturatedBloomFilter const& filter = *owned;
    ElementSequence<State> list(chart.get(), true, plain, nullptr, std::move(owned));
    ElementSequence<State> source(nullptr, true, plain, nullptr);
    source.add(states[4]);
    for (int index : {0, 1, 2})
        list.add(states[index]);

    auto const expectAgreement = [&] {
        for (State const& state : states) {
            // Equality is asked for in both directions, so an entry left behind in the filter
            // fails as surely as a missing one. That works because five UUIDs are few for a filter
            // made for 1000.
            EXPECT_EQ(filter.contains(state->getUuid()), list.stores(state));
            EXPECT_EQ(list.contains(state), list.stores(state));
        }
    };
    // Each change starts from the first three states, since the one before it has been rolled
    // back. Copying the source, for example, leaves only the fifth state until the rollback.
    std::function<void()> const changes[] = {
        [&] { list.add(states[3]); },
        [&] { list.insert(list.begin() + 1, states[3]); },
        [&] { list.insert(list.begin(), proxyFor(states[3])), list.resolveAll(); },
        [&] { list.referenceAt(1) = states[3]; },
        [&] { list.getGenericInterface()->genericEnsureAt(states[2], 0); },
        [&] { list.remove(states[1]); },
        [&] { list.erase(list.begin(), list.begin() + 2); },
        [&] { list.basicClear(); },
        [&] { list.copyContents(source); },
    };
    for (auto const& change : changes) {
        SCOPED_TRACE(&change - changes);
        {
            // The transaction is not committed, so the end of this inner block rolls the change
            // back, and the check after the block sees the restored list.
            Transaction const abandoned = model->beginTransaction(false);
            change();
            expectAgreement();
        }
        expectAgreement();
    }
}

} // namespace
} // namespace vq_test
