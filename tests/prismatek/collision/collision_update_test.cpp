/*
 * Checks the per-update sweep: each typed entity moves from its old position to where it was put,
 * is tested against entities of its rule's target type, and is stopped, slid or sent back
 * according to the response. Method 3 is used against boxes set with EntityBox, method 2 against
 * mesh triangles and method 1 against entity radii. The fixture builds movers and targets and
 * reads positions, old positions and world normals. Cases free their entities and clear or replace
 * their rules so that each one starts from an empty world.
 */
#include <cmath>
#include <functional>
#include <optional>
#include <string>

#include "collision_world.h"
#include "prismatek/collision/collision_update.h"

namespace korvelle_test {
namespace {

using Entity = std::shared_ptr<TEntity>;

constexpr int kMover = 1, kTarget = 2;

class CollisionUpdateTest : public CollisionWorld {
protected:
    // An entity of type kMover with the radii standing at `from`, its sweep starting there.
    static std::shared_ptr<TPivot> Mover(Corner from, float radius_x = 1, float radius_y = 1) {
        // EntityType comes after placing, so the sweep's start, the old position, is `from`.
        auto mover = Pivot(from[0], from[1], from[2]);
        mover->EntityRadius(radius_x, radius_y);
        mover->EntityType(kMover, 0);
        return mover;
    }

    // A target of type kTarget tested as its box, from (x, y, z) over (w, h, d) in its own axes.
    static std::shared_ptr<TPivot> Block(Corner at, Corner corner, Corner size, float yaw = 0, float roll = 0) {
        // The box is given in the block's own axes, so yaw and roll turn it with the entity.
        auto block = Pivot(at[0], at[1], at[2]);
        block->RotateEntity(0, yaw, roll, 0);
        block->EntityBox(corner[0], corner[1], corner[2], size[0], size[1], size[2]);
        block->EntityType(kTarget, 0);
        return block;
    }

    // The wall filling x from 5 to 6.
    static std::shared_ptr<TPivot> Wall() { return Block({0, 0, 0}, {5, -10, -10}, {1, 20, 20}); }

    // A quarter pipe of ten one-sided strips, each 8 degrees steeper than the one before.
    static std::shared_ptr<TMesh> QuarterPipe() {
        std::vector<std::array<Corner, 3>> strips;
        float x = 0, y = 0;
        for (int k = 1; k <= 10; ++k) {
            // Step k turns 8k degrees, from 8 up to 80. The first strip runs from (0, 0) to about
            // (1.981, 0.278), two units long, across z from -5 to 5.
            const float angle = 8.0f * static_cast<float>(k) * 3.14159265f / 180.0f;
            const float nx = x + 2 * std::cos(angle), ny = y + 2 * std::sin(angle);
            strips.push_back({{{x, y, -5}, {x, y, 5}, {nx, ny, -5}}});
            strips.push_back({{{nx, ny, -5}, {x, y, 5}, {nx, ny, 5}}});
            x = nx, y = ny;
        }
        auto pipe = Triangles(strips);
        pipe->EntityType(kTarget, 0);
        return pipe;
    }

    static Corner Position(const TEntity& e) { return {e.EntityX(1), e.EntityY(1), e.EntityZ(1)}; }
    static Corner OldPosition(const TEntity& e) { return {e.old_x, e.old_y, e.old_z}; }

    // TFormNormal hands its result back through the static TFormedX, TFormedY and TFormedZ, so
    // these must be read straight after the call.
    static Corner WorldNormal(const Entity& e, Corner local) {
        TEntity::TFormNormal(local[0], local[1], local[2], e, nullptr);
        return {TEntity::TFormedX(), TEntity::TFormedY(), TEntity::TFormedZ()};
    }

