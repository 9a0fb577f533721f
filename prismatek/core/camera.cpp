/*
 * Camera entity: creating or copying a camera adds it to the shared cam_list, setters store
 * viewport, clear, range, zoom, projection and fog settings, and Update turns them into GL state
 * for one view. Update builds the projection through accPerspective and accFrustum, with a
 * sub-pixel jitter while anti-aliasing accumulates, loads the inverse of the camera matrix as the
 * view and saves the matrices and viewport. EntityInFrustum and CameraProject read what the last
 * Update saved. Picking goes through the camera_pick hook, which is empty until something assigns
 * it.
 */
#include "prismatek/core/camera.h"

#include <algorithm>

#include "prismatek/core/camera_gl.h"
#include "prismatek/core/degrees.h"
#include "prismatek/core/drawable.h"
#include "prismatek/core/global.h"

namespace prismatek {

TEntityList TCamera::cam_list;
// The projected coordinates are shared by all cameras and hold only the result of the most recent
// CameraProject call.
float TCamera::projected_x = 0.0f;
float TCamera::projected_y = 0.0f;
float TCamera::projected_z = 0.0f;
// While this hook is empty, CameraPick returns null.
std::function<std::shared_ptr<TEntity>(const std::shared_ptr<TCamera>&, float, float)> TCamera::camera_pick;

namespace {

// ProjectToWindow takes double matrices, so this widens the float matrices element by element.
std::array<double, 16> ToDoubles(const TMatrix16& m) {
    std::array<double, 16> out{};
    std::copy(m.begin(), m.end(), out.begin());
    return out;
}

// Colours come in as 0 to 255 and are kept as 0 to 1, unclamped.
void StoreColour(float& r, float& g, float& b, float red, float green, float blue) {
    // For example, 255 becomes 1.0 and 128 becomes about 0.502, while 300 stays at about 1.18.
    r = red / 255.0f;
    g = green / 255.0f;
    b = blue / 255.0f;
}

}  // namespace

// ---- Creation, copies, freeing ------------------------------------------------------------------

void TCamera::JoinCameraList() {
    // The stored link lets FreeEntity and EntityOrder remove this camera from the list later.
    cam_link_ = EntityListAdd(cam_list);
}

std::shared_ptr<TCamera> TCamera::CreateCamera(const std::shared_ptr<TEntity>& parent) {
    auto camera = platform::New<TCamera>();
    // The viewport takes the display size at creation time, so a camera created before Graphics3D
    // keeps the older size.
    camera->CameraViewport(0, 0, TGlobal::width, TGlobal::height);
    camera->class_name = "Camera";
    camera->JoinWorld(parent);
    camera->JoinCameraList();
    return camera;
}

std::shared_ptr<TEntity> TCamera::CopyEntity(const std::shared_ptr<TEntity>& parent) {
    auto copy = platform::New<TCamera>();
    // Only the fields listed below are copied; the matrices, frustum and saved projection data
    // stay at their defaults until the copy's first Update.
    CopyBase(copy, parent);
    copy->JoinCameraList();
    copy->vx = vx, copy->vy = vy, copy->vwidth = vwidth, copy->vheight = vheight;
    copy->cls_r = cls_r, copy->cls_g = cls_g, copy->cls_b = cls_b;
    copy->cls_color = cls_color, copy->cls_zbuffer = cls_zbuffer;
    copy->range_near = range_near, copy->range_far = range_far;
    copy->zoom = zoom;
    copy->proj_mode = proj_mode;
    copy->fog_mode = fog_mode;
    copy->fog_r = fog_r, copy->fog_g = fog_g, copy->fog_b = fog_b;
    copy->fog_range_near = fog_range_near, copy->fog_range_far = fog_range_far;
    return copy;
}

int TCamera::FreeEntity() {
    // Resetting the link means a second FreeEntity skips the list removal.
    TEntity::FreeEntity();
    if (cam_link_) {
        cam_list.Remove(*cam_link_);
        cam_link_.reset();
    }
    return 0;
}

int TCamera::EntityOrder(int new_order) {
    order = new_order;
    if (cam_link_) {  // the camera passes follow the new order
        // A freed camera has no link, so reordering it does not put it back in the list.
        cam_list.Remove(*cam_link_);
        JoinCameraList();
    }
    return 0;
}

// ---- Setters -------------------------------------------------------------------------------------

int TCamera::CameraViewport(int x, int y, int width, int height) {
    vx = x;
    // This flips y to GL's bottom-left origin: on a 480-tall display, y 100 with height 200 gives
    // vy 180.
    vy = TGlobal::height - height - y;
    vwidth = width;
    vheight = height;
    return 0;
}

int TCamera::CameraClsColor(float red, float green, float blue) {
    StoreColour(cls_r, cls_g, cls_b, red, green, blue);
    return 0;
}

int TCamera::CameraClsMode(int color, int zbuffer) {
    cls_color = color;
    cls_zbuffer = zbuffer;
    return 0;
}

int TCamera::CameraRange(float near, float far) {
    range_near = near;
    range_far = far;
    return 0;
}

int TCamera::CameraZoom(float new_zoom) {
    zoom = new_zoom;
    return 0;
}

int TCamera::CameraProjMode(int new_mode) {
    proj_mode = new_mode;
    return 0;
}

std::shared_ptr<TEntity> TCamera::CameraPick(float x, float y) {
    if (!camera_pick) return nullptr;
    return camera_pick(std::static_pointer_cast<TCamera>(shared_from_this()), x, y);
}

int TCamera::CameraFogMode(int new_mode) {
    fog_mode = new_mode;
    return 0;
}

int TCamera::CameraFogColor(float red, float green, float blue) {
    StoreColour(fog_r, fog_g, fog_b, red, green, blue);
    return 0;
}

int TCamera::CameraFogRange(float near, float far) {
    fog_range_near = near;
    fog_range_far = far;
    return 0;
}

// ---- Per-view set-up -------------------------------------------------------------------------------

TCameraView TCamera::View() const {
    TCameraView view;
    view.x = vx, view.y = vy, view.width = vwidth, view.height = vheight;
    view.clear_colour = {cls_r, cls_g, cls_b};
    // Only the value 1 counts as set.
    view.clear_colour_buffer = cls_color == 1;
    view.clear_depth_buffer = cls_zbuffer == 1;
    // Fog is on for any positive mode.
    view.fog = fog_mode > 0;
    view.fog_start = fog_range_near, view.fog_end = fog_range_far;
    view.fog_colour = {fog_r, fog_g, fog_b};
    return view;
}

int TCamera::Update() {
    // A camera without a viewport sets no GL state and keeps the matrices from its last Update.
    if (!HasViewport()) return 0;
    ApplyCameraView(View());

    const float aspect = static_cast<float>(vwidth) / static_cast<float>(vheight);
    float pixdx = 0.0f, pixdy = 0.0f;
    // Jitter applies only while anti-aliasing is accumulating; the index is clamped, so an
    // out-of-range jitter reuses the first or last entry.
    if (TGlobal::aa != 0 && TGlobal::accumulating) {
        const auto& offset = TGlobal::j[std::clamp(TGlobal::jitter, 0, TGlobal::kMaxJitter - 1)];
        pixdx = offset[0];
        pixdy = offset[1];
    }
    // With zoom 1 and aspect 640/480, atan(0.75) is 36.87 degrees, so fovy is about 73.7 degrees.
    const float fovy = 2.0f * DegATan(1.0f / (zoom * aspect));
    accPerspective(fovy, aspect, range_near, range_far, pixdx, pixdy, 0.0f, 0.0f, 1.0f);

    // The view matrix is the inverse of the camera's world matrix, and it replaces the modelview_
    // that accFrustum just set.
    const TMatrix view = mat.Inverse();
    std::copy(view.Data(), view.Data() + 16, modelview_.begin());
    LoadViewMatrix(modelview_);

    // These are saved for CameraProject; the viewport uses vy, which is already flipped.
    mod_mat = ToDoubles(modelview_);
    proj_mat = ToDoubles(projection_);
    viewport = {vx, vy, vwidth, vheight};
    ExtractFrustum();
    return 0;
}

int TCamera::accPerspective(float fovy, float aspect, float near, float far, float pixdx, float pixdy, float eyedx,
                            float eyedy, float focus) {
    const float half = fovy / 2.0f;
    // top equals near times tan(half): with near 0.5 and half 36.87 degrees, top is 0.375 and the
    // right edge is 0.5.
    const float top = near / (DegCos(half) / DegSin(half));
    return accFrustum(-top * aspect, top * aspect, -top, top, near, far, pixdx, pixdy, eyedx, eyedy, focus);
}

int TCamera::accFrustum(float left, float right, float bottom, float top, float near, float far, float pixdx,
                        float pixdy, float eyedx, float eyedy, float focus) {
    // A viewport of no area has no pixels to offset by, and an eye offset needs a focus
    // distance; either would otherwise divide by zero.
    const float pixel_x = vwidth != 0 ? pixdx * (right - left) / static_cast<float>(vwidth) : 0.0f;
    const float pixel_y = vheight != 0 ? pixdy * (top - bottom) / static_cast<float>(vheight) : 0.0f;
    const float eye_x = focus != 0.0f ? eyedx * near / focus : 0.0f;
    const float eye_y = focus != 0.0f ? eyedy * near / focus : 0.0f;
    // The pixel jitter is turned into near-plane units: a width of 640 with right minus left of
    // 1.0 makes 0.5 pixels about 0.00078, and the frustum shifts the opposite way.
    const float dx = -(pixel_x + eye_x);
    const float dy = -(pixel_y + eye_y);

    // Mode 1 is perspective and mode 2 orthographic; any other value, such as 0, leaves an
    // identity projection.
    if (proj_mode == 1) {
        projection_ = PerspectiveFrustum(left + dx, right + dx, bottom + dy, top + dy, near, far);
    } else if (proj_mode == 2) {
        projection_ = OrthographicBox(left + dx, right + dx, bottom + dy, top + dy, near, far);
    } else {
        projection_ = IdentityMatrix16();
    }
    modelview_ = IdentityMatrix16();
    modelview_[12] = -eyedx;
    modelview_[13] = -eyedy;
    LoadCameraMatrices(projection_, modelview_);
    return 0;
}

// ---- Culling and projection ---------------------------------------------------------------------------

int TCamera::ExtractFrustum() {
    // The planes come from both matrices, so this must run after Update has set them.
    frustum = ExtractPlanes(projection_, modelview_);
    return 0;
}

float TCamera::EntityInFrustum(const std::shared_ptr<TEntity>& entity) const {
    // A null entity gets 0, the same as an entity outside the view.
    if (!entity) return 0.0f;
    float x, y, z, radius;
    entity->BoundingSphereNew(x, y, z, radius);
    float distance = 0.0f;
    for (const auto& plane : frustum) {
        // The planes are right-handed: the interface z is negated to meet them.
        distance = plane[0] * x + plane[1] * y - plane[2] * z + plane[3];
        // A sphere wholly behind any one plane is outside, and the result is 0.
        if (distance <= -radius) return 0.0f;
    }
    return distance + radius;  // of the near plane, the last
}

float TCamera::EntityInView(const std::shared_ptr<TEntity>& entity) {
    if (entity)
        if (TDrawable* drawable = AsDrawable(*entity)) drawable->GetBounds();
    return EntityInFrustum(entity);
}

int TCamera::CameraProject(float x, float y, float z) {
    double window_x = 0.0, window_y = 0.0, window_z = 0.0;
    // z is negated here for the same right-handed convention as the frustum test.
    if (!ProjectToWindow(x, y, -z, mod_mat, proj_mat, viewport, window_x, window_y, window_z))
        window_x = window_y = window_z = 0.0;  // a point the saved matrices cannot project
    // Subtracting vx makes x relative to the viewport's left edge.
    projected_x = static_cast<float>(window_x - vx);
    // This turns GL's bottom-up y into top-down: with vy 0 and vheight 480, a window y of 400
    // becomes 80.
    projected_y = static_cast<float>((vy + vheight) - window_y);
    projected_z = static_cast<float>(window_z);
    return 0;
}

}  // namespace prismatek
