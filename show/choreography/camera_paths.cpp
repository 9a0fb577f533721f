#include "show/choreography/camera_paths.h"

#include <array>
#include <cmath>

#include "show/choreography/element.h"
#include "show/choreography/formations.h"
#include "show/choreography/show_list.h"
#include "show/choreography/image_set.h"
#include "show/base/state.h"

namespace korvelle {

namespace {

using prismatek::TPivot;

void AddWaypoint(ShowState& show, float x, float y, float z, float pitch = 0, float yaw = 0, float roll = 0) {
    AddPositionToCameraList(show, x, y, z, pitch, yaw, roll);
}

// Mode 9: in front of the spiral's foot, closing in while tilting up, under its axis
// looking straight up, and up through the axis to above the top.
void BuildSpiralTrackPath(ShowState& show, float n) {
    const float h = (n / 9.0f) * 3.0f / 2.0f;
    AddWaypoint(show, 0, -h - 1, -5 - n * 0.1f);
    AddWaypoint(show, 0, -h - 1, -5, -15);
    AddWaypoint(show, 0, -h - 3, 0, -90);
    AddWaypoint(show, 0, h + 1, 0, -90, (n / 9.0f) * -10.0f);
    AddWaypoint(show, 0, h + 1, 0);
}

// Mode 10: in front of the tower's foot, then round it facing the axis, a quarter turn and
// a level per picture, and three waypoints high above.
void BuildTowerTrackPath(ShowState& show, float n) {
    static constexpr std::array<std::array<float, 2>, 4> kCorner = {{{0, -3.5f}, {-3.5f, 0}, {0, 3.5f}, {3.5f, 0}}};
    const float y0 = -(n / 4.0f) * 2.1f / 2.0f + 1.0f;
    AddWaypoint(show, 0, y0, -5);
    float i = 0, yaw = 0;
    for (int c = 0; i <= n - 1; i += 1, yaw -= 90, c = (c + 1) % 4)
        AddWaypoint(show, kCorner[c][0], y0 + ((i - c) / 4.0f) * 2.1f, kCorner[c][1], 0, yaw);
    AddWaypoint(show, 0, y0 + 4 + 2.1f * i, -3, 0, yaw);
    AddWaypoint(show, 0, y0 + 4 + 2.1f * i, -3);
    AddWaypoint(show, 0, y0 + 5 + 2.1f * i, -3);
}

// Mode 11: straight in toward the wall's middle, near its four corners tilted and rolled
// toward the middle, and out in front of the middle.
void BuildWallTrackPath(ShowState& show, float n) {
    const float s = static_cast<float>(static_cast<int>(std::sqrt(n)));
    AddWaypoint(show, s - 1, s, -4 * s);
    AddWaypoint(show, s - 1, s, -7);
    AddWaypoint(show, 0, 0, -4, -15, -25, 10);
    AddWaypoint(show, 2 * s - 1, 2 * s + 1, -4, 15, 25, -10);
    AddWaypoint(show, 0, 2 * s + 1, -4, 15, -25, 10);
    AddWaypoint(show, 2 * s - 1, 0, -4, -15, 25, -10);
    AddWaypoint(show, s - 1, s, -2 * s);
    AddWaypoint(show, s - 1, s, -2 * s);
}

// Mode 12: looking right in front of the top, turning to the waterfall, down to its foot
// and off sideways to the left.
void BuildWaterfallTrackPath(ShowState& show, int n) {
    const float rows = static_cast<float>(n / 5);
    AddWaypoint(show, 2.5f, -1.5f, -10, 0, -90);
    AddWaypoint(show, 2.5f, -1.5f, -5, 5, -10);
    AddWaypoint(show, 5.5f, -rows * 1.68f - 0.5f, -rows * 0.9f - 5, 0, 10);
    AddWaypoint(show, -10, -rows * 1.68f, -rows * 0.9f - 5, 0, 90);
    AddWaypoint(show, -10, -rows * 1.68f, -rows * 0.9f - 5, 0, 90);
}

// Mode 16: the rig itself is posed as scratch and its pose recorded after each step: in
// along the cube's diagonal, round the seven other corners facing the centre, and back to
// the first corner, level.
void BuildCubeCornersTrackPath(ShowState& show, int n) {
    TPivot& rig = *show.scene.CameraPivot;
    const float k = std::ceil(std::sqrt(static_cast<float>(n / 3)));
    float d = 0;
    auto placeAt = [&](float x, float y, float z) {
        rig.PositionEntity(x, y, z, 0);
        d = rig.EntityDistance(show.scene.CentralPivot);
    };
    auto moveOut = [&] { rig.MoveEntity(0, 0, d - k * d - 0.05f); };
    auto record = [&](float pitch, float roll) {
        AddWaypoint(show, rig.EntityX(0), rig.EntityY(0), rig.EntityZ(0), pitch, rig.EntityYaw(0), roll);
    };
    auto recordPose = [&] { record(rig.EntityPitch(0), rig.EntityRoll(0)); };

    placeAt(1, 1, 1);
    rig.PointEntity(show.scene.CentralPivot, 0);
    rig.MoveEntity(0, 0, (d - k * d) * 4);
    recordPose();

    placeAt(1, 1, 1);
    rig.PointEntity(show.scene.CentralPivot, 0);
    moveOut();
    recordPose();
    const float p = 2 * rig.EntityPitch(0);

    struct Corner {
        float x, y, z, pitch, yaw;
    };
    const Corner corners[] = {{1, -1, 1, -p, 0}, {-1, -1, 1, 0, 90}, {-1, 1, 1, p, 0},  {-1, 1, -1, 0, 90},
                              {-1, -1, -1, -p, 0}, {1, -1, -1, 0, 90}, {1, 1, -1, p, 0}};
    for (const Corner& c : corners) {
        placeAt(c.x, c.y, c.z);
        rig.TurnEntity(c.pitch, c.yaw, 0, 0);
        moveOut();
        recordPose();
    }

    placeAt(1, 1, 1);
    rig.TurnEntity(0, 90, 0, 0);
    moveOut();
    rig.TurnEntity(0, 90, 0, 0);
    record(0, 0);
    record(0, 0);
}

struct Tuning {
    float triggerDistance;
    float maxSpeed;
    int imagesClear;
};

// Builds the path of a tracked shape and answers its tuning; false for other modes.
bool BuildPath(ShowState& show, int mode, Tuning& tuning) {
    const int n = ShowCount(show);
    switch (mode) {
    case 9: BuildSpiralTrackPath(show, static_cast<float>(n)); tuning = {0.3f, 0.02f, 1}; return true;
    case 10: BuildTowerTrackPath(show, static_cast<float>(n)); tuning = {0.3f, 1.0f, 1}; return true;
    case 11: BuildWallTrackPath(show, static_cast<float>(n)); tuning = {0.08f, 1.0f, 0}; return true;
    case 12: BuildWaterfallTrackPath(show, n); tuning = {0.08f, 0.01f, 1}; return true;
    case 16:
        if (!show.scene.CameraPivot) return false;
        BuildCubeCornersTrackPath(show, n);
        tuning = {0.08f, 1.0f, 1};
        return true;
    default: return false;
    }
}

void ClearCameraPath(ShowState& show) {
    for (const auto& waypoint : show.program.CameraPositionList) waypoint->FreeEntity();
    show.program.CameraPositionList.Clear();
}

void DropFirstWaypoint(ShowState& show) {
    auto& path = show.program.CameraPositionList;
    path.First()->FreeEntity();
    path.Remove(path.begin());
}

void ResetTuning(ShowState& show) {
    show.choreography.CamStepTriggerDistance = 0.08f;
    show.choreography.advanceMoveSpeed = 0.01f;
    show.choreography.advanceMaxSpeed = 1.0f;
    show.choreography.advanceMinSpeed = 0.0f;
    show.choreography.viewPitch = show.choreography.viewYaw = show.choreography.viewRoll = 0;
}

// The rig takes the first waypoint's pose, and the second becomes its target.
void JumpToPathStart(ShowState& show) {
    if (show.program.CameraPositionList.Empty()) return;
    const auto& first = *show.program.CameraPositionList.First();
    if (show.scene.CameraPivot) {
        show.scene.CameraPivot->PositionEntity(first.EntityX(0), first.EntityY(0), first.EntityZ(0), 1);
        show.scene.CameraPivot->RotateEntity(first.EntityPitch(0), first.EntityYaw(0), first.EntityRoll(0), 0);
    }
    show.choreography.cameraStepDistance = 0;
    DropFirstWaypoint(show);
}

}  // namespace

void AddPositionToCameraList(ShowState& show, float x, float y, float z, float pitch, float yaw, float roll) {
    auto waypoint = TPivot::CreatePivot(nullptr);
    waypoint->PositionEntity(x, y, z, 0);
    waypoint->RotateEntity(pitch, yaw, roll, 0);
    show.program.CameraPositionList.AddLast(waypoint);
}

void SetPositionMode(ShowState& show, int mode) {
    show.choreography.imagesClear = 0;
    show.choreography.cameraMode = mode;
    show.choreography.positionMode = mode;
    if (show.sets.ActiveImageSet) show.sets.ActiveImageSet->timeLeft = show.sets.ActiveImageSet->viewDuration;
    if (show.choreography.ActiveElement && mode == kLeavingPositionMode)
        show.choreography.ActiveElement->MakeInActive(nullptr);
    // Before the rig moves: randomized flats tilt by the side the rig is on now.
    if (show.loop.phase == kSetOnShow) PlaceEveryPicture(show);
    ClearCameraPath(show);
    ResetTuning(show);
    Tuning tuning{};
    if (mode == 6 || mode == 7) {
        show.choreography.viewRoll = 90;
    } else if (BuildPath(show, mode, tuning)) {
        show.choreography.CamStepTriggerDistance = tuning.triggerDistance;
        show.choreography.advanceMaxSpeed = tuning.maxSpeed;
        show.choreography.imagesClear = tuning.imagesClear;
    }
    JumpToPathStart(show);
}

void AdvanceCameraPosition(ShowState& show) {
    if (show.program.CameraPositionList.Empty() || !show.scene.CameraPivot) return;
    TPivot& rig = *show.scene.CameraPivot;
    const auto target = show.program.CameraPositionList.First();
    const float dist = rig.EntityDistance(target);
    if (show.choreography.cameraStepDistance == 0) {
        show.choreography.cameraStepDistance = dist;
        show.choreography.cameraPitchStart = rig.EntityPitch(0);
        show.choreography.cameraYawStart = rig.EntityYaw(0);
        show.choreography.cameraRollStart = rig.EntityRoll(0);
    }
    // A drop of the target speed is taken at once, a rise only by 0.0001 a frame.
    float speed = dist * show.choreography.advanceMoveSpeed;
    if (speed > show.choreography.cameraLastMoveSpeed + 0.1f * speed)
        speed = show.choreography.cameraLastMoveSpeed + 0.0001f;
    if (speed > show.choreography.advanceMaxSpeed)
        speed = show.choreography.advanceMaxSpeed;
    else if (speed < show.choreography.advanceMinSpeed)
        speed = show.choreography.advanceMinSpeed;
    show.choreography.cameraLastMoveSpeed = speed;

    rig.PointEntity(target, 0);
    rig.MoveEntity(0, 0, speed * show.loop.tween);
    // A leg of length 0 is over as it starts: it takes the waypoint's turn.
    const float f =
        show.choreography.cameraStepDistance > 0 ? 1.0f - dist / show.choreography.cameraStepDistance : 1.0f;
    rig.RotateEntity(
        show.choreography.cameraPitchStart + f * (target->EntityPitch(0) - show.choreography.cameraPitchStart),
        show.choreography.cameraYawStart + f * (target->EntityYaw(0) - show.choreography.cameraYawStart),
        show.choreography.cameraRollStart + f * (target->EntityRoll(0) - show.choreography.cameraRollStart), 0);

    if (rig.EntityDistance(target) < show.choreography.CamStepTriggerDistance) {
        DropFirstWaypoint(show);
        show.choreography.cameraStepDistance = 0;
        if (show.program.CameraPositionList.Count() == 1) {
            // A touched picture holds the shape; the frame loop ends it at the release.
            if (show.choreography.ActiveElement) show.loop.pendingUnload = 1;
            UnloadSet(show);
        }
    }
}

}  // namespace korvelle