    static void ExpectNear(Corner actual, Corner expected, float tolerance) {
        for (int i = 0; i < 3; ++i) EXPECT_NEAR(actual[i], expected[i], tolerance) << "axis " << i;
    }
};

float Dot(Corner a, Corner b) { return a[0] * b[0] + a[1] * b[1] + a[2] * b[2]; }
Corner Plus(Corner a, Corner b, float s = 1) { return {a[0] + s * b[0], a[1] + s * b[1], a[2] + s * b[2]}; }

// ---- Responses ------------------------------------------------------------------------------------

struct Motion {
    Corner from, to;  // where the mover's sweep starts and where it is put
    Corner rest;      // where the update leaves it
};

// The scene runs before the mover exists. `impacts` is the expected CountCollisions, and
// `first_contact`, when set, is compared with the first impact's point.
struct ResponseCase {
    std::string name;
    std::function<Motion()> scene;  // makes the targets
    int method, response;
    float radius_x, radius_y;
    int impacts;
    std::optional<Corner> first_contact;
};

TEST_F(CollisionUpdateTest, ResponsesStopSlideFollowCreasesAndGiveUp) {
    // The contact plane stands this far off the touching sphere.
    constexpr float kPushOut = 0.001f;
    const std::vector<ResponseCase> cases = {
        {"a wall stops the mover short of the contact",
         [] {
             Wall();
             // A sphere of radius 1 meets the wall's face at x 5 when its centre reaches x 4, and
             // the push-out keeps it 0.001 short of that.
             return Motion{{0, 0, 0}, {10, 0, 0}, {4 - kPushOut, 0, 0}};
         },
         3, 1, 1, 1, 1, Corner{5, 0, 0}},
        {"a slope turns a fall into a slide along it",
         [] {
             auto slope = Block({0, 0, 0}, {-20, -2, -20}, {40, 2, 40}, 0, 30);
             const Corner n = WorldNormal(slope, {0, 1, 0});
             // The sphere starts 3 along the normal, which leaves it 2 clear of the face. Falling
             // 4 lowers its distance by 4 cos 30 ≈ 3.464, to about -0.464, so the rest position
             // lifts it about 1.465 along n.
             const Corner from = Plus({0, 0, 0}, n, 3), to = Plus(from, {0, -4, 0});
             // The fall's end dropped onto the slope, lifted by the radius and the push-out.
             return Motion{from, to, Plus(to, n, (1 + kPushOut) - Dot(n, to))};
         },
         3, 2, 1, 1, 1, std::nullopt},
        {"a narrow V holds the mover in its crease",
         [] {
             // Each wall faces the mouth at 60 degrees off the z axis.
             Block({0, 0, 10}, {-20, -20, 0}, {40, 40, 2}, 60);
             Block({0, 0, 10}, {-20, -20, 0}, {40, 40, 2}, -60);
             // Both faces pass through the line x 0, z 10 and meet at 60 degrees. A sphere
             // touching both therefore sits r / sin 30 = 2r in front of that line, with r = 1 +
             // kPushOut.
             return Motion{{0.3f, 0, 0}, {0.3f, 0, 20}, {0, 0, 10 - 2 * (1 + kPushOut)}};
         },
         3, 2, 1, 1, 2, std::nullopt},
        {"a crease of almost parallel walls gives up",
         [] {
             auto near_wall = Block({0, 0, 0}, {-2, -20, -10}, {2, 40, 1100});
             auto far_wall = Block({2.5f, 0, 0}, {0, -20, -10}, {2, 40, 1100}, 0.05f);
             const Corner a = WorldNormal(near_wall, {1, 0, 0}), b = WorldNormal(far_wall, {-1, 0, 0});
             // The face at x 0 and the face at x 2.5 leave the radius-1 sphere, centred at 1.25,
             // only 0.25 to spare on each side, and their normals are almost opposite.
             EXPECT_LE(Dot(a, b), -0.999999f);
             EXPECT_LT(b[2], 0) << "the far wall must close in on the near one";
             return Motion{{1.25f, 0, 0}, {-1, 0, 1000}, {1.25f, 0, 0}};
         },
         3, 2, 1, 1, 2, std::nullopt},
        {"the tenth hit sends the mover back to its start",
         [] {
             QuarterPipe();
             // A sphere of radius 0.5 driven along the pipe at y 0.6 hits it ten times, and the
             // case expects it to be left where it started.
             return Motion{{-3, 0.6f, 0}, {60, 0.6f, 0}, {-3, 0.6f, 0}};
         },
         2, 2, 0.5f, 0.5f, 10, std::nullopt},
        {"an ellipsoid rests at its own height and reports points unscaled",
         [] {
             Block({0, 0, 0}, {-50, -1, -50}, {100, 1, 100});
             // The floor's top is at y 0 and the y radius is 2, so the centre stops at y 2 after 3
             // of the 10 units of fall. By then x has gone 0.3 × 3 = 0.9, and the reported contact
             // (0.9, 0, 0) lies on the floor itself.
             return Motion{{0, 5, 0}, {3, -5, 0}, {3, 2 * (1 + kPushOut), 0}};
         },
         3, 2, 1, 2, 1, Corner{0.9f, 0, 0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const Motion motion = c.scene();
        TGlobal::Collisions(kMover, kTarget, c.method, c.response);
        auto mover = Mover(motion.from, c.radius_x, c.radius_y);
        mover->PositionEntity(motion.to[0], motion.to[1], motion.to[2], 1);
        UpdateCollisions();

        EXPECT_EQ(mover->CountCollisions(), c.impacts);
        ExpectNear(Position(*mover), motion.rest, 1e-3f);
        // After the update the old position matches the rest position exactly, so the next sweep
        // starts there.
        ExpectNear(OldPosition(*mover), Position(*mover), 0);
        if (c.first_contact)
            ExpectNear({mover->CollisionX(1), mover->CollisionY(1), mover->CollisionZ(1)}, *c.first_contact, 1e-3f);
        while (auto e = TEntity::entity_list.First()) e->FreeEntity();
        // Freeing every entity and clearing the rules keeps one case's targets and rule out of the
        // next case.
        TCollisionPair::list.Clear();
    }
}

// ---- Who moves, who is tested, what is recorded ----------------------------------------------------

TEST_F(CollisionUpdateTest, OnlyTheEntityThatMovedRecordsTheHit) {
    TGlobal::Collisions(kMover, kTarget, 1, 1);
    TGlobal::Collisions(kTarget, kMover, 1, 1);
    auto still = Mover({5, 0, 0});
    auto moving = Pivot(0, 0, 0);
    moving->EntityType(kTarget, 0);
    moving->PositionEntity(10, 0, 0, 1);
    // `still` has not moved, so only the moving target is swept. It stops 2 short of still's
    // centre at x 5, less the push-out.
    UpdateCollisions();

    EXPECT_EQ(still->CountCollisions(), 0);
    ASSERT_EQ(moving->CountCollisions(), 1);
    EXPECT_EQ(moving->CollisionEntity(1), still);
    ExpectNear(Position(*moving), {3 - 0.001f, 0, 0}, 1e-4f);
    // Each side finds the other: one in its own impacts, one in the other's.
    EXPECT_EQ(moving->EntityCollided(kMover), still);
    EXPECT_EQ(still->EntityCollided(kTarget), moving);
    EXPECT_EQ(still->EntityCollided(3), nullptr);
}

TEST_F(CollisionUpdateTest, TwoEntitiesThatHitEachOtherAreReleasedOnceFreed) {
    TGlobal::Collisions(kMover, kTarget, 1, 1);
    TGlobal::Collisions(kTarget, kMover, 1, 1);
    auto first = Mover({0, 0, 0});
    auto second = Pivot(-5, 0, 0);
    second->EntityType(kTarget, 0);
    first->PositionEntity(10, 0, 0, 1);  // stops short of the second
    second->PositionEntity(5, 0, 0, 1);  // comes up behind the first where it stopped
    UpdateCollisions();
    ASSERT_EQ(first->CollisionEntity(1), second);
    ASSERT_EQ(second->CollisionEntity(1), first);

    const std::weak_ptr<TEntity> first_left = first, second_left = second;
    first->FreeEntity();
    second->FreeEntity();
    first.reset();
    EXPECT_TRUE(first_left.expired());
    EXPECT_EQ(second->CountCollisions(), 1);
    EXPECT_EQ(second->CollisionEntity(1), nullptr) << "the entity hit has gone";
    EXPECT_EQ(second->EntityCollided(kMover), nullptr);
    second.reset();
    EXPECT_TRUE(second_left.expired());
}

TEST_F(CollisionUpdateTest, OfTargetsHitAtOnceTheOneTestedLastIsRecorded) {
    struct Case {
        const char* name;
        int second_type;  // the type of the second of two walls in the same place
    };
    for (const Case& c : {Case{"later in the type list", kTarget}, Case{"under the later rule", 3}}) {
        SCOPED_TRACE(c.name);
        TGlobal::Collisions(kMover, kTarget, 3, 1);
        // Both rules start from kMover, so the mover is tested against type 2 and then against
        // type 3. In the second pass these rules are rewritten in place rather than doubled.
        TGlobal::Collisions(kMover, 3, 3, 1);
        Wall();
        auto second = Wall();
        second->EntityType(c.second_type, 0);
        auto mover = Mover({0, 0, 0});
        mover->PositionEntity(10, 0, 0, 1);
        UpdateCollisions();
        ASSERT_EQ(mover->CountCollisions(), 1);
        // The two walls stand in the same place and are hit at the same moment, so the one tested
        // later is the one kept.
        EXPECT_EQ(mover->CollisionEntity(1), second);
        while (auto e = TEntity::entity_list.First()) e->FreeEntity();
    }
}

TEST_F(CollisionUpdateTest, HiddenEntitiesNeitherMoveNorAreHit) {
    TGlobal::Collisions(kMover, kTarget, 3, 1);
    auto wall = Wall();
    auto mover = Mover({0, 0, 0});
    mover->PositionEntity(10, 0, 0, 1);
    mover->HideEntity();
    UpdateCollisions();
    EXPECT_EQ(mover->CountCollisions(), 0);
    ExpectNear(Position(*mover), {10, 0, 0}, 0);
    ExpectNear(OldPosition(*mover), {0, 0, 0}, 0);  // the sweep waits until it is shown

    auto holder = Pivot(0, 0, 0);
    // A hidden parent hides the wall too, so the shown mover sweeps from 0 to 10 without a hit.
    wall->EntityParent(holder, 1);
    holder->HideEntity();
    mover->ShowEntity();
    UpdateCollisions();
    EXPECT_EQ(mover->CountCollisions(), 0);
    ExpectNear(Position(*mover), {10, 0, 0}, 0);

    holder->ShowEntity();
    mover->PositionEntity(0, 0, 0, 1);
    // ResetEntity at 0 makes that point the sweep's start again, so the move to 10 crosses the
    // wall, which is now shown.
    mover->ResetEntity();
    mover->PositionEntity(10, 0, 0, 1);
    UpdateCollisions();
    EXPECT_EQ(mover->CountCollisions(), 1);
}

TEST_F(CollisionUpdateTest, EntitiesOfOneTypeCollideWithEachOtherButNotThemselves) {
    TGlobal::Collisions(kMover, kMover, 1, 1);
    auto other = Mover({5, 0, 0});
    auto mover = Mover({0, 0, 0});
    // Moving away from the other sphere meets nothing, and the mover is not tested against its own
    // sphere even though both have type 1.
    mover->PositionEntity(-10, 0, 0, 1);
    UpdateCollisions();
    EXPECT_EQ(mover->CountCollisions(), 0) << "its own sphere, where it now stands, is not in its way";
    mover->PositionEntity(10, 0, 0, 1);
    UpdateCollisions();
    ASSERT_EQ(mover->CountCollisions(), 1);
    EXPECT_EQ(mover->CollisionEntity(1), other);
}

TEST_F(CollisionUpdateTest, AMeshHitNamesItsTriangleOnlyUnderThePolygonMethod) {
    auto panel = Triangles({{{{5, -5, -5}, {5, -5, 5}, {5, 5, -5}}}, {{{5, 5, -5}, {5, -5, 5}, {5, 5, 5}}}});
    panel->EntityRadius(0.5f, 0);
    panel->EntityType(kTarget, 0);
    // Method 2 reports surface 1 and triangle 1, the second triangle, which holds y 1, z 1 because
    // y + z > 0. Method 1 reports neither.
    for (int method : {2, 1}) {
        SCOPED_TRACE(method);
        TGlobal::Collisions(kMover, kTarget, method, 1);
        auto mover = Mover({-3, 1, 1});
        mover->PositionEntity(10, 1, 1, 1);
        UpdateCollisions();
        // Under method 1 the centre, moving along y 1, z 1, comes within 1.5 of the origin at x
        // -0.5. The contact lies 0.5 from the origin toward it: 0.5 × -0.5 / 1.5 = -1/6.
        ASSERT_EQ(mover->CountCollisions(), 1);
        EXPECT_EQ(mover->CollisionSurface(1), method == 2 ? panel->GetSurface(1) : nullptr);
        EXPECT_EQ(mover->CollisionTriangle(1), method == 2 ? 1 : 0);
        // The sphere of radius 0.5 about the panel's origin is met 1.5 from its centre.
        EXPECT_NEAR(mover->CollisionX(1), method == 2 ? 5 : -1 / 6.0f, 1e-3);
        mover->FreeEntity();
    }
}

TEST_F(CollisionUpdateTest, ACopySweepsFromWhereItStands) {
    TGlobal::Collisions(kMover, kTarget, 3, 1);
    Wall();
    auto holder = Pivot(20, 0, 0);
    auto original = Mover({20, 1, 0});
    original->EntityParent(holder, 1);
    auto copy = holder->CopyEntity(nullptr)->GetChild(1);
    ASSERT_NE(copy, nullptr);
    // The copy's sweep starts at its own position, (20, 1, 0), so moving it to x 21 never crosses
    // the wall at x 5 to 6.
    ExpectNear(OldPosition(*copy), {20, 1, 0}, 0);
    copy->PositionEntity(21, 1, 0, 1);
    UpdateCollisions();
    EXPECT_EQ(copy->CountCollisions(), 0) << "it never passed the wall";
    ExpectNear(Position(*copy), {21, 1, 0}, 0);
}

TEST_F(CollisionUpdateTest, RulesAndTypesOutsideTheListsAreIgnored) {
    TGlobal::Collisions(kMover, 150, 1, 1);
    TGlobal::Collisions(-1, kMover, 1, 1);
    auto mover = Mover({0, 0, 0});
    // Types 100 and -1 are refused with 0 and leave the type at kMover, and the rules naming 150
    // or -1 add no hit.
    EXPECT_EQ(mover->EntityType(100, 0), 0);
    EXPECT_EQ(mover->EntityType(-1, 0), 0);
    EXPECT_EQ(mover->GetEntityType(), kMover);
    EXPECT_EQ(mover->EntityCollided(100), nullptr);
    mover->PositionEntity(10, 0, 0, 1);
    UpdateCollisions();
    EXPECT_EQ(mover->CountCollisions(), 0);
}

TEST_F(CollisionUpdateTest, TheWorldUpdateRunsItAndClearedRulesStopIt) {
    TGlobal::Collisions(kMover, kTarget, 3, 1);
    Wall();
    auto mover = Mover({0, 0, 0});
    mover->PositionEntity(10, 0, 0, 1);
    TGlobal::UpdateWorld(1);
    EXPECT_EQ(mover->CountCollisions(), 1);

    // ClearCollisions returns 0 and empties the rule list, so the same move afterwards passes
    // through the wall.
    EXPECT_EQ(TGlobal::ClearCollisions(), 0);
    EXPECT_TRUE(TCollisionPair::list.Empty());
    mover->PositionEntity(0, 0, 0, 1);
    mover->ResetEntity();
    mover->PositionEntity(10, 0, 0, 1);
    TGlobal::UpdateWorld(1);
    EXPECT_EQ(mover->CountCollisions(), 0);
    ExpectNear(Position(*mover), {10, 0, 0}, 0);
}

}  // namespace
}  // namespace korvelle_test
