/*
 * Builds a sprite's two matrices. In view mode 2, mat is kept and only mat_sp is scaled. Otherwise
 * mat takes the camera matrix with the sprite's own position, and mat_sp adds roll, scale and the
 * handle offset.
 */
#include "prismatek/core/drawable.h"

namespace prismatek {

void SpriteMatrices(const TMatrix& camera_mat, const TSpriteView& view, TMatrix& mat, TMatrix& mat_sp) {
    const bool scaled = view.scale_x != 1.0f || view.scale_y != 1.0f;
    if (view.view_mode == 2) {
        mat_sp = mat;
        if (scaled) mat_sp.Scale(view.scale_x, view.scale_y, 1.0f);
        return;
    }
    // The position is read before mat is overwritten by the camera matrix, then written back.
    const float x = mat.grid[3][0], y = mat.grid[3][1], z = mat.grid[3][2];
    mat = camera_mat;
    mat.grid[3][0] = x, mat.grid[3][1] = y, mat.grid[3][2] = z;
    mat_sp = mat;
    if (view.angle != 0.0f) mat_sp.RotateRoll(view.angle);
    if (scaled) mat_sp.Scale(view.scale_x, view.scale_y, 1.0f);
    if (view.handle_x != 0.0f || view.handle_y != 0.0f) mat_sp.Translate(-view.handle_x, -view.handle_y, 0.0f);
}

}  // namespace prismatek
