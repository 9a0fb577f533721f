/*
 * Tests two pieces of the pool code on plain data: ChooseVictim, which picks the cached pool to
 * evict from each pool's facts and the excess, and ApplyLinks, which turns a links list of name
 * pairs into parent and child links among a pool's elements. The eviction rules run as one table,
 * each row expecting an index into the pools or none. The link tests build four named elements and
 * one without a sprite, load the link text as bytes, apply it, then read the children and child
 * marks back in name order.
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "show/choreography/picture_pool.h"

namespace {

using korvelle::ChooseVictim;
using korvelle::PoolFacts;

// One row of the eviction table: the pools in cache order, the excess passed to ChooseVictim, and
// the index expected, or none when no pool may go; a negative excess, as in the last row, is the
// case over memory alone, where the smallest size decides.
struct VictimCase {
    const char* what;
    std::vector<PoolFacts> pools;
    std::int64_t excess;
    std::optional<std::size_t> victim;
};

// Pools as {inSets, count, cumulativeFileSize, onShow}.
TEST(PoolEviction, ChoosesTheVictimInTheOrderOfItsRules) {
    // In "fewest inSets first" the pool with inSets 1 goes although its size of 900 is the
    // largest, and in the next row inSets 0 does not save the pool on show from being skipped.
    const std::vector<VictimCase> cases = {
        {"empty cache", {}, 20, std::nullopt},
        {"only the set on show's pool", {{1, 5, 10, true}}, 20, std::nullopt},
        {"fewest inSets first", {{2, 25, 1, false}, {1, 1, 900, false}, {3, 50, 1, false}}, 20, 1},
        {"the set on show's pool is skipped", {{0, 25, 1, true}, {2, 1, 9, false}}, 20, 1},
        // E = 20: 25 then 10; the 25 stays unless the 10 is smaller in bytes.
        {"25 then a larger 10", {{1, 25, 100, false}, {1, 10, 200, false}}, 20, 0},
        {"25 then a smaller 10", {{1, 25, 100, false}, {1, 10, 50, false}}, 20, 1},
        // 10 then 25: the 25 makes room alone and replaces the 10 whatever the sizes.
        {"10 then a larger 25", {{1, 10, 100, false}, {1, 25, 200, false}}, 20, 1},
        {"10 then a smaller 25", {{1, 10, 100, false}, {1, 25, 50, false}}, 20, 1},
        {"two that make room: the smaller", {{1, 30, 100, false}, {1, 25, 50, false}}, 20, 1},
        {"equal sizes keep the earlier", {{1, 30, 100, false}, {1, 25, 100, false}}, 20, 0},
        {"over memory alone: smallest size", {{1, 3, 300, false}, {1, 0, 100, false}, {1, 9, 200, false}}, -5, 1},
    };
    // The row's label is streamed so a failure names its case.
    for (const auto& c : cases) EXPECT_EQ(ChooseVictim(c.pools, c.excess), c.victim) << c.what;
}

// Elements that carry only what links touch.
struct FakeSprite {
    std::string name;
    std::string EntityName() const { return name; }
};
struct FakeElement {
    std::shared_ptr<FakeSprite> sprite;
    std::shared_ptr<FakeElement> childElement;
    int isChild = 0;
};

class PoolLinks : public ::testing::Test {
protected:
    // The four named elements are kept in byName as well, in order, for reading back; the fifth
    // has no sprite, so links must pass over it.
    PoolLinks() {
        for (const char* name : {"a.jpg", "b.jpg", "c.jpg", "d.jpg"}) {
            auto element = std::make_shared<FakeElement>();
            element->sprite = std::make_shared<FakeSprite>(FakeSprite{name});
            elements.AddLast(element);
            byName.push_back(element);
        }
        elements.AddLast(std::make_shared<FakeElement>());  // an element without sprite
    }
    // Child links are shared pointers, so they are cleared here in case a loop of them would keep
    // the elements alive.
    ~PoolLinks() override {
        for (auto& element : byName) element->childElement = nullptr;
    }

    // Each call loads a fresh list from the text's bytes and applies it to the same elements, so
    // the tests start from no links.
    void Apply(const std::string& text) {
        korvelle::TPictureLinkList links;
        links.LoadLinksBytes(std::vector<std::uint8_t>(text.begin(), text.end()));
        korvelle::ApplyLinks(elements, links);
    }
    // The children as "parent>child" and the child marks as a string of 0 and 1.
    std::string Children() const {
        std::string out;
        for (const auto& element : byName)
            if (element->childElement) out += element->sprite->name + ">" + element->childElement->sprite->name + " ";
        return out;
    }
    std::string Marks() const {
        std::string out;
        for (const auto& element : byName) out += element->isChild ? '1' : '0';
        return out;
    }

    platform::TList<FakeElement> elements;
    std::vector<std::shared_ptr<FakeElement>> byName;  // a, b, c, d
};

TEST_F(PoolLinks, APairMakesTheChildAndOnlyExactNamesMatch) {
    // Lines pair up as a/b, c/D, c/x and x/c: only a/b names two elements exactly, since D.jpg
    // differs in case and x.jpg is none, giving marks "0100".
    Apply("a.jpg\nb.jpg\nc.jpg\nD.jpg\nc.jpg\nx.jpg\nx.jpg\nc.jpg\n");
    EXPECT_EQ(Children(), "a.jpg>b.jpg ");
    EXPECT_EQ(Marks(), "0100");
}

TEST_F(PoolLinks, ANameTwiceInThePoolStandsForTheFirstElementOfIt) {
    // A second "a.jpg", added after the element without a sprite, tests which of two same-named
    // elements a link picks.
    auto second = std::make_shared<FakeElement>();
    second->sprite = std::make_shared<FakeSprite>(FakeSprite{"a.jpg"});
    elements.AddLast(second);
    // Both uses of a.jpg resolve to byName[0], so it becomes parent and child at once, while the
    // later a.jpg stays untouched.
    Apply("a.jpg\nb.jpg\nc.jpg\na.jpg\n");  // a>b, c>a
    EXPECT_EQ(Children(), "a.jpg>b.jpg c.jpg>a.jpg ");
    EXPECT_EQ(byName[2]->childElement, byName[0]);
    EXPECT_EQ(Marks(), "1100");
    EXPECT_EQ(second->childElement, nullptr);
    EXPECT_EQ(second->isChild, 0);
}

TEST_F(PoolLinks, IncompleteAndSelfLinksAreIgnored) {
    // No pair here names two different pictures, so neither a child nor a mark is made.
    Apply("a.jpg\na.jpg\n\nb.jpg\nc.jpg\n");  // a/a, then ""/b, then c/""
    EXPECT_EQ(Children(), "");
    EXPECT_EQ(Marks(), "0000");
}

TEST_F(PoolLinks, AParentNamedTwiceKeepsTheLastChildAndBothStayMarked) {
    // The second pair overwrites a's child with c, but b's mark is not taken back: marks "0110".
    Apply("a.jpg\nb.jpg\na.jpg\nc.jpg\n");
    EXPECT_EQ(Children(), "a.jpg>c.jpg ");
    EXPECT_EQ(Marks(), "0110");
}

TEST_F(PoolLinks, ChainsAreKeptAndTheLinkClosingACycleIsRefused) {
    // c>a and a>b are kept; b>a would close a>b>a and b>c would close c>a>b>c, so both are
    // refused.
    Apply("c.jpg\na.jpg\na.jpg\nb.jpg\nb.jpg\na.jpg\nb.jpg\nc.jpg\n");  // c>a, a>b, b>a, b>c
    EXPECT_EQ(Children(), "a.jpg>b.jpg c.jpg>a.jpg ");
    EXPECT_EQ(Marks(), "1100");
    // Every chain ends.
    for (const auto& element : byName) {
        int steps = 0;
        // With four named elements a chain that ends has at most four steps, so reaching ten can
        // only mean a loop.
        for (auto at = element; at && steps < 10; at = at->childElement) ++steps;
        EXPECT_LT(steps, 10) << element->sprite->name;
    }
}

}  // namespace
