/*
 * Checks how collision queries are prepared and routed. A CollisionInfo built from a destination,
 * a start and ellipsoid radii squashes y so the mover becomes a sphere, and hitTest tests the
 * target as a sphere, a mesh or a box depending on the method number. The dispatch tests fill only
 * the target radius and box through target() and leave every other field at its default. The last
 * test does the same work through the flat C handle functions, whose results are read back from
 * the C_Collision getters rather than from the record handle.
 */
#include <cmath>

#include "prismatek/collision/library/flat.h"
#include "test_geometry.h"

namespace korvelle_test {
namespace {

using namespace prismatek;
using namespace prismatek::collision;

TEST(CollisionInfoRecord, ScalesYSoTheEllipsoidBecomesASphere) {
    const struct {
        const char* name;
        Vector radii;
        float y_scale;
        float source_y;
    } cases[] = {
        {"equal radii", {1, 1, 1}, 1, 4},
        {"twice as tall", {1, 2, 1}, 0.5f, 2},
        {"no height", {1, 0, 1}, 1, 4},
        {"no width", {0, 1, 0}, 1, 4},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The expectations read the first point as the destination and the second as the start.
        // The source is the start with y multiplied by y_scale, so the tall case gives 4 × 0.5 =
        // 2.
        const CollisionInfo info({3, 8, 4}, {0, 4, 0}, c.radii);
        // y_scale is radii.x over radii.y, so {1, 2, 1} gives 0.5. A zero height or a zero width
        // falls back to 1.
        EXPECT_EQ(info.y_scale, c.y_scale);
        EXPECT_EQ(info.inverse_y_scale, 1 / c.y_scale);
        EXPECT_EQ(info.source.y, c.source_y);
        EXPECT_EQ(info.start_position, Vector(0, 4, 0));
        EXPECT_EQ(info.y_scale_transform.matrix.y_axis, Vector(0, c.y_scale, 0));
        EXPECT_EQ(info.radius, c.radii.x);
        // The move runs from the scaled source to the scaled destination: equal radii give (3, 8 −
        // 4, 4), and the tall case gives (3, 4 − 2, 4).
        ExpectNear(info.move_line.direction, {3, 8 * c.y_scale - c.source_y, 4});
        // Only x and z count here, so the travel is √(3² + 4²) = 5 whatever the y scale.
        EXPECT_FLOAT_EQ(info.travel_left_xz, 5);
        EXPECT_EQ(info.target_radius, 1);
        EXPECT_EQ(info.target_box_min, Vector(1, 1, 1));
        EXPECT_EQ(info.target_box_max, Vector(1, 1, 1));
    }
}

// A target turned a quarter about y (its x axis along world -z) and scaled by 3.
const Transform kTurnedAndScaled(Matrix({0, 0, -3}, {0, 3, 0}, {3, 0, 0}), {10, 0, 0});

CollisionInfo target(float radius, const Vector& box_min, const Vector& box_max) {
    CollisionInfo info;
    info.target_radius = radius;
    info.target_box_min = box_min;
    info.target_box_max = box_max;
    return info;
}

TEST(TargetDispatch, ASphereIsNeitherTurnedNorScaled) {
    const CollisionInfo info = target(1, {}, {});
    Collision record;
    // Method 1 places a sphere of radius 1 at the translation and ignores both the turn and the
    // factor 3. The line from z = −10 meets it at z = −1, at time 9 / 20.
    EXPECT_TRUE(hitTest({{10, 0, -10}, {0, 0, 20}}, 0, kTurnedAndScaled, nullptr, 1, &record, info));
    EXPECT_FLOAT_EQ(record.time, 0.45f);
    ExpectNear(record.normal, {0, 0, -1});
}

TEST(TargetDispatch, ABoxTurnsAndMovesWithItsTargetButKeepsItsSize) {
    // Long along its own x, so long along world z once turned.
    const CollisionInfo info = target(1, {-4, -1, -1}, {4, 1, 1});
    Collision record;
    // Method 3 turns the box's ±4 x extent onto world z around x = 10 without scaling it, so the
    // line covers 6 of its 20 units before it hits.
    EXPECT_TRUE(hitTest({{10, 0, -10}, {0, 0, 20}}, 0, kTurnedAndScaled, nullptr, 3, &record, info));
    EXPECT_FLOAT_EQ(record.time, 0.3f);  // the end of the turned box at z = -4
    ExpectNear(record.normal, {0, 0, -1});  // its +x face, turned to world axes

    Collision side;
    EXPECT_TRUE(hitTest({{0, 0, 3}, {20, 0, 0}}, 0, kTurnedAndScaled, nullptr, 3, &side, info));
    EXPECT_FLOAT_EQ(side.time, 0.45f);  // unscaled: its side stands at x = 9
    ExpectNear(side.normal, {-1, 0, 0});
}

TEST(TargetDispatch, OnlyKnownMethodsWithWhatTheyNeedEverHit) {
    Soup soup;
    soup.add({-1, -1, 0}, {1, -1, 0}, {0, 1, 0});
    const MeshCollider tree = soup.build();
    const CollisionInfo info = target(1, {-1, -1, -1}, {1, 1, 1});
    const Line line{{0, 0, 5}, {0, 0, -10}};
    const struct {
        int method;
        const MeshCollider* tree;
        bool hit;
    } cases[] = {{0, &tree, false}, {1, nullptr, true}, {2, nullptr, false}, {2, &tree, true}, {3, nullptr, true},
                 {4, &tree, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.method);
        Collision record;
        // Methods 1 and 3 hit without a tree. Method 2 hits only with one, and methods 0 and 4
        // never hit even when a tree is given. A miss leaves time at 1.
        EXPECT_EQ(hitTest(line, 0, Transform(), c.tree, c.method, &record, info), c.hit);
        if (!c.hit) {
            EXPECT_EQ(record.time, 1);
        }
    }
}

TEST(TargetDispatch, ASphereOrBoxHitNamesNoTriangleOfAnEarlierMeshHit) {
    const CollisionInfo info = target(1, {-1, -1, -1}, {1, 1, 1});
    for (int method : {1, 3}) {
        SCOPED_TRACE(method);
        Collision record;
        // The preset record stands for an earlier mesh hit at 0.9. The sphere or box is met at
        // 0.45, earlier, so it replaces that hit and clears surface and index to 0.
        record.time = 0.9f;
        record.surface = 2;
        record.index = 5;
        EXPECT_TRUE(hitTest({{0, 0, -10}, {0, 0, 20}}, 0, Transform(), nullptr, method, &record, info));
        EXPECT_EQ(record.surface, 0);
        EXPECT_EQ(record.index, 0);
    }
}

TEST(TargetDispatch, ABoxOfACollapsedTargetIsNeverHit) {
    const CollisionInfo info = target(1, {-1, -1, -1}, {1, 1, 1});
    Collision record;
    // A zero y axis collapses the target, so the box method gives up and leaves the record as it
    // was.
    const Transform flattened(Matrix({1, 0, 0}, {0, 0, 0}, {0, 0, 1}), {});
    EXPECT_FALSE(hitTest({{0, 0, -10}, {0, 0, 20}}, 0, flattened, nullptr, 3, &record, info));
    EXPECT_EQ(record.time, 1);
    EXPECT_EQ(record.normal, Vector());
}

TEST(FlatPick, RecordsTheTouchingPointAndKeepsItThroughAMiss) {
    Vector* zero = C_CreateVecObject(0, 0, 0);
    Vector* x_axis = C_CreateVecObject(1, 0, 0);
    Vector* y_axis = C_CreateVecObject(0, 1, 0);
    Vector* z_axis = C_CreateVecObject(0, 0, 1);
    CollisionInfo* info = C_CreateCollisionInfoObject(zero, zero, zero);
    // These numbers give target radius 1 and a box from (−1, −1, −1) to (1, 1, 1), as the later
    // expectations confirm.
    C_UpdateCollisionInfoObject(info, 1, -1, -1, -1, 1, 1, 1);
    Matrix* axes = C_CreateMatrixObject(x_axis, y_axis, z_axis);
    Transform* tform = C_CreateTFormObject(axes, zero);
    // Passes the sphere by less than the pick radius.
    Line* line = C_CreateLineObject(0.8f, 0, -10, 0, 0, 20);
    Collision* coll = C_CreateCollisionObject();
    ASSERT_EQ(C_Pick(info, line, 0.5f, coll, tform, nullptr, 1), 1);
    const Vector touch(C_CollisionX(), C_CollisionY(), C_CollisionZ());
    EXPECT_NEAR(touch.length(), 1, 1e-5f);  // on the target sphere
    const Vector normal(C_CollisionNX(), C_CollisionNY(), C_CollisionNZ());
    // The recorded point is the moving sphere's centre at the hit time, stepped back along the
    // normal by the pick radius. That puts it on the target's surface.
    ExpectNear(touch, Vector(0.8f, 0, -10 + 20 * C_CollisionTime()) - normal * 0.5f);
    EXPECT_EQ(C_CollisionSurface(), 0);
    EXPECT_EQ(C_CollisionTriangle(), 0);
    C_DeleteCollisionObject(coll);

    // The results are read after the record is deleted, so they do not live in it.
    const float time = C_CollisionTime();
    coll = C_CreateCollisionObject();
    C_UpdateLineObject(line, 5, 0, -10, 0, 0, 20);
    // At x = 5 the line stays more than 1.5 from the centre. The miss returns 0 and keeps the
    // previous results.
    EXPECT_EQ(C_Pick(info, line, 0.5f, coll, tform, nullptr, 1), 0);
    EXPECT_EQ(C_CollisionTime(), time);
    EXPECT_EQ(C_CollisionX(), touch.x);

    // A box hit at a quarter of the line.
    C_UpdateLineObject(line, 0, 0, -3, 0, 0, 8);
    // With radius 0 the line from z = −3 meets the face at z = −1 after 2 of its 8 units.
    EXPECT_EQ(C_Pick(info, line, 0, coll, tform, nullptr, 3), 1);
    EXPECT_EQ(C_CollisionTime(), 0.25f);
    EXPECT_EQ(C_CollisionZ(), -1);
    C_DeleteCollisionObject(coll);
    C_DeleteLineObject(line);
    C_DeleteCollisionInfoObject(info);
    C_DeleteTFormObject(tform);
    C_DeleteMatrixObject(axes);
    for (Vector* v : {zero, x_axis, y_axis, z_axis}) C_DeleteVecObject(v);
}

}  // namespace
}  // namespace korvelle_test
