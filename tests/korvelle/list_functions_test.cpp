#include <gtest/gtest.h>

#include <algorithm>
#include <deque>
#include <iterator>
#include <list>
#include <map>
#include <memory>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "korvelle/sharedfunctions.h"
#include "platform/list.h"

namespace korvelle_test {
namespace {

using korvelle::AddListToList;
using korvelle::RandomizeList;
using korvelle::RemoveListFromList;

struct Item {
    std::string name;
};
using Items = platform::TList<Item>;

std::shared_ptr<Item> Make(const std::string& name) { return std::make_shared<Item>(Item{name}); }

std::string Names(const Items& list) {
    std::string names;
    for (const auto& item : list) names += item ? item->name : "-";
    return names;
}

Items ListOf(const std::vector<std::shared_ptr<Item>>& items) {
    Items list;
    for (const auto& item : items) list.AddLast(item);
    return list;
}

// Draws taken from a script, recording the bounds asked for.
struct ScriptedDraws {
    std::deque<int> values;
    std::vector<std::pair<int, int>> asked;
    int operator()(int lo, int hi) {
        asked.emplace_back(lo, hi);
        const int value = values.front();
        values.pop_front();
        return value;
    }
};

TEST(RandomizeList, PutsEachMemberBackAfterTheDrawnOne) {
    const auto a = Make("A"), b = Make("B"), c = Make("C"), d = Make("D");
    Items list = ListOf({a, b, c, d});
    // A after B: BACD; B after D: ACDB; C after A: ACDB; D after B: ACBD.
    ScriptedDraws draws{{1, 3, 1, 3}, {}};
    RandomizeList(&list, std::ref(draws));
    EXPECT_EQ(Names(list), "ACBD");
    const std::vector<std::pair<int, int>> asked(4, {1, 3});
    EXPECT_EQ(draws.asked, asked);
}

TEST(RandomizeList, AMemberStandingTwiceGoesAfterTheFirstEqualOne) {
    const auto a = Make("A"), b = Make("B");
    Items list = ListOf({a, b, a});
    // A leaves its first place (BA), drawn 2 is A: after the first A: BAA.
    // B leaves (AA), drawn 1: after the first A: ABA. A leaves (BA), drawn 1: BAA.
    ScriptedDraws draws{{2, 1, 1}, {}};
    RandomizeList(&list, std::ref(draws));
    EXPECT_EQ(Names(list), "BAA");
}

// Every sequence of draws is equally likely, so counting the outcomes over all of them
// gives the exact odds: for A B C, 3/8, 3/8, 1/8, 1/8, and never C first.
TEST(RandomizeList, IsNotUniformAndNeverMovesAMemberToTheFront) {
    std::map<std::string, int> outcomes;
    for (int d1 = 1; d1 <= 2; ++d1)
        for (int d2 = 1; d2 <= 2; ++d2)
            for (int d3 = 1; d3 <= 2; ++d3) {
                Items list = ListOf({Make("A"), Make("B"), Make("C")});
                ScriptedDraws draws{{d1, d2, d3}, {}};
                RandomizeList(&list, std::ref(draws));
                ++outcomes[Names(list)];
            }
    const std::map<std::string, int> expected{{"ABC", 3}, {"ACB", 3}, {"BAC", 1}, {"BCA", 1}};
    EXPECT_EQ(outcomes, expected);
}

TEST(RandomizeList, ShortOrAbsentListsKeepTheirOrderWithoutDraws) {
    ScriptedDraws draws{{}, {}};
    Items empty, one = ListOf({Make("A")});
    RandomizeList(&empty, std::ref(draws));
    RandomizeList(&one, std::ref(draws));
    RandomizeList(static_cast<Items*>(nullptr), std::ref(draws));
    EXPECT_TRUE(draws.asked.empty());
    EXPECT_EQ(Names(one), "A");
    Items two = ListOf({Make("A"), Make("B")});
    ScriptedDraws onlyDraws{{1, 1}, {}};
    RandomizeList(&two, std::ref(onlyDraws));
    EXPECT_EQ(Names(two), "AB");
}

// The shuffle as it was first written, on a plain linked list: each member taken out and
// put back with a walk for every step. The fast one must give the very same order for
// the same draws.
template <class Draw>
std::vector<std::shared_ptr<Item>> ShuffledByWalking(const std::vector<std::shared_ptr<Item>>& members, Draw& draw) {
    std::list<std::shared_ptr<Item>> list(members.begin(), members.end());
    for (const auto& member : members) {
        if (!member) continue;
        list.erase(std::find(list.begin(), list.end(), member));
        const int count = static_cast<int>(list.size());
        const auto picked = *std::next(list.begin(), std::clamp(draw(1, count), 1, count) - 1);
        list.insert(std::next(std::find(list.begin(), list.end(), picked)), member);
    }
    return {list.begin(), list.end()};
}

// Seeded draws, recording the bounds asked for; `wild` draws now and then fall outside
// them, as a careless source might, and must be held to them alike.
struct SeededDraws {
    std::mt19937 generator;
    bool wild = false;
    std::vector<std::pair<int, int>> asked;
    int operator()(int lo, int hi) {
        asked.emplace_back(lo, hi);
        const int value = std::uniform_int_distribution<int>(lo, hi)(generator);
        if (wild && value % 7 == 0) return value % 2 == 0 ? hi + 3 : lo - 2;
        return value;
    }
};

struct ShuffleCase {
    const char* what;
    int distinct;       // members, each a different object
    int repeatEvery;    // 0, or: every this many places the member of an earlier place stands again
    int absentEvery;    // 0, or: every this many places there is no member
    bool wild;
    unsigned seed;
};

std::vector<std::shared_ptr<Item>> MembersFor(const ShuffleCase& c) {
    std::vector<std::shared_ptr<Item>> members;
    for (int i = 0; i < c.distinct; ++i) {
        members.push_back(Make("m" + std::to_string(i) + ","));
        if (c.repeatEvery != 0 && i % c.repeatEvery == c.repeatEvery - 1) members.push_back(members[i / 3]);
        if (c.absentEvery != 0 && i % c.absentEvery == 0) members.push_back(nullptr);
    }
    return members;
}

TEST(RandomizeList, GivesTheOrderOfTheWalkingShuffleForTheSameDraws) {
    const ShuffleCase cases[] = {
        {"three hundred different members", 300, 0, 0, false, 7},
        {"members standing twice and three times", 300, 4, 0, false, 11},
        {"absent members among them", 250, 0, 5, false, 13},
        {"all of that, with draws outside their bounds", 280, 3, 7, true, 17},
        {"a handful", 5, 2, 0, false, 19},
    };
    for (const ShuffleCase& c : cases) {
        SCOPED_TRACE(c.what);
        const auto members = MembersFor(c);
        SeededDraws walking{std::mt19937(c.seed), c.wild, {}};
        const auto expected = ShuffledByWalking(members, walking);
        Items list = ListOf(members);
        SeededDraws draws{std::mt19937(c.seed), c.wild, {}};
        RandomizeList(&list, std::ref(draws));
        EXPECT_EQ(Names(list), Names(ListOf(expected)));
        EXPECT_EQ(draws.asked, walking.asked);
        // The same objects, not copies: a shuffled set shows the pictures it had.
        ASSERT_EQ(list.Count(), expected.size());
        EXPECT_TRUE(std::equal(list.begin(), list.end(), expected.begin()));
    }
}

TEST(ListFunctions, AddAppendsInOrderAndRemoveTakesTheFirstEqualMember) {
    const auto a = Make("A"), b = Make("B"), c = Make("C");
    Items target = ListOf({a, b});
    const Items source = ListOf({c, a});
    AddListToList(&source, &target);
    EXPECT_EQ(Names(target), "ABCA");
    const Items remove = ListOf({a, nullptr, c});
    RemoveListFromList(&remove, &target);
    EXPECT_EQ(Names(target), "BA");
    AddListToList(&target, &target);
    EXPECT_EQ(Names(target), "BABA");
    RemoveListFromList(&target, &target);
    EXPECT_EQ(Names(target), "");
}

TEST(ListFunctions, AbsentListsDoNothing) {
    Items list = ListOf({Make("A")});
    EXPECT_EQ(AddListToList(static_cast<const Items*>(nullptr), &list), 0);
    EXPECT_EQ(AddListToList(&list, static_cast<Items*>(nullptr)), 0);
    EXPECT_EQ(RemoveListFromList(static_cast<const Items*>(nullptr), &list), 0);
    EXPECT_EQ(RemoveListFromList(&list, static_cast<Items*>(nullptr)), 0);
    EXPECT_EQ(Names(list), "A");
}

}  // namespace
}  // namespace korvelle_test
