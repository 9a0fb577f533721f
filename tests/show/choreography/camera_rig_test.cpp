/*
 * Checks how UpdateCamera moves the camera rig for each camera mode: how the look eases toward a
 * touched picture, how orbits turn, and where each shape's rig settles in distance and height from
 * the central pivot. Each test sets the mode, the pictures on show and the display radius, then
 * steps frames and reads the rig pivot's place and angles. Bearing, Distance and Height read the
 * pivot's local coordinates. These equal its world ones only while the pivot has no parent.
 */
#include <cmath>

#include "show/choreography/camera_paths.h"
#include "show/choreography/camera_rig.h"
#include "show/choreography/choreography_fixture.h"

namespace korvelle_test {
namespace {

// Turns the radians from atan2 into degrees to compare with entity angles.
constexpr float kDegrees = 180.0f / 3.14159265f;

class CameraRigTest : public ChoreographyTest {
protected:
    // Each call is one frame at the loop's current tween.
    void Frames(int count) {
        for (int i = 0; i < count; ++i) UpdateCamera(show);
    }
    float Distance() const { return show.scene.CameraPivot->EntityDistance(show.scene.CentralPivot); }
    float Height() const { return show.scene.CameraPivot->EntityY(0); }
    // The rig's bearing around the centre, seen from above.
    float Bearing() const {
        // atan2(x, z) is zero when the rig lies on the positive z axis, where the orbit tests put
        // it.
        return std::atan2(show.scene.CameraPivot->EntityX(0), show.scene.CameraPivot->EntityZ(0)) * kDegrees;
    }
    // A fresh element set as ActiveElement is enough for the rig to treat a picture as held.
    void Touch() { show.choreography.ActiveElement = MakeElement("touched"); }
};

TEST_F(CameraRigTest, TheLookClosesFivePercentOfItsGapPerTweenUnit) {
    Touch();  // held 30 to the side
    show.choreography.cameraMode = 0;
    UpdateCamera(show);
    // The first frame closes 5% of the 30 gap, giving 1.5. The next frame adds 5% of the 28.5
    // left, 1.425, for 2.925.
    EXPECT_NEAR(show.scene.Camera->EntityYaw(0), 1.5f, 1e-5f);
    UpdateCamera(show);
    EXPECT_NEAR(show.scene.Camera->EntityYaw(0), 2.925f, 1e-5f);
    EXPECT_NEAR(show.scene.Camera->EntityPitch(0), 0.0f, 1e-6f);

    // A rolled view looks down at the touched picture instead, at the frame's pace.
    show.choreography.viewRoll = 90;
    // A tween of 0.5 halves the 5% share to 2.5% for each angle below.
    show.loop.tween = 0.5f;
    const float yaw = show.scene.Camera->EntityYaw(0);
    UpdateCamera(show);
    // The pitch moves 2.5% of the way to 30 and the roll 2.5% of the way to 90, while the yaw
    // gives up 2.5% of itself toward zero.
    EXPECT_NEAR(show.scene.Camera->EntityPitch(0), 30 * 0.025f, 1e-5f);
    EXPECT_NEAR(show.scene.Camera->EntityRoll(0), 90 * 0.025f, 1e-5f);
    EXPECT_NEAR(show.scene.Camera->EntityYaw(0), yaw - yaw * 0.025f, 1e-5f);
}

TEST_F(CameraRigTest, TheCircleSettlesAboveItsRingLookingDownTwiceAsSteeply) {
    show.sets.ActiveImageSet->displayRadius = 5;
    show.choreography.cameraMode = 1;
    // 3000 frames is enough for the easing to be well within the 0.05 tolerances.
    Frames(3000);
    EXPECT_NEAR(Distance(), 9.0f, 0.05f);
    EXPECT_NEAR(Height(), 1.5f, 0.05f);
    const float seen =
        std::atan2(Height(), std::hypot(show.scene.CameraPivot->EntityX(0), show.scene.CameraPivot->EntityZ(0)));
    // The pivot's pitch is compared with twice the angle at which the rig sees the centre from its
    // ring.
    EXPECT_NEAR(show.scene.CameraPivot->EntityPitch(0), 2 * seen * kDegrees, 0.05f);
}

TEST_F(CameraRigTest, OrbitsTurnOneWayButTheRotatingCubeTheOther) {
    ShowPictures(24);
    auto turn = [&](int mode) {
        // Each mode starts from the same place, 10 out on z and facing the centre, so the bearing
        // changes can be compared.
        show.scene.CameraPivot->PositionEntity(0, 0, 10, 0);
        show.scene.CameraPivot->PointEntity(show.scene.CentralPivot, 0);
        show.choreography.cameraMode = mode;
        const float before = Bearing();
        Frames(20);
        return Bearing() - before;
    };
    const float circle = turn(1);
    ASSERT_GT(std::fabs(circle), 0.05f);
    // Dividing by the circle's turn makes each check hold whichever way the circle itself turns.
    for (int mode : {2, 3, 4, 5, 6, 7, 8, 17}) EXPECT_GT(turn(mode) / circle, 0.05f) << mode;
    EXPECT_LT(turn(14) / circle, -0.05f);
}

TEST_F(CameraRigTest, TheCircleAndTheCloseCircleHoldStillWhileAPictureIsTouched) {
    show.sets.ActiveImageSet->displayRadius = 2;
    Touch();
    for (int mode : {1, 5, 2}) {
        SCOPED_TRACE(mode);
        show.scene.CameraPivot->PositionEntity(0, 0, 10, 0);
        show.scene.CameraPivot->PointEntity(show.scene.CentralPivot, 0);
        show.choreography.cameraMode = mode;
        Frames(50);
        if (mode == 2)
            EXPECT_GT(std::fabs(Bearing()), 0.1f);
        else
            EXPECT_NEAR(Bearing(), 0.0f, 1e-3f);
        EXPECT_LT(Distance(), 9.0f);  // still easing in
    }
}

TEST_F(CameraRigTest, EachShapeEasesToItsHeightAndDistance) {
    struct Case {
        int mode;
        int n;
        float radius;
        float distance;
        float height;  // NAN: not eased
    };
    // A height of NAN skips the height check, as shown at the isnan test below.
    const Case cases[] = {{2, 9, 3, 5, 0},     {3, 9, 3, 5, -2},  {8, 9, 3, 5, 0},
                          {6, 9, 3, 5, NAN},   {14, 24, 0, 2 * 3.4641016f, 0},
                          {17, 18, 0, 6, 0},   {4, 0, 0, 3, NAN}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mode);
        show.sets.ActiveImageSet->sprites.Clear();
        ShowPictures(c.n);
        show.sets.ActiveImageSet->displayRadius = c.radius;
        show.scene.CameraPivot->PositionEntity(0, 3, 10, 0);
        show.choreography.cameraMode = c.mode;
        Frames(2000);
        EXPECT_NEAR(Distance(), c.distance, 0.02f);
        if (!std::isnan(c.height)) {
            EXPECT_NEAR(Height(), c.height, 0.02f);
        }
    }
    // Randomized flats ride a quarter of their x high.
    EXPECT_NEAR(Height(), show.scene.CameraPivot->EntityX(0) / 4, 0.1f);
}

TEST_F(CameraRigTest, TheCornerCubesSitOnTheirCornerKTimesOut) {
    ShowPictures(12);  // k = ceil(sqrt(4)) = 2
    show.choreography.cameraMode = 13;
    UpdateCamera(show);
    ExpectPlace(World(show.scene.CameraPivot), {4, 4, -4});
    show.choreography.cameraMode = 15;
    UpdateCamera(show);
    ExpectPlace(World(show.scene.CameraPivot), {-4, -4, 4});
    // Facing the centre: it lies along the rig's own z axis.
    prismatek::TEntity::TFormPoint(0, 0, 0, show.scene.CentralPivot, show.scene.CameraPivot);
    EXPECT_NEAR(prismatek::TEntity::TFormedX(), 0.0f, 1e-4f);
    EXPECT_NEAR(prismatek::TEntity::TFormedY(), 0.0f, 1e-4f);
    // A positive z means the centre lies ahead of the rig rather than behind it.
    EXPECT_GT(prismatek::TEntity::TFormedZ(), 0.0f);

    show.sets.ActiveImageSet->sprites.Clear();
    ShowPictures(2);  // k = 0: on the centre itself
    UpdateCamera(show);
    ExpectPlace(World(show.scene.CameraPivot), {0, 0, 0});
}

TEST_F(CameraRigTest, TrackedShapesFollowTheirPathAndOtherModesRest) {
    ShowPictures(50);
    // Phase 1 together with position mode 11 puts the rig on a tracked path.
    show.loop.phase = 1;
    SetPositionMode(show, 11);
    const Place start = World(show.scene.CameraPivot);
    Frames(10);
    EXPECT_GT(World(show.scene.CameraPivot).z, start.z);  // toward waypoint 2
    show.program.CameraPositionList.Clear();
    // With the position list emptied and an untracked mode, the rig must not move at all.
    show.choreography.cameraMode = 100;
    const Place rest = World(show.scene.CameraPivot);
    Frames(10);
    ExpectPlace(World(show.scene.CameraPivot), rest);
}

TEST_F(CameraRigTest, NoSetOnShowCountsAsNoPictures) {
    show.sets.ActiveImageSet = nullptr;
    for (int mode : {1, 2, 4, 6, 13, 14, 17}) {
        show.choreography.cameraMode = mode;
        Frames(5);
        // Each mode must still give the rig a finite world place when the active set is null.
        EXPECT_TRUE(std::isfinite(show.scene.CameraPivot->EntityX(1))) << mode;
    }
}

}  // namespace
}  // namespace korvelle_test
