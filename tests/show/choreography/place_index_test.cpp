#include "show/choreography/place_index.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <tuple>
#include <vector>

namespace korvelle_test {
namespace {

using korvelle::CellIndex;
using korvelle::LatticeIndex;
using Point = korvelle::Place;

constexpr float kInf = std::numeric_limits<float>::infinity();
constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();

// The nearness the flats refuse by, tested the long way against every point.
bool NearAny(const std::vector<Point>& points, float x, float y, float z) {
    for (const Point& p : points)
        if (std::fabs(p.x - x) + std::fabs(p.y - y) + std::fabs(p.z - z) < 2.0f) return true;
    return false;
}

// Every lattice place of the index against the long way, and the count of free places.
void ExpectLatticeAgrees(const LatticeIndex& index, const std::vector<Point>& points, int across, int up) {
    int free = 0;
    for (int z = -across; z <= across; ++z)
        for (int y = -up; y <= up; ++y)
            for (int x = -across; x <= across; ++x) {
                const bool near = NearAny(points, 2.0f * x, 2.0f * y, 2.0f * z);
                EXPECT_EQ(index.Blocked(x, y, z), near) << "place " << 2 * x << ", " << 2 * y << ", " << 2 * z;
                if (near) continue;
                int fx = 0, fy = 0, fz = 0;  // the free places are found in this order
                index.NthFree(free++, fx, fy, fz);
                EXPECT_EQ(std::make_tuple(fx, fy, fz), std::make_tuple(x, y, z)) << "free place " << free - 1;
            }
    EXPECT_EQ(index.FreePlaces(), free);
}

TEST(LatticeIndex, BlocksThePlacesWithinTwoSummedOfEveryPointAndFreesThemAgain) {
    const std::vector<Point> points = {
        {0, 0, 0},          {0, 0, 0},           // two pictures on one place
        {2.1f, -4.2f, 0.3f},                     // a wall's place, off the lattice
        {1, 0, 0},                               // halfway: blocks both neighbours
        {3, 1, 0},          {-1.9f, 1.9f, 0},    // between places on two axes
        {4, 4, 2},          {5.99f, 0, 0},       // exactly on a place; just inside the edge
        {8, 0, 0},          {-7.5f, 0, 0},       // 2 beyond the edge: nothing; 1.5 beyond: the edge place
        {-0.0f, 2, -4},     {0, 0, 1.0e9f},      // negative zero; far off
        {kInf, 0, 0},       {kNaN, 0, 0},        // blocks nothing
        {2, 2.0f, 1.0f},    {-4, -4, -3.5f},     // the corner of the lattice
    };
    constexpr int kAcross = 3, kUp = 2;
    LatticeIndex index(kAcross, kUp);
    ExpectLatticeAgrees(index, {}, kAcross, kUp);
    std::vector<Point> added;
    for (const Point& p : points) {
        index.Add(p);
        added.push_back(p);
        ExpectLatticeAgrees(index, added, kAcross, kUp);
    }
    // Taken out again in another order, each point unblocks only what no other blocks.
    for (std::size_t i = 0; i < points.size(); i += 2) {
        index.Remove(added[0]);
        added.erase(added.begin());
        ExpectLatticeAgrees(index, added, kAcross, kUp);
        index.Remove(added.back());
        added.pop_back();
        ExpectLatticeAgrees(index, added, kAcross, kUp);
    }
    EXPECT_EQ(index.FreePlaces(), 7 * 7 * 5);
}

TEST(CellIndex, TakesACellOnlyWhileAPointStandsExactlyOnIt) {
    // Cells 2 and 3 stand on the same point; cell 0 is at the origin.
    const std::vector<Point> cells = {{0, 0, 0}, {1, 0, -3}, {0.5f, 2, 3}, {0.5f, 2, 3}};
    CellIndex index(cells, 3);  // the free ones among the first three are counted
    auto taken = [&] {
        std::vector<bool> t;
        for (int cell = 0; cell < 4; ++cell) t.push_back(index.Taken(cell));
        return t;
    };
    auto freeRanked = [&] {
        std::vector<int> f;
        for (int k = 0; k < index.FreeRanked(); ++k) f.push_back(index.NthFree(k));
        return f;
    };
    EXPECT_EQ(taken(), (std::vector<bool>{false, false, false, false}));
    EXPECT_EQ(freeRanked(), (std::vector<int>{0, 1, 2}));

    index.Add({-0.0f, 0, -0.0f});       // negative zero is zero
    index.Add({1, 0, -3.0000002f});     // a rounding away: not the cell
    index.Add({0.5f, 2, 3});
    index.Add({0.5f, 2, 3});
    index.Add({kNaN, 0, 0});
    EXPECT_EQ(taken(), (std::vector<bool>{true, false, true, true}));
    EXPECT_EQ(freeRanked(), (std::vector<int>{1}));

    index.Remove({0.5f, 2, 3});  // one of the two pictures leaves
    EXPECT_EQ(taken(), (std::vector<bool>{true, false, true, true}));
    index.Remove({0.5f, 2, 3});
    index.Remove({0, 0, 0});
    index.Remove({kNaN, 0, 0});
    EXPECT_EQ(taken(), (std::vector<bool>{false, false, false, false}));
    EXPECT_EQ(freeRanked(), (std::vector<int>{0, 1, 2}));
}

TEST(FreeSlots, FindsTheKthFreeSlotInOrderAsSlotsComeAndGo) {
    // Sizes around powers of two, where the search's steps change.
    for (int slots : {1, 2, 7, 8, 9, 100}) {
        korvelle::FreeSlots index(slots);
        std::vector<bool> free(slots, true);
        for (int round = 0; round < 3 * slots; ++round) {
            const int slot = (round * 7 + 3) % slots;
            free[slot] = round % 3 == 2;  // two taken for every one freed
            index.SetFree(slot, free[slot]);
            std::vector<int> expected, found;
            for (int s = 0; s < slots; ++s)
                if (free[s]) expected.push_back(s);
            for (int k = 0; k < index.Free(); ++k) found.push_back(index.Nth(k));
            ASSERT_EQ(found, expected) << slots << " slots, round " << round;
        }
    }
}

}  // namespace
}  // namespace korvelle_test
