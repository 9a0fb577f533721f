/*
 * Builds the matrices a texture unit loads. One comes from a texture's offset, turn, scale and
 * generation flips; the other undoes a view's rotation.
 */
#include "prismatek/meshes/texture_coords.h"

namespace prismatek {

TMatrix TextureMatrix(const TTexture& texture) {
    TMatrix m;
    m.LoadIdentity();
    if (texture.u_pos != 0.0f || texture.v_pos != 0.0f) m.Translate(texture.u_pos, texture.v_pos, 0.0f);
    if (texture.angle != 0.0f) m.RotateRoll(texture.angle);
    if (texture.u_scale != 0.0f || texture.v_scale != 0.0f) m.Scale(texture.u_scale, texture.v_scale, 1.0f);
    // Generated coordinates run with t (and r) the other way round from the images.
    if (texture.flags & TTexture::kSphereMap) m.Scale(1.0f, -1.0f, -1.0f);
    if (texture.flags & TTexture::kCubeMap) m.Scale(1.0f, -1.0f, -1.0f);
    return m;
}

TMatrix ViewRotationTransposed(const float* modelview) {
    TMatrix m;
    m.LoadIdentity();
    // Reads modelview[4 * j + i], which is GL's row i, column j; row 3 and column 3 keep the
    // identity, so no translation carries over.
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) m.grid[i][j] = modelview[4 * j + i];
    return m;
}

}  // namespace prismatek
