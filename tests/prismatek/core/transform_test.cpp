/*
 * Pins down how pivot entities place, turn and scale themselves, alone and under parent chains,
 * and how the TForm functions convert points, vectors and normals between entity spaces and the
 * world. The final int argument of the placing calls and getters picks the space: 0 for local to
 * the parent and 1 for global. The TForm calls write into static results that TFormedX, TFormedY
 * and TFormedZ read, so each check reads them straight after the call it tests. Stored fields such
 * as pz and rx hold negated values, which the getters undo.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "prismatek/core/entity.h"
#include "prismatek/core/pivot.h"
#include "support/engine_test.h"
#include "support/geometry.h"

namespace korvelle_test {
namespace {

using Entity = std::shared_ptr<TEntity>;

class Transforms : public EngineTest {
protected:
    static Entity Pivot(const Entity& parent = nullptr) { return TPivot::CreatePivot(parent); }

    // Reads the global position, through flag 1, and compares each axis within the tolerance.
    static void ExpectGlobal(const Entity& e, float x, float y, float z, float tolerance = 1e-4f) {
        EXPECT_NEAR(e->EntityX(1), x, tolerance);
        EXPECT_NEAR(e->EntityY(1), y, tolerance);
        EXPECT_NEAR(e->EntityZ(1), z, tolerance);
    }

    // Reads the shared results of the most recent TForm call, so it must come right after that
    // call.
    static void ExpectTFormed(float x, float y, float z, float tolerance = 1e-4f) {
        EXPECT_NEAR(TEntity::TFormedX(), x, tolerance);
        EXPECT_NEAR(TEntity::TFormedY(), y, tolerance);
        EXPECT_NEAR(TEntity::TFormedZ(), z, tolerance);
    }
};

TEST_F(Transforms, MovesLandWhereTheirAxesPoint) {
    struct Case {
        const char* name;
        std::function<Entity()> build;  // answers the entity to check
        float x, y, z;
    };
    const Case cases[] = {
        {"a move follows the entity's own yaw",
         [] {
             auto e = Pivot();
             e->RotateEntity(0, 90, 0, 0);
             e->MoveEntity(0, 0, 1);
             return e;
         },
         -1, 0, 0},
        {"a translation ignores the entity's own yaw",
         [] {
             auto e = Pivot();
             e->RotateEntity(0, 90, 0, 0);
             e->TranslateEntity(0, 0, 1, 0);
             return e;
         },
         0, 0, 1},
        {"a child turns with its parent",
         [] {
             auto parent = Pivot();
             parent->PositionEntity(10, 0, 0, 0);
             parent->RotateEntity(0, 90, 0, 0);
             auto child = Pivot(parent);
             child->PositionEntity(1, 0, 0, 0);
             return child;
         },
         10, 0, 1},
        {"a global translation is a world displacement",
         [] {
             auto parent = Pivot();
             parent->RotateEntity(0, 90, 0, 0);
             auto child = Pivot(parent);
             child->TranslateEntity(1, 0, 2, 1);
             return child;
         },
         1, 0, 2},
        {"a pitched move goes down",
         [] {
             auto e = Pivot();
             e->RotateEntity(90, 0, 0, 0);
             e->MoveEntity(0, 0, 1);
             return e;
         },
         0, -1, 0},
        {"pointing at a target and moving reaches it",
         [] {
             auto target = Pivot();
             target->PositionEntity(1, 0, 0, 0);
             auto e = Pivot();
             e->PointEntity(target, 0);
             EXPECT_NEAR(e->EntityYaw(0), -90, 1e-4);
             EXPECT_NEAR(e->EntityPitch(0), 0, 1e-4);
             e->MoveEntity(0, 0, 1);
             return e;
         },
         1, 0, 0},
        {"moving a grandparent moves the grandchild at once",
         [] {
             auto grandparent = Pivot();
             auto child = Pivot(Pivot(grandparent));
             child->PositionEntity(0, 1, 0, 0);
             grandparent->TranslateEntity(2, 0, 3, 0);
             return child;
         },
         2, 1, 3},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ExpectGlobal(c.build(), c.x, c.y, c.z);
    }
}

TEST_F(Transforms, GettersUnstoreAndSnap) {
    auto e = Pivot();
    e->PositionEntity(0, 0, 7, 0);
    EXPECT_EQ(e->EntityZ(0), 7.0f);
    // A z of 7 is stored as pz -7, and element (3, 2) of the matrix holds the same value. Rows 4
    // and -1 are out of range and read as 0.
    EXPECT_EQ(e->pz, -7.0f);
    EXPECT_EQ(e->GetMatElement(3, 2), -7.0f);
    EXPECT_EQ(e->GetMatElement(4, 0), 0.0f);
    EXPECT_EQ(e->GetMatElement(-1, 0), 0.0f);

    e->RotateEntity(0, -180, 0, 0);
    EXPECT_EQ(e->EntityYaw(0), -180.0f);
    // The local getter returns the -180 exactly as set, while the global one, taken from the
    // matrix, comes back as 180.
    EXPECT_NEAR(e->EntityYaw(1), 180.0f, 1e-4);

    e->RotateEntity(0.00005f, 0, 0, 0);
    // Pitch is stored negated in rx. The global getter snaps this tiny angle to 0, while the local
    // getter returns it unchanged.
    EXPECT_EQ(e->rx, -0.00005f);
    EXPECT_EQ(e->EntityPitch(0), 0.00005f);
    EXPECT_EQ(e->EntityPitch(1), 0.0f);

    e->RotateEntity(10, 20, 30, 0);
    EXPECT_NEAR(e->EntityPitch(1), 10, 1e-3);
    EXPECT_NEAR(e->EntityYaw(1), 20, 1e-3);
    EXPECT_NEAR(e->EntityRoll(1), 30, 1e-3);
}

TEST_F(Transforms, GlobalPositionIsAWorldPositionUnderAnyParentChain) {
    auto plain = Pivot();
    plain->PositionEntity(5, 0, 0, 0);
    auto child = Pivot(plain);
    child->PositionEntity(7, 8, 9, 1);
    // Global x 7 under a parent at 5 gives local x 2, and y and z pass through unchanged.
    EXPECT_FLOAT_EQ(child->EntityX(0), 2);
    EXPECT_FLOAT_EQ(child->EntityY(0), 8);
    EXPECT_FLOAT_EQ(child->EntityZ(0), 9);

    struct Case {
        float x, y, z;
    };
    const Case targets[] = {{0, 0, 0}, {1, -2, 3}, {-40, 25, 60}};
    auto grandparent = Pivot();
    grandparent->PositionEntity(3, -1, 4, 0);
    grandparent->RotateEntity(15, 35, -20, 0);
    grandparent->ScaleEntity(2, 2, 2, 0);
    auto parent = Pivot(grandparent);
    parent->PositionEntity(1, 2, 3, 0);
    parent->RotateEntity(0, -70, 0, 0);
    parent->ScaleEntity(0.5f, 0.5f, 0.5f, 0);
    auto leaf = Pivot(parent);
    // Under a rotated chain with scales of 2 and 0.5, placing the leaf globally must read back the
    // same world point within 1e-3.
    for (const auto& t : targets) {
        leaf->PositionEntity(t.x, t.y, t.z, 1);
        ExpectGlobal(leaf, t.x, t.y, t.z, 1e-3f);
    }
}

TEST_F(Transforms, GlobalScaleAndRotationUndoTheAncestors) {
    auto top = Pivot();
    top->ScaleEntity(0.5f, 0.5f, 0.5f, 0);
    auto middle = Pivot(top);
    middle->ScaleEntity(4, 4, 4, 0);
    middle->RotateEntity(0, 30, 0, 0);
    auto e = Pivot(middle);
    e->ScaleEntity(2, 2, 2, 1);
    // The ancestors' scales multiply to 0.5 × 4 = 2, so a global scale of 2 is stored as a local
    // 1.
    EXPECT_FLOAT_EQ(e->sx, 1.0f);
    EXPECT_FLOAT_EQ(e->EntityScaleX(1), 2.0f);
    EXPECT_FLOAT_EQ(e->EntityScaleY(0), 1.0f);

    e->RotateEntity(0, 100, 0, 1);
    // A global yaw of 100 under the middle pivot's yaw of 30 leaves a local yaw of 70.
    EXPECT_NEAR(e->EntityYaw(0), 70, 1e-3);
    EXPECT_NEAR(e->EntityYaw(1), 100, 1e-3);
    e->TurnEntity(0, 5, 0, 1);  // turns add to the local angles whatever the flag
    EXPECT_NEAR(e->EntityYaw(0), 75, 1e-3);
}

TEST_F(Transforms, AZeroScaleParentNeverSpreadsInfinities) {
    auto parent = Pivot();
    parent->ScaleEntity(0, 1, 1, 0);
    auto child = Pivot(parent);
    child->PositionEntity(1, 2, 3, 1);
    child->ScaleEntity(2, 2, 2, 1);
    // The child is placed and scaled globally under a parent of zero x scale, and a point is also
    // converted into its space; every result and every matrix entry must stay finite.
    TEntity::TFormPoint(1, 2, 3, nullptr, child);
    for (float v : {child->px, child->py, child->pz, child->sx, TEntity::TFormedX(), TEntity::TFormedY()})
        EXPECT_TRUE(std::isfinite(v));
    for (const auto& row : child->mat.grid)
        for (float v : row) EXPECT_TRUE(std::isfinite(v));
}

TEST_F(Transforms, DistancesAndDeltaAngles) {
    auto e = Pivot();
    e->RotateEntity(0, 123, 0, 0);  // the entity's own turn does not enter
    auto right = Pivot();
    right->PositionEntity(1, 0, 0, 0);
    auto above = Pivot();
    above->PositionEntity(0, 1, 1, 0);
    // The directions come from the two positions, not from e's turn: +x gives yaw -90, and (0, 1,
    // 1) gives pitch -45.
    EXPECT_NEAR(e->DeltaYaw(right), -90, 1e-4);
    EXPECT_NEAR(e->DeltaPitch(above), -45, 1e-4);
    EXPECT_NEAR(e->EntityDistance(above), std::sqrt(2.0f), 1e-6);
    // From (1, 0, 0) to (0, 1, 1) the squared distance is 1 + 1 + 1 = 3 in both variants.
    EXPECT_FLOAT_EQ(right->EntityDistanceSquared(above), 3.0f);
    EXPECT_FLOAT_EQ(right->EntityDistanceSquared0(above), 3.0f);
    // A null target gives a distance of 0.
    EXPECT_EQ(e->EntityDistance(nullptr), 0.0f);
}

TEST_F(Transforms, TFormConvertsBetweenSpaces) {
    // parent at (10, 0, 0) yawed 90 degrees left, child one unit along its x: world (10, 0, 1).
    auto parent = Pivot();
    parent->PositionEntity(10, 0, 0, 0);
    parent->RotateEntity(0, 90, 0, 0);
    auto child = Pivot(parent);
    child->PositionEntity(1, 0, 0, 0);
    auto scaled = Pivot();
    scaled->ScaleEntity(2, 2, 2, 0);
    auto turned = Pivot();
    turned->RotateEntity(0, 90, 0, 0);

    struct Case {
        const char* name;
        int (*tform)(float, float, float, const Entity&, const Entity&);
        float x, y, z;
        Entity source, destination;
        float ex, ey, ez;
    };
    const Case cases[] = {
        {"world to world is unchanged", &TEntity::TFormPoint, 1, 2, 3, nullptr, nullptr, 1, 2, 3},
        {"an entity's origin is its global position", &TEntity::TFormPoint, 0, 0, 0, child, nullptr, 10, 0, 1},
        {"a world point into a child's space", &TEntity::TFormPoint, 10, 0, 2, nullptr, child, 1, 0, 0},
        {"from one entity's space into another's", &TEntity::TFormPoint, 0, 0, 0, child, parent, 1, 0, 0},
        {"a vector turns but does not move", &TEntity::TFormVector, 0, 0, 1, turned, nullptr, -1, 0, 0},
        {"a vector into a turned space", &TEntity::TFormVector, -1, 0, 0, nullptr, child, 0, 0, 1},
        {"a normal comes out unit length", &TEntity::TFormNormal, 0, 0, 3, scaled, nullptr, 0, 0, 1},
        {"a zero normal stays zero", &TEntity::TFormNormal, 0, 0, 0, scaled, nullptr, 0, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        c.tform(c.x, c.y, c.z, c.source, c.destination);
        ExpectTFormed(c.ex, c.ey, c.ez);
    }
}

// Even with uneven scales at two levels, going from b's space to the world and back must return
// each point and each vector within 1e-3.
TEST_F(Transforms, TFormRoundTripsThroughAParentChain) {
    auto a = Pivot();
    a->PositionEntity(3, 4, 5, 0);
    a->RotateEntity(20, 30, 40, 0);
    a->ScaleEntity(2, 3, 0.5f, 0);
    auto b = Pivot(a);
    b->PositionEntity(-1, 2, 0.5f, 0);
    b->RotateEntity(-50, 10, 60, 0);
    b->ScaleEntity(1.5f, 1, 2, 0);
    const Point points[] = {{0, 0, 0}, {1, -2, 3}, {10, 0, -7}};
    for (const auto& p : points) {
        TEntity::TFormPoint(p.x, p.y, p.z, b, nullptr);
        TEntity::TFormPoint(TEntity::TFormedX(), TEntity::TFormedY(), TEntity::TFormedZ(), nullptr, b);
        ExpectTFormed(p.x, p.y, p.z, 1e-3f);
        TEntity::TFormVector(p.x, p.y, p.z, b, nullptr);
        TEntity::TFormVector(TEntity::TFormedX(), TEntity::TFormedY(), TEntity::TFormedZ(), nullptr, b);
        ExpectTFormed(p.x, p.y, p.z, 1e-3f);
    }
}

}  // namespace
}  // namespace korvelle_test
