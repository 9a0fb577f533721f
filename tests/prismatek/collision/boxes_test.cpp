/*
 * Checks the axis-aligned box helpers in prismatek: building bounds from two points or from a
 * triangle, and testing a box against a box or a sphere. Bounds are six floats, minimum x, y, z
 * and then maximum x, y, z, filled through out-parameters by calls that return 0. The two wrappers
 * below turn those calls into whole arrays that the cases can compare, and the overlap tests
 * return 1 or 0.
 */
#include "prismatek/collision/boxes.h"

#include <gtest/gtest.h>

#include <array>

namespace korvelle_test {
namespace {

using Bounds = std::array<float, 6>;

// A failed return check is recorded by EXPECT_EQ, but the bounds are still returned, so the
// comparison that follows reports as well.
Bounds fromPoints(float x1, float y1, float z1, float x2, float y2, float z2) {
    Bounds b;
    EXPECT_EQ(prismatek::BoxFromPoints(x1, y1, z1, x2, y2, z2, b[0], b[1], b[2], b[3], b[4], b[5]), 0);
    return b;
}

Bounds fromTri(const std::array<float, 9>& p) {
    Bounds b;
    EXPECT_EQ(prismatek::BoxFromTri(p[0], p[1], p[2], p[3], p[4], p[5], p[6], p[7], p[8], b[0], b[1], b[2], b[3],
                                    b[4], b[5]),
              0);
    return b;
}

TEST(BoxHelpers, BoxFromPointsTakesThePointsInEitherOrder) {
    // The points (1, 5, -2) and (3, -1, 4) give a minimum of (1, -1, -2) and a maximum of (3, 5,
    // 4), whichever point comes first.
    EXPECT_EQ(fromPoints(1, 5, -2, 3, -1, 4), (Bounds{1, -1, -2, 3, 5, 4}));
    EXPECT_EQ(fromPoints(3, -1, 4, 1, 5, -2), (Bounds{1, -1, -2, 3, 5, 4}));
    EXPECT_EQ(fromPoints(2, 2, 2, 2, 2, 2), (Bounds{2, 2, 2, 2, 2, 2}));
}

TEST(BoxHelpers, BoxFromTriIsTheExactBoundsOfThePointsWhereverTheyLie) {
    EXPECT_EQ(fromTri({1, 2, 3, -4, 5, 6, 7, -8, 9}), (Bounds{-4, -8, 3, 7, 5, 9}));
    EXPECT_EQ(fromTri({7, -8, 9, 1, 2, 3, -4, 5, 6}), (Bounds{-4, -8, 3, 7, 5, 9}));
    // Far from the origin, beyond any fixed starting bound.
    EXPECT_EQ(fromTri({2e6f, 5e6f, -3e7f, 3e6f, -2e6f, -2e7f, 4e6f, 1e6f, -4e7f}),
              (Bounds{2e6f, -2e6f, -4e7f, 4e6f, 5e6f, -2e7f}));
    // Every x here is below zero, so the maximum x must come out as -2e6 rather than 0.
    EXPECT_EQ(fromTri({-2e6f, 0, 0, -3e6f, 0, 0, -4e6f, 0, 0}), (Bounds{-4e6f, 0, 0, -2e6f, 0, 0}));
}

TEST(BoxHelpers, BoxesOverlapWhenTheyShareAnythingAndNotWhenOneAxisParts) {
    const struct {
        const char* name;
        Bounds b;
        int result;
    } cases[] = {
        {"inside", {0.2f, 0.2f, 0.2f, 0.8f, 0.8f, 0.8f}, 1},
        {"sharing a face", {1, 0, 0, 2, 1, 1}, 1},
        {"sharing an edge", {1, 1, 0, 2, 2, 1}, 1},
        {"sharing a corner", {1, 1, 1, 2, 2, 2}, 1},
        {"apart in x", {1.1f, 0, 0, 2, 1, 1}, 0},
        {"apart in y", {0, -2, 0, 1, -0.1f, 1}, 0},
        {"apart in z", {0, 0, 1.1f, 1, 1, 2}, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case runs with the boxes in both orders, and touching at a face, an edge or a
        // corner counts as overlap.
        EXPECT_EQ(prismatek::BoxBoxIntersection(0, 0, 0, 1, 1, 1, c.b[0], c.b[1], c.b[2], c.b[3], c.b[4], c.b[5]),
                  c.result);
        EXPECT_EQ(prismatek::BoxBoxIntersection(c.b[0], c.b[1], c.b[2], c.b[3], c.b[4], c.b[5], 0, 0, 0, 1, 1, 1),
                  c.result);
    }
}

// Traced distances: the edge case's centre is 3 from x = 1 and 4 from y = 1, so 5 from the edge.
// The corner case's centre is 2, 2 and 1 from (1, 1, 1), so 3 from the corner.
TEST(BoxHelpers, SpheresTouchingTheBoxOverlapIt) {
    const struct {
        const char* name;
        float x, y, z, radius;
        int result;
    } cases[] = {
        {"centre inside, no radius", 0.5f, 0.5f, 0.5f, 0, 1},
        {"touching a face", 3, 0.5f, 0.5f, 2, 1},
        {"touching an edge", 4, 5, 0.5f, 5, 1},
        {"touching a corner", 3, 3, 2, 3, 1},
        {"just short of a corner", 3, 3, 2, 2.99f, 0},
        {"negative radius", 3, 0.5f, 0.5f, -2, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(prismatek::BoxSphereIntersection(0, 0, 0, 1, 1, 1, c.x, c.y, c.z, c.radius), c.result);
    }
}

}  // namespace
}  // namespace korvelle_test
