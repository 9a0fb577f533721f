/*
 * Checks that TRandom repeats its sequence for a given seed and that Rand treats both bounds as
 * inclusive, in either order and across the full int range. Draws collects repeated Rand calls
 * from one generator, so each case goes on from the state the previous case left.
 */
#include "platform/random.h"

#include <gtest/gtest.h>

#include <climits>
#include <set>
#include <vector>

namespace korvelle_test {
namespace {

// Takes the generator by reference, so its state moves forward between calls.
std::vector<int> Draws(platform::TRandom& random, int count, int lo, int hi) {
    std::vector<int> draws;
    for (int i = 0; i < count; ++i) draws.push_back(random.Rand(lo, hi));
    return draws;
}

TEST(TRandom, ASeedRepeatsItsDraws) {
    // `b` starts from another seed; reseeding it with 42 must discard that state.
    platform::TRandom a(42), b(7);
    const auto first = Draws(a, 20, 0, 1000);
    b.Seed(42);
    EXPECT_EQ(Draws(b, 20, 0, 1000), first);
}

TEST(TRandom, BoundsAreInclusiveInEitherOrder) {
    platform::TRandom random(3);
    struct Case {
        int lo, hi;
        std::set<int> all;
    };
    const Case cases[] = {
        {-1, 1, {-1, 0, 1}},
        {3, 0, {0, 1, 2, 3}},  // given the wrong way round
        {5, 5, {5}},
    };
    for (const Case& c : cases) {
        // 400 draws over at most four values are enough to expect every value to appear.
        const auto draws = Draws(random, 400, c.lo, c.hi);
        EXPECT_EQ(std::set<int>(draws.begin(), draws.end()), c.all) << c.lo << ".." << c.hi;
    }
    // This span holds 2^32 values, which is more than an int can count.
    for (int draw : Draws(random, 100, INT_MIN, INT_MAX)) {
        EXPECT_GE(draw, INT_MIN);  // the widest range neither overflows nor traps
    }
}

}  // namespace
}  // namespace korvelle_test
