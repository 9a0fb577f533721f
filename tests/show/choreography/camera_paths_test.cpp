/*
 * Tests SetPositionMode, which switches the show to a shape, and the camera paths of the tracked
 * shapes. A table builds each path for a given shape number and picture count and compares chosen
 * waypoints by place and turn. Other tests check the tuning that every switch resets and the
 * retargeting of the pictures on show. They also check how AdvanceCameraPosition flies a path: its
 * speed ramp and ceiling, the turn that follows the share of a leg covered, the single unload
 * request near the end, and the freeing of the previous path.
 */
#include <cmath>

#include "show/choreography/camera_paths.h"
#include "show/choreography/choreography_fixture.h"
#include "support/case_names.h"

namespace korvelle_test {
namespace {

// A place followed by a turn, in the order the entity getters give them; each value is compared
// within 1e-3.
struct Waypoint {
    float x, y, z, pitch, yaw, roll;
};

class CameraPathTest : public ChoreographyTest {
protected:
    // The path as built: the rig stands on waypoint 1, the list holds the rest.
    std::vector<Waypoint> Path() const {
        // Reads every entity with argument 0 on every getter, so the rig and the waypoints are
        // compared in the same way.
        auto pose = [](const TEntity& e) {
            return Waypoint{e.EntityX(0),     e.EntityY(0),   e.EntityZ(0),
                            e.EntityPitch(0), e.EntityYaw(0), e.EntityRoll(0)};
        };
        std::vector<Waypoint> path{pose(*show.scene.CameraPivot)};
        for (const auto& waypoint : show.program.CameraPositionList) path.push_back(pose(*waypoint));
        return path;
    }

