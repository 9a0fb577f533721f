#pragma once
// TCamera: the entity through which the world is seen. It owns a viewport, clearing,
// near and far planes, zoom, projection mode and linear fog. Each rendered view calls
// Update, which computes the (possibly jittered) projection and the view matrix, saves
// them, and has camera_gl.cpp set the viewport, clear, fog and load the matrices; culling,
// CameraProject and picking then work from the saved state.
//
// Projection and view matrices are built here on the CPU, so Update computes the saved
// matrices and the frustum planes also without a display, and culling and projection need
// no GL.

#include <array>
#include <functional>
#include <memory>
#include <optional>

#include "prismatek/core/camera_gl.h"
#include "prismatek/core/entity.h"
#include "prismatek/core/projection.h"

namespace prismatek {

class TCamera : public TEntity {
public:
    // ---- The record (setters store without checking; Update applies) ------------------------
    int vx = 0, vy = 0;           // viewport corner, pixels from the display's bottom-left
    int vwidth = 0, vheight = 0;  // viewport size
    float cls_r = 0, cls_g = 0, cls_b = 0;  // clear colour, 0 to 1
    int cls_color = 1;            // only the value 1 clears
    int cls_zbuffer = 1;
    float range_near = 1.0f, range_far = 1000.0f;
    float zoom = 1.0f;
    int proj_mode = 1;            // 0 none, 1 perspective, 2 orthographic
    int fog_mode = 0;             // fog on when > 0
    float fog_r = 0, fog_g = 0, fog_b = 0;
    float fog_range_near = 1.0f, fog_range_far = 1000.0f;

    // What the last Update used: zeros until the camera has been rendered.
    std::array<double, 16> mod_mat{};
    std::array<double, 16> proj_mat{};
    std::array<int, 4> viewport{};
    // Planes right, left, bottom, top, far, near as (a, b, c, d) with (a, b, c) of length 1,
    // the inside on the positive side, in the right-handed world of the matrices.
    std::array<std::array<float, 4>, 6> frustum{};

    // ---- Class-level state ----------------------------------------------------------------------
    static TEntityList cam_list;  // every camera, in draw order
    static float projected_x, projected_y, projected_z;  // the last CameraProject
    // Picking lives above the core; it answers CameraPick. Empty: nothing is ever picked.
    static std::function<std::shared_ptr<TEntity>(const std::shared_ptr<TCamera>& camera, float x, float y)>
        camera_pick;

    static std::shared_ptr<TCamera> CreateCamera(const std::shared_ptr<TEntity>& parent);

    // x, y from the display's top-left; stored flipped against the display height now.
    int CameraViewport(int x, int y, int width, int height);
    int CameraClsColor(float red, float green, float blue);  // 0 to 255
    int CameraClsMode(int color, int zbuffer);
    int CameraRange(float near, float far);
    int CameraZoom(float zoom);
    int CameraProjMode(int mode);
    std::shared_ptr<TEntity> CameraPick(float x, float y);
    int CameraFogMode(int mode);
    int CameraFogColor(float red, float green, float blue);  // 0 to 255
    int CameraFogRange(float near, float far);

    // World point (interface form) to pixels from the viewport's top-left corner and the
    // window depth, through the matrices of the last Update.
    int CameraProject(float x, float y, float z);
    static float ProjectedX() { return projected_x; }
    static float ProjectedY() { return projected_y; }
    static float ProjectedZ() { return projected_z; }

    // 0.0 when the entity's culling sphere lies wholly outside the saved frustum, else the
    // distance of the sphere's far side in front of the near plane. EntityInView first
    // brings a mesh's bounds up to date.
    float EntityInView(const std::shared_ptr<TEntity>& entity);
    float EntityInFrustum(const std::shared_ptr<TEntity>& entity) const;
    int ExtractFrustum();

    int accPerspective(float fovy, float aspect, float near, float far, float pixdx, float pixdy, float eyedx,
                       float eyedy, float focus);
    int accFrustum(float left, float right, float bottom, float top, float near, float far, float pixdx,
                   float pixdy, float eyedx, float eyedy, float focus);

    // What Update sends to GL besides the matrices.
    TCameraView View() const;

    // False for a viewport of no area: such a camera has nothing to draw and its aspect
    // and jitter would divide by zero, so the render pass skips it.
    bool HasViewport() const { return vwidth > 0 && vheight > 0; }

    std::shared_ptr<TEntity> CopyEntity(const std::shared_ptr<TEntity>& parent) override;
    int Update() override;
    int FreeEntity() override;
    int EntityOrder(int order) override;

private:
    std::optional<TEntityLink> cam_link_;
    // The matrices GL holds for this camera (or would hold, without a display):
    // accFrustum and Update write them, ExtractFrustum reads them.
    TMatrix16 projection_ = IdentityMatrix16();
    TMatrix16 modelview_ = IdentityMatrix16();

    void JoinCameraList();
};

}  // namespace prismatek
