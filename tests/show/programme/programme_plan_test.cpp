/*
 * These tests check three planning helpers on plain inputs, with no display or files involved.
 * DealGeneratedSets splits a list of picture paths into sets that are bounded by a shape's least
 * and most sizes. SetAfter picks the next set to show from a list. LayoutMenuGrid and
 * MenuGridColumns place menu entries in columns. Each test builds its inputs in place and compares
 * the helper's whole result against the expected sizes, prefixes, sets or positions.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "show/programme/programme_plan.h"
#include "show/base/shape_tables.h"

namespace {

using korvelle::DealGeneratedSets;

// Builds the names "p0.jpg" up to "p{count-1}.jpg" in order, so every set's contents can be
// compared by name; a count of zero gives an empty list.
std::vector<std::string> Paths(int count) {
    std::vector<std::string> paths;
    for (int i = 0; i < count; ++i) paths.push_back("p" + std::to_string(i) + ".jpg");
    return paths;
}

// Holds the number of pictures to deal, an index into the shape tables, and the size and prefix of
// each expected set in order.
struct DealCase {
    int pictures;
    int shape;
    std::vector<std::size_t> sizes;
    std::vector<std::string> prefixes;
};

TEST(GeneratedSets, AreDealtByTheShapesLeastAndMost) {
    const auto tables = korvelle::BuildShapeTables();
    // These asserts pin the table values the cases below depend on, so a changed table fails here
    // instead of as a puzzling size mismatch.
    ASSERT_EQ(tables.ShapeMin[5], 3);
    ASSERT_EQ(tables.ShapeMax[5], 25);
    ASSERT_EQ(tables.ShapeMin[2], 9);
    ASSERT_EQ(tables.ShapeMax[2], 45);
    ASSERT_EQ(tables.ShapeMax[0], 0);
    const std::string full = korvelle::kFullSetPrefix, last = korvelle::kLastSetPrefix;
    // Shape 5 allows 3 to 25 pictures and shape 2 allows 9 to 45. With 28 pictures and shape 5 the
    // result is a full set of 25 plus a last set of 3. With 26 pictures the leftover 1 is under
    // the least, so it is dropped and the single set keeps the full prefix. With 90 pictures and
    // shape 2 the second set of 45 is still marked last. With 2 pictures, below the least, there
    // are no sets. Shape 0 has a most of 0, so every picture goes into one last set, and even 0
    // pictures give one empty set.
    const std::vector<DealCase> cases = {
        {26, 5, {25}, {full}},
        {28, 5, {25, 3}, {full, last}},
        {100, 2, {45, 45, 10}, {full, full, last}},
        {90, 2, {45, 45}, {full, last}},
        {2, 5, {}, {}},
        {7, 0, {7}, {last}},
        {0, 0, {0}, {last}},
    };
    for (const auto& c : cases) {
        // The empty callback means nothing ever asks to stop.
        const auto sets = DealGeneratedSets(Paths(c.pictures), tables.ShapeMin[c.shape], tables.ShapeMax[c.shape], {});
        std::vector<std::size_t> sizes;
        std::vector<std::string> prefixes;
        for (const auto& set : sets) sizes.push_back(set.paths.size()), prefixes.push_back(set.prefix);
        EXPECT_EQ(sizes, c.sizes) << c.pictures << " pictures, shape " << c.shape;
        EXPECT_EQ(prefixes, c.prefixes) << c.pictures << " pictures, shape " << c.shape;
    }
}

TEST(GeneratedSets, KeepTheirOrderAndStopWithThePictureThatSawTheStop) {
    int asked = 0;
    // The callback is asked once per picture and returns true on its fifth call. The sets hold 2
    // to 3 pictures, so p0 to p2 fill the first set and p3 and p4 form the second. The picture
    // that saw the stop, p4, is still kept, and asked staying at 5 shows the callback is not
    // called again.
    const auto sets = DealGeneratedSets(Paths(10), 2, 3, [&] { return ++asked == 5; });
    ASSERT_EQ(sets.size(), 2u);
    EXPECT_EQ(sets[0].paths, (std::vector<std::string>{"p0.jpg", "p1.jpg", "p2.jpg"}));
    EXPECT_EQ(sets[1].paths, (std::vector<std::string>{"p3.jpg", "p4.jpg"}));
    EXPECT_EQ(asked, 5);
    // Stopped with one picture in the last set: too few for the shape, it is dropped.
    asked = 0;
    // Stopping on the fourth call leaves only p3 in the second set, which is under the least of 2,
    // so only the first set survives.
    EXPECT_EQ(DealGeneratedSets(Paths(10), 2, 3, [&] { return ++asked == 4; }).size(), 1u);
}

TEST(NextSet, FollowsTheListAndStartsAfterTheToolsSet) {
    // The walk compares sets by identity alone.
    struct TImageSet {};
    const auto a = std::make_shared<TImageSet>(), b = std::make_shared<TImageSet>(),
               c = std::make_shared<TImageSet>(), tools = std::make_shared<TImageSet>(),
               stranger = std::make_shared<TImageSet>();
    platform::TList<TImageSet> abc, one, none;
    for (const auto& set : {a, b, c}) abc.AddLast(set);
    one.AddLast(a);

    struct Case {
        const char* what;
        const platform::TList<TImageSet>* list;
        const TImageSet* onShow;
        bool first;
        std::shared_ptr<TImageSet> expected;
    };
    // When first is true, the list's head is returned whatever is on show. Otherwise the walk
    // returns the set after the one on show and wraps from the last back to the head. The tools
    // set on show means the second set, or the first when the list has only one. A null or unknown
    // set on show with first false gives nullptr.
    const std::vector<Case> cases = {
        {"first set asked", &abc, b.get(), true, a},
        {"first set asked, none on show", &abc, nullptr, true, a},
        {"after a set", &abc, a.get(), false, b},
        {"after the last: wrap", &abc, c.get(), false, a},
        {"alone: itself again", &one, a.get(), false, a},
        {"tools set: the second", &abc, tools.get(), false, b},
        {"tools set, one set: the first", &one, tools.get(), false, a},
        {"tools set, no sets", &none, tools.get(), false, nullptr},
        {"none on show", &abc, nullptr, false, nullptr},
        {"a set from nowhere", &abc, stranger.get(), false, nullptr},
        {"first of an empty list", &none, nullptr, true, nullptr},
    };
    for (const auto& c : cases) EXPECT_EQ(korvelle::SetAfter(*c.list, c.onShow, tools.get(), c.first), c.expected) << c.what;
}

// The first column holds 8 entries, from y 8.75 down to 8.75 - 7*2.5 = -8.75. Later columns hold 9
// entries, from 11.25 down to 11.25 - 8*2.5 = -8.75, and each column sits 2.5 further right.
// Twenty entries therefore split 8, 9, 3, and zero entries still count as one column.
TEST(MenuGrid, FillsAColumnOfEightThenColumnsOfNine) {
    const auto places = korvelle::LayoutMenuGrid(20);
    ASSERT_EQ(places.size(), 20u);
    std::vector<int> perColumn(3, 0);
    // The column index comes back from columnOffset / 2.5, and at() throws if a place falls beyond
    // the third column.
    for (const auto& place : places) ++perColumn.at(static_cast<std::size_t>(place.columnOffset / 2.5f));
    EXPECT_EQ(perColumn, (std::vector<int>{8, 9, 3}));
    EXPECT_FLOAT_EQ(places[0].y, 8.75f);
    EXPECT_FLOAT_EQ(places[7].y, -8.75f);
    EXPECT_FLOAT_EQ(places[8].y, 11.25f);
    EXPECT_FLOAT_EQ(places[8].columnOffset, 2.5f);
    EXPECT_FLOAT_EQ(places[16].y, -8.75f);
    EXPECT_FLOAT_EQ(places[19].columnOffset, 5.0f);
    EXPECT_EQ(korvelle::MenuGridColumns(20), 3);
    EXPECT_EQ(korvelle::MenuGridColumns(8), 1);
    EXPECT_EQ(korvelle::MenuGridColumns(9), 2);
    EXPECT_EQ(korvelle::MenuGridColumns(0), 1);
}

}  // namespace