    // Frames of path following until the path is flown (or a bound is reached).
    int FlyPath() {
        int frames = 0;
        // The bound keeps a path that never empties from hanging the test.
        while (!show.program.CameraPositionList.Empty() && frames < 100000) {
            AdvanceCameraPosition(show);
            ++frames;
        }
        return frames;
    }
};

void ExpectWaypoint(const Waypoint& actual, const Waypoint& expected, const std::string& where) {
    SCOPED_TRACE(where);
    EXPECT_NEAR(actual.x, expected.x, 1e-3f);
    EXPECT_NEAR(actual.y, expected.y, 1e-3f);
    EXPECT_NEAR(actual.z, expected.z, 1e-3f);
    EXPECT_NEAR(actual.pitch, expected.pitch, 1e-3f);
    EXPECT_NEAR(actual.yaw, expected.yaw, 1e-3f);
    EXPECT_NEAR(actual.roll, expected.roll, 1e-3f);
}

// mode is the shape number passed to SetPositionMode, and n is the number of pictures on show.
// count is the number of waypoints expected, including the rig's own. Only the listed waypoints
// are compared.
struct PathCase {
    const char* name;
    int mode, n;
    std::size_t count;
    std::vector<std::pair<std::size_t, Waypoint>> waypoints;  // numbered from 1
};

class PathTableTest : public CameraPathTest, public ::testing::WithParamInterface<PathCase> {};

TEST_P(PathTableTest, BuildsTheWaypointsOfTheTrackedShape) {
    const PathCase& c = GetParam();
    ShowPictures(c.n);
    show.loop.phase = 1;  // the path only
    SetPositionMode(show, c.mode);
    const auto path = Path();
    ASSERT_EQ(path.size(), c.count);
    // The table numbers waypoints from 1, so number - 1 indexes Path().
    for (const auto& [number, waypoint] : c.waypoints)
        ExpectWaypoint(path[number - 1], waypoint, "waypoint " + std::to_string(number));
}

constexpr float kP0 = 35.26439f;                // the pitch from a corner to the centre
const float kOut60 = 5.0f + 0.05f / std::sqrt(3.0f);  // k = 5, just outside the corner

// Picture counts change the paths. With no pictures the tower has 4 waypoints, while with forty it
// has 44. From waypoint 3 on, each waypoint adds -90 to the yaw, so waypoint 41 is at -90 × 39 =
// -3510 and waypoint 42 at -3600. Waypoint 43 then returns to 0.
INSTANTIATE_TEST_SUITE_P(
    Paths, PathTableTest,
    ::testing::Values(
        PathCase{
            "TowerOfNone",
            10,
            0,
            4,
            {{1, {0, 1, -5, 0, 0, 0}}, {2, {0, 5, -3, 0, 0, 0}}, {3, {0, 5, -3, 0, 0, 0}}, {4, {0, 6, -3, 0, 0, 0}}}},
        PathCase{"TowerOfForty",
                 10,
                 40,
                 44,
                 {{1, {0, -9.5f, -5, 0, 0, 0}},
                  {2, {0, -9.5f, -3.5f, 0, 0, 0}},
                  {3, {-3.5f, -9.5f, 0, 0, -90, 0}},
                  {41, {3.5f, 9.4f, 0, 0, -3510, 0}},
                  {42, {0, 78.5f, -3, 0, -3600, 0}},
                  {43, {0, 78.5f, -3, 0, 0, 0}},
                  {44, {0, 79.5f, -3, 0, 0, 0}}}},
        PathCase{"SpiralOfNinety",
                 9,
                 90,
                 5,
                 {{1, {0, -16, -14, 0, 0, 0}},
                  {2, {0, -16, -5, -15, 0, 0}},
                  {3, {0, -18, 0, -90, 0, 0}},
                  {4, {0, 16, 0, -90, -100, 0}},
                  {5, {0, 16, 0, 0, 0, 0}}}},
        PathCase{"WallOfFifty",
                 11,
                 50,
                 8,
                 {{1, {6, 7, -28, 0, 0, 0}},
                  {2, {6, 7, -7, 0, 0, 0}},
                  {3, {0, 0, -4, -15, -25, 10}},
                  {4, {13, 15, -4, 15, 25, -10}},
                  {5, {0, 15, -4, 15, -25, 10}},
                  {6, {13, 0, -4, -15, 25, -10}},
                  {7, {6, 7, -14, 0, 0, 0}},
                  {8, {6, 7, -14, 0, 0, 0}}}},
        PathCase{"WallOfOne", 11, 1, 8, {{1, {0, 1, -4, 0, 0, 0}}, {8, {0, 1, -2, 0, 0, 0}}}},
        PathCase{"WaterfallOfTwentyThree",
                 12,
                 23,
                 5,
                 {{1, {2.5f, -1.5f, -10, 0, -90, 0}},
                  {3, {5.5f, -7.22f, -8.6f, 0, 10, 0}},
                  {4, {-10, -6.72f, -8.6f, 0, 90, 0}},
                  {5, {-10, -6.72f, -8.6f, 0, 90, 0}}}},
        PathCase{"CubeCornersOfSixty",
                 16,
                 60,
                 11,
                 {{1, {17, 17, 17, kP0, 135, 0}},
                  {2, {kOut60, kOut60, kOut60, kP0, 135, 0}},
                  {3, {kOut60, -kOut60, kOut60, -kP0, 135, 0}},
                  {4, {-kOut60, -kOut60, kOut60, -kP0, 225, 0}},
                  {7, {-kOut60, -kOut60, -kOut60, -kP0, 315, 0}},
                  {9, {kOut60, kOut60, -kOut60, kP0, 405, 0}},
                  {10, {kOut60, kOut60, kOut60, 0, 585, 0}},
                  {11, {kOut60, kOut60, kOut60, 0, 585, 0}}}},
        PathCase{"CubeCornersOfTwo", 16, 2, 11, {{1, {-3, -3, -3, kP0, 135, 0}}}}),
    ByCaseName());

// What a switch to mode must leave behind: the step trigger distance, the speed ceiling,
// imagesClear, the view roll, and whether a path was built.
struct TuningCase {
    int mode;
    float trigger, maxSpeed;
    int imagesClear;
    float viewRoll;
    bool path;
};

TEST_F(CameraPathTest, EverySwitchResetsTheTuningAndSetsItsShapesOwn) {
    // Modes 100 and 42 take the same tuning as the untracked shape 1, with no path.
    const TuningCase cases[] = {{1, 0.08f, 1.0f, 0, 0, false},  {6, 0.08f, 1.0f, 0, 90, false},
                                {7, 0.08f, 1.0f, 0, 90, false}, {9, 0.3f, 0.02f, 1, 0, true},
                                {10, 0.3f, 1.0f, 1, 0, true},   {11, 0.08f, 1.0f, 0, 0, true},
                                {12, 0.08f, 0.01f, 1, 0, true}, {16, 0.08f, 1.0f, 1, 0, true},
                                {100, 0.08f, 1.0f, 0, 0, false}, {42, 0.08f, 1.0f, 0, 0, false}};
    ShowPictures(20);
    for (const TuningCase& c : cases) {
        SCOPED_TRACE(c.mode);
        // These are set to values that no switch leaves, so each field checked below shows whether
        // it was reset.
        show.choreography.viewPitch = show.choreography.viewYaw = 7;
        show.choreography.advanceMinSpeed = 3;
        show.choreography.advanceMoveSpeed = 3;
        show.choreography.cameraLastMoveSpeed = 0.25f;
        SetPositionMode(show, c.mode);
        EXPECT_EQ(show.choreography.positionMode, c.mode);
        EXPECT_EQ(show.choreography.cameraMode, c.mode);
        EXPECT_FLOAT_EQ(show.choreography.CamStepTriggerDistance, c.trigger);
        EXPECT_FLOAT_EQ(show.choreography.advanceMaxSpeed, c.maxSpeed);
        EXPECT_FLOAT_EQ(show.choreography.advanceMoveSpeed, 0.01f);
        EXPECT_FLOAT_EQ(show.choreography.advanceMinSpeed, 0.0f);
        EXPECT_EQ(show.choreography.imagesClear, c.imagesClear);
        EXPECT_EQ(show.choreography.viewPitch, 0.0f);
        EXPECT_EQ(show.choreography.viewYaw, 0.0f);
        EXPECT_EQ(show.choreography.viewRoll, c.viewRoll);
        EXPECT_EQ(!show.program.CameraPositionList.Empty(), c.path);
        EXPECT_FLOAT_EQ(show.choreography.cameraLastMoveSpeed, 0.25f);  // never reset
    }
}

// A switch restarts the set's time left from its full viewDuration and clears each picture's
// changeTime. Mode 5 puts the destinations at one distance in X and Z, which for 4 pictures is 4/π
// ≈ 1.273.
TEST_F(CameraPathTest, ASwitchRestartsTheDisplayTimeAndRetargetsEveryPictureOnShow) {
    auto on = ShowPictures(4);
    show.sets.ActiveImageSet->viewDuration = 60000;
    show.sets.ActiveImageSet->timeLeft = 12;
    for (auto& e : on) e->changeTime = 900;
    const Place rig = World(show.scene.CameraPivot);
    SetPositionMode(show, 5);
    EXPECT_EQ(show.sets.ActiveImageSet->timeLeft, 60000);
    for (auto& e : on) {
        EXPECT_EQ(e->changeTime, 0);
        EXPECT_NEAR(std::hypot(e->destination->EntityX(0), e->destination->EntityZ(0)), 4 / 3.14159265f, 1e-4f);
    }
    ExpectPlace(World(show.scene.CameraPivot), rig);  // a shape without a path leaves the rig

    show.loop.phase = 1;  // while a set leaves the pictures keep their places
    for (auto& e : on) e->changeTime = 900;
    SetPositionMode(show, 8);
    for (auto& e : on) EXPECT_EQ(e->changeTime, 900);
}

// Switching to 100 while a picture is touched first clears ActiveElement and the picture's
// isActive. It then puts every destination on the camera at (4, -2, 0).
TEST_F(CameraPathTest, LeavingBySwitchReleasesATouchedPictureFirst) {
    auto on = ShowPictures(3);
    SetPositionMode(show, 1);
    on[1]->MakeActive(nullptr);
    ASSERT_EQ(show.choreography.ActiveElement, on[1]);
    SetPositionMode(show, 100);
    EXPECT_FALSE(show.choreography.ActiveElement);
    EXPECT_EQ(on[1]->isActive, 0);
    for (auto& e : on) {
        EXPECT_EQ(e->destination->GetParent(), show.scene.Camera);
        ExpectPlace(Local(e->destination), {4, -2, 0});
    }
}

// With no set, modes 10 and 16 build the same first waypoints and count as they do with zero
// pictures.
TEST_F(CameraPathTest, NoSetOnShowCountsAsNoPictures) {
    show.sets.ActiveImageSet = nullptr;
    SetPositionMode(show, 10);
    ExpectWaypoint(Path()[0], {0, 1, -5, 0, 0, 0}, "waypoint 1");
    EXPECT_EQ(Path().size(), 4u);
    SetPositionMode(show, 16);
    ExpectWaypoint(Path()[0], {-3, -3, -3, kP0, 135, 0}, "waypoint 1");
}

TEST_F(CameraPathTest, EachLegRampsUpByATenThousandthAFrameWhateverTheFrameTime) {
    ShowPictures(50);
    show.loop.phase = 1;
    SetPositionMode(show, 11);  // the rig is 21 from waypoint 2: a target speed of 0.21
    const Place start = World(show.scene.CameraPivot);
    show.loop.tween = 0.5f;
    // The speed rises by 0.0001 each frame below the target, and each frame moves the rig by speed
    // × tween. Three frames at a tween of 0.5 therefore cover (0.0001 + 0.0002 + 0.0003) × 0.5 =
    // 0.0003 in z.
    const float ramp[] = {0.0001f, 0.0002f, 0.0003f};
    float moved = 0;
    for (float speed : ramp) {
        AdvanceCameraPosition(show);
        moved += speed * 0.5f;
        EXPECT_NEAR(show.choreography.cameraLastMoveSpeed, speed, 1e-7f);
    }
    EXPECT_NEAR(World(show.scene.CameraPivot).z - start.z, moved, 1e-5f);

    // A fall of the target speed is taken at once, within the shape's ceiling.
    show.choreography.cameraLastMoveSpeed = 50;
    const float dist = show.scene.CameraPivot->EntityDistance(show.program.CameraPositionList.First());
    AdvanceCameraPosition(show);
    // The target speed is 0.01 of the distance to the next waypoint, so a speed of 50 drops to it
    // at once. Mode 9's ceiling of 0.02 caps the speed there instead.
    EXPECT_NEAR(show.choreography.cameraLastMoveSpeed, 0.01f * dist, 1e-6f);
    SetPositionMode(show, 9);
    show.choreography.cameraLastMoveSpeed = 50;
    AdvanceCameraPosition(show);
    EXPECT_FLOAT_EQ(show.choreography.cameraLastMoveSpeed, 0.02f);
}

// cameraStepDistance holds the full length of the leg, taken on its first frame, which turns
// nothing. After that the yaw moves from its start toward waypoint 3's -25 by the share covered, 1
// - dist / leg.
TEST_F(CameraPathTest, TheRigsTurnFollowsTheShareOfTheLegCovered) {
    ShowPictures(50);
    show.loop.phase = 1;
    SetPositionMode(show, 11);
    // Flies until the front waypoint is reached and the list drops from 7 to 6; the bound keeps
    // the loop finite.
    for (int i = 0; i < 10000 && show.program.CameraPositionList.Count() == 7; ++i) AdvanceCameraPosition(show);
    ASSERT_EQ(show.program.CameraPositionList.Count(), 6u);  // waypoint 2 reached, heading for 3
    const float yawStart = show.scene.CameraPivot->EntityYaw(0);
    AdvanceCameraPosition(show);  // the leg's first frame turns nothing
    EXPECT_NEAR(show.scene.CameraPivot->EntityYaw(0), yawStart, 1e-4f);
    const float leg = show.choreography.cameraStepDistance;
    const float dist = show.scene.CameraPivot->EntityDistance(show.program.CameraPositionList.First());
    AdvanceCameraPosition(show);
    EXPECT_NEAR(show.scene.CameraPivot->EntityYaw(0), yawStart + (1 - dist / leg) * (-25 - yawStart), 1e-3f);
}

TEST_F(CameraPathTest, UnloadSetIsAskedOnceWhenOneWaypointIsLeft) {
    for (int mode : {9, 11, 12, 16, 10}) {
        SCOPED_TRACE(mode);
        show.sets.ActiveImageSet->sprites.Clear();
        ShowPictures(mode == 9 ? 24 : 8);
        show.loop.phase = 1;
        SetPositionMode(show, mode);
        // The end of the path ends the shape: with no shape left, the set starts leaving.
        // Each ending shows in the leaving mode it sets, put back after every frame.
        int unloads = 0;
        std::size_t leftWhenAsked = 0;
        for (int frames = 0; !show.program.CameraPositionList.Empty() && frames < 100000; ++frames) {
            AdvanceCameraPosition(show);
            // positionMode becoming 100 marks the unload request. It is counted, and the mode is
            // set back so the path keeps flying.
            if (show.choreography.positionMode != 100) continue;
            ++unloads;
            leftWhenAsked = show.program.CameraPositionList.Count();
            show.choreography.positionMode = mode;
        }
        EXPECT_TRUE(show.program.CameraPositionList.Empty());
        EXPECT_EQ(unloads, 1);
        // The request comes while the list still holds its last waypoint, not once it is empty.
        EXPECT_EQ(leftWhenAsked, 1u);
    }
}

TEST_F(CameraPathTest, ALegOfLengthZeroEndsAtOnceWithTheWaypointsTurn) {
    show.sets.ActiveImageSet->sprites.Clear();  // mode 9 with no pictures: waypoints 1 and 2 coincide
    SetPositionMode(show, 9);
    ASSERT_EQ(show.program.CameraPositionList.Count(), 4u);
    // The first leg has zero length, so one step removes its waypoint, records a step distance of
    // 0 and takes the waypoint's pitch of -15 outright. The yaw stays a finite number despite the
    // zero length.
    AdvanceCameraPosition(show);
    EXPECT_EQ(show.program.CameraPositionList.Count(), 3u);
    EXPECT_EQ(show.choreography.cameraStepDistance, 0.0f);
    EXPECT_NEAR(show.scene.CameraPivot->EntityPitch(0), -15.0f, 1e-4f);
    EXPECT_TRUE(std::isfinite(show.scene.CameraPivot->EntityYaw(0)));
}

// The old waypoints are held here only by weak references, so each must be gone or have lost its
// link. Switching to the same shape builds its 7 waypoints again, and mode 2 builds none.
TEST_F(CameraPathTest, ASwitchFreesTheWaypointsOfThePathBefore) {
    SetPositionMode(show, 11);
    std::vector<std::weak_ptr<TPivot>> old;
    for (const auto& waypoint : show.program.CameraPositionList) old.push_back(waypoint);
    SetPositionMode(show, 11);  // the same shape: its path again from waypoint 1
    for (auto& waypoint : old) EXPECT_FALSE(waypoint.lock() && waypoint.lock()->link);
    EXPECT_EQ(show.program.CameraPositionList.Count(), 7u);
    SetPositionMode(show, 2);
    EXPECT_TRUE(show.program.CameraPositionList.Empty());
}

}  // namespace
}  // namespace korvelle_test
