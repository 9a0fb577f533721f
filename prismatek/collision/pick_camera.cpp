// The pick under a display point: the ray from the camera's near plane to its far plane
// through that point, as the camera last saw the world.

#include "prismatek/collision/pick.h"
#include "prismatek/core/camera.h"
#include "prismatek/core/camera_gl.h"
#include "prismatek/core/global.h"

namespace prismatek {

namespace {

struct WindowPoint {
    float x, y, z;
};

// The world point (interface form) at window depth `depth`, or false when the camera's
// saved matrices cannot unproject (all zero before its first drawing).
bool Unproject(const TCamera& camera, double x, double y, double depth, WindowPoint& point) {
    double ox = 0, oy = 0, oz = 0;
    if (!UnprojectFromWindow(x, y, depth, camera.mod_mat, camera.proj_mat, camera.viewport, ox, oy, oz)) return false;
    point = {static_cast<float>(ox), static_cast<float>(oy), -static_cast<float>(oz)};
    return true;
}

}  // namespace

std::shared_ptr<TEntity> TPick::CameraPick(const std::shared_ptr<TCamera>& camera, float x, float y) {
    if (!camera) return PickNothing();
    // The display counts y down from the top, the window up from the bottom.
    const float window_y = static_cast<float>(TGlobal::height) - y;
    WindowPoint near{}, far{};
    if (!Unproject(*camera, x, window_y, 0.0, near) || !Unproject(*camera, x, window_y, 1.0, far))
        return PickNothing();
    return Pick(near.x, near.y, near.z, far.x, far.y, far.z, 0);
}

}  // namespace prismatek
