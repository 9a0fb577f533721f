#include "prismatek/commands/forward.h"
#include "prismatek/commands/prismatek.h"

namespace prismatek {

using commands::Forward;

TCameraPtr CreateCamera(const TEntityPtr& parent) { return TCamera::CreateCamera(parent); }
int CameraViewport(const TCameraPtr& camera, int x, int y, int width, int height) {
    return Forward(camera, &TCamera::CameraViewport, x, y, width, height);
}
int CameraClsColor(const TCameraPtr& camera, float red, float green, float blue) {
    return Forward(camera, &TCamera::CameraClsColor, red, green, blue);
}
int CameraClsMode(const TCameraPtr& camera, int clear_color, int clear_depth) {
    return Forward(camera, &TCamera::CameraClsMode, clear_color, clear_depth);
}
int CameraRange(const TCameraPtr& camera, float near, float far) {
    return Forward(camera, &TCamera::CameraRange, near, far);
}
int CameraZoom(const TCameraPtr& camera, float zoom) { return Forward(camera, &TCamera::CameraZoom, zoom); }
int CameraProjMode(const TCameraPtr& camera, int mode) { return Forward(camera, &TCamera::CameraProjMode, mode); }
int CameraFogMode(const TCameraPtr& camera, int mode) { return Forward(camera, &TCamera::CameraFogMode, mode); }
int CameraFogColor(const TCameraPtr& camera, float red, float green, float blue) {
    return Forward(camera, &TCamera::CameraFogColor, red, green, blue);
}
int CameraFogRange(const TCameraPtr& camera, float near, float far) {
    return Forward(camera, &TCamera::CameraFogRange, near, far);
}
int CameraProject(const TCameraPtr& camera, float x, float y, float z) {
    return Forward(camera, &TCamera::CameraProject, x, y, z);
}

// The last projection is the camera class's, whichever camera made it.
float ProjectedX() { return TCamera::projected_x; }
float ProjectedY() { return TCamera::projected_y; }
float ProjectedZ() { return TCamera::projected_z; }

// The camera answers how far the entity's culling sphere reaches in front of its near
// plane, which is below 1 for an entity that only just reaches into view; a plain
// truncation would call that entity out of view, so any reach at all counts as in view.
int EntityInView(const TEntityPtr& entity, const TCameraPtr& camera) {
    return Forward(camera, &TCamera::EntityInView, entity) > 0.0f ? 1 : 0;
}

TLightPtr CreateLight(int type, const TEntityPtr& parent) { return TLight::CreateLight(type, parent); }
int LightRange(const TLightPtr& light, float range) { return Forward(light, &TLight::LightRange, range); }
int LightColor(const TLightPtr& light, float red, float green, float blue) {
    return Forward(light, &TLight::LightColor, red, green, blue);
}
int LightConeAngles(const TLightPtr& light, float inner, float outer) {
    return Forward(light, &TLight::LightConeAngles, inner, outer);
}
TPivotPtr CreatePivot(const TEntityPtr& parent) { return TPivot::CreatePivot(parent); }

}  // namespace prismatek
