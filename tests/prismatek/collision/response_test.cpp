/*
 * Tests the flat collision interface, with one CollisionInfo per move. C_CollisionDetect checks
 * the moving ellipsoid against a box and fills a Collision record, and C_CollisionResponse answers
 * the hit with a mode. C_CollisionFinal then settles the resting position, which is read through
 * C_CollisionPosX, Y and Z. Contact results of the last call are read through the other
 * C_Collision getters. As the cases use them, mode 1 stops, 2 slides, 3 slides counting only
 * travel in x and z, and 4 slides with no travel limit.
 */
#include <memory>

#include "prismatek/collision/library/flat.h"
#include "test_geometry.h"

namespace korvelle_test {
namespace {

using namespace prismatek;
using namespace prismatek::collision;

struct InfoDeleter {
    // Lets unique_ptr release an info through the library's own delete call.
    void operator()(CollisionInfo* info) const { C_DeleteCollisionInfoObject(info); }
};
using Info = std::unique_ptr<CollisionInfo, InfoDeleter>;

Info moving(Vector from, Vector to, Vector radii = {1, 1, 1}) {
    // The create call takes the destination before the source.
    return Info(C_CreateCollisionInfoObject(&to, &from, &radii));
}

// A wall filling x from 5 to 6, tested as a box.
const Transform kAtOrigin;
bool detectWall(CollisionInfo& info, Collision& record, const Transform& where = kAtOrigin) {
    C_UpdateCollisionInfoObject(&info, 1, 5, -10, -10, 6, 10, 10);
    return C_CollisionDetect(&info, &record, &where, nullptr, 3) == 1;
}

Vector resting() { return {C_CollisionPosX(), C_CollisionPosY(), C_CollisionPosZ()}; }

TEST(CollisionResponse, AnEntityThatDidNotMoveHitsNothingAndStays) {
    Info info = moving({4.5f, 0, 0}, {4.5f, 0, 0});
    Collision record;
    EXPECT_FALSE(detectWall(*info, record));
    const Vector before = resting();
    EXPECT_EQ(C_CollisionFinal(info.get()), 0);
    EXPECT_EQ(resting(), before);
}

TEST(CollisionResponse, StopRestsJustShortOfTheContact) {
    Info info = moving({0, 0, 0}, {10, 0, 0});
    Collision record;
    ASSERT_TRUE(detectWall(*info, record));
    // A unit sphere from x = 0 touches the wall's face at x = 5 with its centre at 4, four tenths
    // of the ten-unit leg.
    EXPECT_FLOAT_EQ(C_CollisionTime(), 0.4f);
    EXPECT_EQ(C_CollisionResponse(info.get(), &record, 1), 0);
    ExpectNear({C_CollisionX(), C_CollisionY(), C_CollisionZ()}, {5, 0, 0});
    ASSERT_EQ(C_CollisionFinal(info.get()), 1);
    // The centre rests 0.001 short of 4, backed off from the contact.
    ExpectNear(resting(), {3.999f, 0, 0});
}

TEST(CollisionResponse, SlidesAlongTheWallOrStopsWhenOnlyXAndZCount) {
    const struct {
        const char* name;
        Vector to;
        int response;
        bool goes_on;
        Vector rest;
    } cases[] = {
        {"slide along", {10, 0, 10}, 2, true, {3.999f, 0, 10}},
        {"slide down", {10, -10, 0}, 2, true, {3.999f, -10, 0}},
        {"slide down, limited in x and z", {10, -10, 0}, 3, false, {3.999f, -3.999f, 0}},
        {"slide down, unlimited", {10, -10, 0}, 4, true, {3.999f, -10, 0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Info info = moving({0, 0, 0}, c.to);
        Collision record;
        ASSERT_TRUE(detectWall(*info, record));
        // For a move to (10, -10, 0), what is left along the wall points straight down. Mode 3
        // does not go on with it and rests at the hit, while modes 2 and 4 carry on to y = -10.
        EXPECT_EQ(C_CollisionResponse(info.get(), &record, c.response) == 1, c.goes_on);
        if (c.goes_on) {
            Collision next;  // the new leg runs along the wall
            EXPECT_FALSE(detectWall(*info, next));
        }
        ASSERT_EQ(C_CollisionFinal(info.get()), 1);
        ExpectNear(resting(), c.rest, 1e-4f);
    }
}

TEST(CollisionResponse, ATallEllipsoidRestsOnAFloorAtItsOwnHeight) {
    // Radii 1, 2, 1 falling onto a floor whose top lies at y = 2.
    Info info = moving({0, 8, 0}, {0, -8, 0}, {1, 2, 1});
    // Positions are kept divided by the radii: 8 over a vertical radius of 2 gives 4.
    EXPECT_EQ(info->source.y, 4);
    C_UpdateCollisionInfoObject(info.get(), 1, -10, -10, -10, 10, 0, 10);
    const Transform floor(Matrix(), {0, 2, 0});
    Collision record;
    ASSERT_EQ(C_CollisionDetect(info.get(), &record, &floor, nullptr, 3), 1);
    // The bottom starts at 6 and meets the floor top at 2 after 4 of the 16 units fallen, so the
    // time is 0.25.
    EXPECT_FLOAT_EQ(C_CollisionTime(), 0.25f);
    EXPECT_EQ(C_CollisionResponse(info.get(), &record, 1), 0);
    EXPECT_FLOAT_EQ(C_CollisionY(), 2);
    ASSERT_EQ(C_CollisionFinal(info.get()), 1);
    // The 0.001 back-off is taken in the scaled space, so a vertical radius of 2 leaves the centre
    // 0.002 above 4.
    EXPECT_NEAR(C_CollisionPosY(), 4.002f, 1e-4f);
}

TEST(CollisionResponse, TheTenthHitGivesUpAndReturnsToTheStart) {
    // A glancing hit, whose slide along the wall would go on were it not the tenth.
    Info info = moving({0, 1, 0}, {10, 1, 10});
    info->hit_count = 9;
    Collision record;
    ASSERT_TRUE(detectWall(*info, record));
    const float hit_time = record.time;
    EXPECT_EQ(C_CollisionResponse(info.get(), &record, 2), 0);
    // The centre at x = 4 at time 0.4 puts the contact on x = 5 at z = 4.
    ExpectNear({C_CollisionX(), C_CollisionY(), C_CollisionZ()}, {5, 1, 4});  // still reported
    // Nothing else changes: no push-back, no slide, no new time.
    EXPECT_EQ(info->source, Vector(0, 1, 0));
    EXPECT_EQ(info->destination, Vector(10, 1, 10));
    EXPECT_EQ(info->plane_count, 0);
    EXPECT_EQ(record.time, hit_time);
    ASSERT_EQ(C_CollisionFinal(info.get()), 1);
    EXPECT_EQ(resting(), Vector(0, 1, 0));
}

TEST(CollisionResponse, ASlideGoesNoFurtherThanTheTravelLeftAfterTheHit) {
    const struct {
        const char* name;
        int response;
        float travel, travel_xz;  // before the hit, which comes at about 0.4 of the leg
        Vector slide;             // the slid leg
    } cases[] = {
        {"slide, limited by the whole travel", 2, 2, 50, {0, -0.84867f, 0.84867f}},  // 1.2002 long
        {"slide in x and z, limited by the travel in x and z", 3, 50, 2, {0, -1.2002f, 1.2002f}},
        {"slide, within the travel", 2, 50, 50, {0, -6.001f, 6.001f}},
        {"unlimited", 4, 2, 2, {0, -6.001f, 6.001f}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Info info = moving({0, 0, 0}, {10, -10, 10});
        info->travel_left = c.travel;
        info->travel_left_xz = c.travel_xz;
        Collision record;
        ASSERT_TRUE(detectWall(*info, record));
        ASSERT_EQ(C_CollisionResponse(info.get(), &record, c.response), 1);
        // With the hit at about time 0.3999, a travel of 2 leaves 2 x 0.6001 = 1.2002. The first
        // case's slide is cut to that length, 0.84867 on each axis. The second case cuts only the
        // x and z part, a z of 1.2002. An unlimited slide runs from z = 3.999 to 10, so it is
        // 6.001 long on that axis.
        const float kept = 1 - record.time;  // the hit shortens both travels by its time
        EXPECT_NEAR(info->travel_left, c.travel * kept, 1e-4f);
        EXPECT_NEAR(info->travel_left_xz, c.travel_xz * kept, 1e-4f);
        ExpectNear(info->source, {3.999f, -3.999f, 3.999f}, 1e-4f);
        ExpectNear(info->move_line.direction, c.slide, 1e-3f);
        ExpectNear(info->destination, info->source + c.slide, 1e-3f);
    }
}

TEST(CollisionResponse, ASlideAgainstTheFirstMotionStops) {
    const struct {
        const char* name;
        Vector first_direction;
        int result;
    } cases[] = {
        {"along it", {0, 0, 1}, 1},
        {"square to it", {1, 0, 0}, 0},
        {"against it", {1, 0, -1}, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Info info = moving({0, 0, 0}, {10, 0, 10});  // slides along the wall towards +z
        info->first_direction = c.first_direction;
        Collision record;
        ASSERT_TRUE(detectWall(*info, record));
        // The slide points along +z, so its dot product with the first direction is positive, zero
        // or negative case by case. Only the positive case goes on, and a stop sets the
        // destination to the source.
        EXPECT_EQ(C_CollisionResponse(info.get(), &record, 2), c.result);
        if (c.result == 0) {
            EXPECT_EQ(info->destination, info->source);
        }
    }
}

TEST(CollisionResponse, ALegStartingWithinThePushOutDoesNotMoveBack) {
    for (const int response : {1, 2}) {
        SCOPED_TRACE(response);
        // The sphere starts 0.0005 from the wall, inside the 0.001 margin of the contact plane.
        Info info = moving({3.9995f, 0, 0}, {10, 0, 10});
        const float travel = info->travel_left, travel_xz = info->travel_left_xz;
        Collision record;
        ASSERT_TRUE(detectWall(*info, record));
        C_CollisionResponse(info.get(), &record, response);
        // A start within the 0.001 margin puts the hit behind the start, at a negative time. The
        // response then neither backs the source off nor shortens either travel.
        EXPECT_LT(record.time, 0);
        EXPECT_EQ(info->source, Vector(3.9995f, 0, 0));
        EXPECT_EQ(info->travel_left, travel);
        EXPECT_EQ(info->travel_left_xz, travel_xz);
        ASSERT_EQ(C_CollisionFinal(info.get()), 1);
        if (response == 1) {
            EXPECT_EQ(resting(), Vector(3.9995f, 0, 0));
        }
    }
}

TEST(CollisionResponse, ASecondWallEitherReplacesTheFirstOrMakesACrease) {
    const struct {
        const char* name;
        Vector second_normal;
        float held_distance;
        int result;
        int planes_after;
    } cases[] = {
        {"meeting at more than a right angle", {-0.6f, 0, -0.8f}, 5, 1, 1},
        {"meeting at less than a right angle", {0.6f, 0, -0.8f}, 5, 1, 2},
        {"facing each other, closer than the sphere", {0.9999999f, 0, -0.0004f}, 3.9f, 0, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Sliding along a held wall (normal -x) when the second wall is met halfway.
        Info info = moving({4, 0, 0}, {4, 0, 10});
        // The held wall is preloaded here. The record below gets its time and normal by hand,
        // without a detect call.
        info->plane_count = 1;
        info->planes[0] = Plane({-1, 0, 0}, c.held_distance);
        Collision record;
        record.time = 0.5f;
        record.normal = c.second_normal;
        // The second normal's dot product with the held one is 0.6 in the first case and -0.6 in
        // the second. Only the second keeps both planes and places the destination on their
        // crease. The near-opposite pair, closer than the sphere, stops with one plane.
        EXPECT_EQ(C_CollisionResponse(info.get(), &record, 2), c.result);
        EXPECT_EQ(info->plane_count, c.planes_after);
        if (c.planes_after == 2) {
            // The crease: on both planes.
            EXPECT_NEAR(info->planes[0].signedDistance(info->destination), 0, 1e-4f);
            EXPECT_NEAR(info->planes[1].signedDistance(info->destination), 0, 1e-4f);
        }
        if (c.result == 0) {
            ASSERT_EQ(C_CollisionFinal(info.get()), 1);
            EXPECT_EQ(resting(), Vector(4, 0, 0));
        }
    }
}

TEST(CollisionResponse, ARecordWithoutAHitIsNotAnswered) {
    Info info = moving({0, 0, 0}, {10, 0, 0});
    Collision record;
    // A default record carries no hit, so nothing is counted and the final call returns 0.
    EXPECT_EQ(C_CollisionResponse(info.get(), &record, 2), 0);
    EXPECT_EQ(info->hit_count, 0);
    EXPECT_EQ(C_CollisionFinal(info.get()), 0);
}

}  // namespace
}  // namespace korvelle_test
