/*
 * Checks the value types of the collision library: planes, lines, boxes, matrices, transforms,
 * quaternions and triangle corners read from 16-bit index lists. The tests pin conventions that a
 * change could quietly flip. Products apply their right operand first. Unary minus is a full
 * inverse, while ~ only undoes turns. The quaternion cross term runs from the argument, and
 * triangle corners are read in reverse.
 */
#include <cmath>

#include "prismatek/collision/library/mesh_collider.h"
#include "prismatek/collision/library/transform.h"
#include "test_geometry.h"

namespace korvelle_test {
namespace {

using namespace prismatek::collision;

TEST(CollisionGeometry, PlaneThroughThreePointsHasUnitNormalAndSignedDistance) {
    const Plane p({0, 0, 0}, {1, 0, 0}, {0, 1, 0});
    EXPECT_EQ(p.normal, Vector(0, 0, 1));
    EXPECT_EQ(p.distance, 0);

    const Plane raised({0, 0, 2}, {4, 0, 2}, {0, 4, 2});
    EXPECT_EQ(raised.normal, Vector(0, 0, 1));
    // signedDistance is normal · point + distance, so the plane z = 2 holds distance −2 and the
    // point at z = 5 lies 3 in front of it.
    EXPECT_FLOAT_EQ(raised.signedDistance({7, -3, 5}), 3);
    // Any t, not only the segment.
    ExpectNear(raised.intersect(Line{{1, 1, 10}, {0, 0, 1}}), {1, 1, 2});
}

TEST(CollisionGeometry, TwoPlanesMeetOnAUnitLineLyingInBoth) {
    const Plane wall(Vector(1, 0, 0), -1);        // x = 1
    const Plane slope(Vector(0, 0.6f, 0.8f), -2);  // 0.6 y + 0.8 z = 2
    const Line crease = wall.intersect(slope);
    EXPECT_NEAR(crease.direction.length(), 1, 1e-6f);
    for (float t : {-3.0f, 0.0f, 5.0f}) {
        EXPECT_NEAR(wall.signedDistance(crease.at(t)), 0, 1e-5f);
        EXPECT_NEAR(slope.signedDistance(crease.at(t)), 0, 1e-5f);
    }
}

TEST(CollisionGeometry, NearestPointOfALineIsNotHeldToTheSegment) {
    const Line line{{0, 0, 0}, {2, 0, 0}};
    // Points project onto the infinite line: (5, 3, 0) lands past the end at x = 2, and (−1, 0, 4)
    // lands before the origin.
    ExpectNear(line.nearest({5, 3, 0}), {5, 0, 0});
    ExpectNear(line.nearest({-1, 0, 4}), {-1, 0, 0});
}

TEST(CollisionGeometry, BoxOfASegmentOrdersItsCorners) {
    const Box backwards(Line{{1, 2, 3}, {-4, -5, 6}});
    // The box spans the origin and origin + direction, (1, 2, 3) and (−3, −3, 9), sorted axis by
    // axis.
    EXPECT_EQ(backwards.min, Vector(-3, -3, 3));
    EXPECT_EQ(backwards.max, Vector(1, 2, 9));
    const Box point(Line{{1, 2, 3}, {0, 0, 0}});
    EXPECT_EQ(point.min, point.max);

    Box grown;
    // A default box updated with one point becomes that point, so the default adds no extent of
    // its own.
    grown.update({1, 2, 3});
    EXPECT_EQ(grown.min, Vector(1, 2, 3));
    EXPECT_EQ(grown.max, Vector(1, 2, 3));
}

TEST(CollisionGeometry, BoxesOverlapWhenTheyTouchAndTheEmptyBoxOverlapsNothing) {
    const Box unit({0, 0, 0}, {1, 1, 1});
    // Bounds are closed, so boxes sharing only the corner (1, 1, 1) overlap, while a 0.001 gap
    // keeps them apart.
    EXPECT_TRUE(unit.overlaps(Box({1, 1, 1}, {2, 2, 2})));
    EXPECT_FALSE(unit.overlaps(Box({1.001f, 0, 0}, {2, 1, 1})));
    EXPECT_FALSE(unit.overlaps(Box()));
    EXPECT_FALSE(Box().overlaps(Box()));
}

TEST(CollisionGeometry, ProductsApplyTheRightOperandFirst) {
    const Matrix a({0, 1, 0}, {-1, 0, 0}, {0, 0, 1});  // quarter turn about z
    const Matrix b({2, 0, 0}, {0, 1, 0}, {0, 0, 1});   // stretch along x
    const Vector v(1, 2, 3);
    ExpectNear((a * b) * v, a * (b * v));
    // b stretches (1, 2, 3) to (2, 2, 3). a then sends x to y and y to −x, giving (−2, 2, 3).
    ExpectNear((a * b) * v, {-2, 2, 3});

    const Transform t(a, {1, 0, 0});
    const Transform u(b, {0, 5, 0});
    ExpectNear((t * u) * v, t * (u * v));

    const Line mapped = t * Line{{1, 0, 0}, {0, 0, 2}};
    // The origin is turned and then moved: (0, 1, 0) + (1, 0, 0). The direction is only turned and
    // never translated.
    ExpectNear(mapped.origin, {1, 1, 0});
    ExpectNear(mapped.direction, {0, 0, 2});
}

TEST(CollisionGeometry, FullInverseUndoesShearAndScaleWhileTheTransposeOnlyUndoesTurns) {
    const Transform sheared(Matrix({2, 0, 0}, {1, 3, 0}, {0.5f, -1, 0.25f}), {4, -2, 7});
    const Transform turned(Matrix({0.6f, 0, -0.8f}, {0, 1, 0}, {0.8f, 0, 0.6f}), {1, 2, 3});
    const Transform doubled(Matrix({2, 0, 0}, {0, 2, 0}, {0, 0, 2}), {});
    for (const Vector& p : {Vector(1, 2, 3), Vector(-5, 0.5f, 9)}) {
        ExpectNear((-sheared) * (sheared * p), p, 1e-4f);
        ExpectNear((~turned) * (turned * p), p, 1e-5f);
        // A uniform scale by 2 is its own transpose, so ~ doubles p instead of undoing the scale.
        ExpectNear((~doubled) * p, p * 2);
    }
}

TEST(CollisionGeometry, TurnedBoxIsTheBoxAroundAllEightCorners) {
    const float c = std::cos(std::acos(-1.0f) / 4);
    const Transform turn(Matrix({c, 0, -c}, {0, 1, 0}, {c, 0, c}), {});
    const Box box = turn * Box({-1, -2, -1}, {1, 2, 1});
    // A 45° turn about y swings the ±1 corners in x and z out to ±2c, about ±1.41, while y keeps
    // ±2.
    ExpectNear(box.min, {-2 * c, -2, -2 * c});
    ExpectNear(box.max, {2 * c, 2, 2 * c});
}

TEST(CollisionGeometry, QuaternionProductRunsItsCrossTermFromTheArgument) {
    const Quat identity = rotationQuat(0, 0, 0);
    EXPECT_EQ(identity.w, 1);
    EXPECT_EQ(identity.vector, Vector(0, 0, 0));

    const Quat i{0, {1, 0, 0}};
    const Quat j{0, {0, 1, 0}};
    const Quat ij = i * j;  // the textbook product would give +k
    EXPECT_EQ(ij.w, 0);
    // The cross term is j × i, so i times j gives −k.
    EXPECT_EQ(ij.vector, Vector(0, 0, -1));

    const float half_pi = std::acos(-1.0f) / 2;
    EXPECT_NEAR(pitchQuat(half_pi).vector.x, -std::sin(half_pi / 2), 1e-6f);
    EXPECT_NEAR(yawQuat(half_pi).vector.y, std::sin(half_pi / 2), 1e-6f);
    EXPECT_NEAR(rollQuat(half_pi).vector.z, -std::sin(half_pi / 2), 1e-6f);
}

TEST(CollisionGeometry, TriangleVertexReadsCornersReversedAndUnsigned) {
    const std::uint16_t indices[] = {0, 1, 2, 3, 4, 5, 0xFFFF, 7, 8};
    // Corner k of triangle n reads slot 3n + 2 − k: triangle 1, corner 0 reads slot 5. The value
    // 0xFFFF comes back as 65535, not −1.
    EXPECT_EQ(TriangleVertex(1, 0, indices), 5);
    EXPECT_EQ(TriangleVertex(1, 2, indices), 3);
    EXPECT_EQ(TriangleVertex(2, 2, indices), 65535);
}

}  // namespace
}  // namespace korvelle_test
