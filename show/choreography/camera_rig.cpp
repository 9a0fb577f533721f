#include "show/choreography/camera_rig.h"

#include <cmath>

#include "show/choreography/camera_paths.h"
#include "show/choreography/show_list.h"
#include "show/choreography/image_set.h"
#include "show/base/state.h"

namespace korvelle {

namespace {

constexpr float kEase = 0.05f;  // an eased value closes 5% of its gap per unit of tween
constexpr float kPi = 3.14159265f;

// The camera's look on the rig, 5% of the way to the view angles each tween unit.
void EaseLook(ShowState& show) {
    if (!show.scene.Camera) return;
    float pitchOffset = 0, yawOffset = 0;
    if (show.choreography.ActiveElement) {
        // A touched picture is held left of the view; a rolled view looks down instead.
        if (show.choreography.viewRoll == 90)
            pitchOffset = 30;
        else
            yawOffset = 30;
    }
    auto& camera = *show.scene.Camera;
    const float step = kEase * show.loop.tween;
    camera.TurnEntity((show.choreography.viewPitch + pitchOffset - camera.EntityPitch(0)) * step,
                      (show.choreography.viewYaw + yawOffset - camera.EntityYaw(0)) * step,
                      (show.choreography.viewRoll - camera.EntityRoll(0)) * step, 0);
}

// Moves the rig by one shape's rule. Sideways moves along its own x axis circle the
// centre, since the rig faces it again after every frame.
class Rig {
public:
    explicit Rig(ShowState& show)
        : show_(show), rig_(*show.scene.CameraPivot), n_(ShowCount(show)),
          r_(show.sets.ActiveImageSet ? show.sets.ActiveImageSet->displayRadius : 0.0f),
          d_(rig_.EntityDistance(show.scene.CentralPivot)) {}

    void Move(int mode);

private:
    ShowState& show_;
    prismatek::TPivot& rig_;
    const int n_;
    const float r_;
    const float d_;  // distance to the centre as the frame began

    float Tween() const { return show_.loop.tween; }
    bool Touched() const { return static_cast<bool>(show_.choreography.ActiveElement); }
    void Sideways(float x) { rig_.MoveEntity(x * Tween(), 0, 0); }
    // Per frame, the same angle of orbit whatever its size.
    void Orbit(float speed) { Sideways(speed * 2.0f * d_ / kPi); }
    void Face() { rig_.PointEntity(show_.scene.CentralPivot, 0); }
    void EaseTo(float height, float distance) {
        const float now = rig_.EntityDistance(show_.scene.CentralPivot);
        rig_.MoveEntity(0, (height - rig_.EntityY(0)) * kEase * Tween(), (now - distance) * kEase * Tween());
        Face();
    }
    // The corner cubes sit on the line from the centre through a corner, k times out.
    void SitAtCorner(float x, float y, float z) {
        const float k = std::ceil(std::sqrt(static_cast<float>(n_ / 3)));
        rig_.PositionEntity(x, y, z, 0);
        Face();
        const float d = rig_.EntityDistance(show_.scene.CentralPivot);
        rig_.MoveEntity(0, 0, d - k * d);
    }
};

void Rig::Move(int mode) {
    switch (mode) {
    case 1:
        if (!Touched()) Sideways(-0.005f);
        EaseTo(1.5f, r_ + 4);
        rig_.TurnEntity(rig_.EntityPitch(0), 0, 0, 0);  // looks down on the ring twice as steeply
        break;
    case 2:
    case 8:
        Orbit(-0.002f);
        EaseTo(0, r_ + 2);
        break;
    case 3:
        Orbit(-0.002f);
        EaseTo(-2, r_ + 2);
        break;
    case 4:
        Sideways(-0.01f);
        EaseTo(rig_.EntityX(0) / 4, std::sqrt(std::sqrt(static_cast<float>(n_))) + 3);
        break;
    case 5:
        if (!Touched()) Sideways(-0.002f);
        EaseTo(0, r_ + 1.5f);
        break;
    case 6:
    case 7: {
        Orbit(-0.003f);
        const float now = rig_.EntityDistance(show_.scene.CentralPivot);
        rig_.MoveEntity(0, 0, (now - (r_ + 2)) * kEase * Tween());
        Face();
        break;
    }
    case 13: SitAtCorner(2, 2, -2); break;
    case 15: SitAtCorner(-2, -2, 2); break;
    case 14: {
        const float k = std::ceil(std::sqrt(static_cast<float>(n_ / 6)));
        Sideways(0.01f * k);
        EaseTo(0, k * 3.4641016f);
        break;
    }
    case 17: {
        const float k = std::ceil(std::sqrt(static_cast<float>(n_ / 2)));
        Orbit(-0.002f);
        EaseTo(0, 2 * k);
        break;
    }
    default: AdvanceCameraPosition(show_); break;
    }
}

}  // namespace

int UpdateCamera(ShowState& show) {
    EaseLook(show);
    if (show.scene.CameraPivot) Rig(show).Move(show.choreography.cameraMode);
    return 0;
}

}  // namespace korvelle
