/*
 * Checks that managed allocations stay counted in ManagedBytes while any shared reference or
 * CountedVector holds them, and return to the starting count once all are gone. Also checks that
 * TList inserts and removes members anywhere by their links, and changes its version on each
 * change but not on reads.
 */
#include "platform/list.h"
#include "platform/memory.h"

#include <gtest/gtest.h>

namespace korvelle_test {
namespace {

// A hundred bytes, so a live object raises the count by at least that much.
struct Counted {
    char payload[100];
};

TEST(ManagedMemory, SharedObjectCountsUntilLastReferenceGoes) {
    const auto before = platform::ManagedBytes();
    auto a = platform::New<Counted>();
    auto b = a;
    EXPECT_GE(platform::ManagedBytes() - before, static_cast<std::int64_t>(sizeof(Counted)));
    // b still shares the object, so its bytes stay counted.
    a.reset();
    EXPECT_GT(platform::ManagedBytes(), before);
    b.reset();
    EXPECT_EQ(platform::ManagedBytes(), before);
}

TEST(ManagedMemory, CountedVectorReleasesItsStorage) {
    const auto before = platform::ManagedBytes();
    {
        platform::CountedVector<float> v(1000);
        // A thousand four-byte floats: at least 4000 bytes while v lives.
        EXPECT_GE(platform::ManagedBytes() - before, 4000);
    }
    EXPECT_EQ(platform::ManagedBytes(), before);
}

TEST(TList, LinksRemoveMembersWhereverTheyStand) {
    platform::TList<int> list;
    auto first = list.AddLast(std::make_shared<int>(1));
    auto middle = list.AddLast(std::make_shared<int>(2));
    list.AddLast(std::make_shared<int>(3));
    list.InsertAfter(first, std::make_shared<int>(9));
    // 1,2,3 became 1,9,2,3 above; dropping 2 leaves 1,9,3.
    list.Remove(middle);
    std::vector<int> seen;
    for (const auto& p : list) seen.push_back(*p);
    EXPECT_EQ(seen, (std::vector<int>{1, 9, 3}));
    EXPECT_EQ(*list.Last(), 3);
}

TEST(TList, EveryInsertionRemovalAndClearingChangesTheVersion) {
    platform::TList<int> list;
    std::size_t seen = list.Version();
    auto changed = [&] {
        const bool moved = list.Version() != seen;
        seen = list.Version();
        return moved;
    };
    auto first = list.AddLast(std::make_shared<int>(1));
    EXPECT_TRUE(changed());
    list.AddFirst(std::make_shared<int>(0));
    EXPECT_TRUE(changed());
    list.InsertBefore(first, std::make_shared<int>(2));
    EXPECT_TRUE(changed());
    list.InsertAfter(first, std::make_shared<int>(3));
    EXPECT_TRUE(changed());
    list.Remove(first);
    EXPECT_TRUE(changed());
    (void)list.First();
    (void)list.Count();
    // Reading First and Count left the version alone.
    EXPECT_FALSE(changed());
    list.Clear();
    EXPECT_TRUE(changed());
}

}  // namespace
}  // namespace korvelle_test
