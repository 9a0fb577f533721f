#include "prismatek/meshes/texture_coords.h"

#include "platform/gl.h"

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
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) m.grid[i][j] = modelview[4 * j + i];
    return m;
}

void ApplyTextureCoordinates(const TTexture& texture, const TSurface& surface, bool buffers) {
    const int set = CoordinateSet(texture);
    glEnableClientState(GL_TEXTURE_COORD_ARRAY);
    if (buffers) {
        glBindBufferARB(GL_ARRAY_BUFFER_ARB, surface.vbo_id[set == 0 ? TSurface::kVboTexCoords0 : TSurface::kVboTexCoords1]);
        glTexCoordPointer(2, GL_FLOAT, 0, nullptr);
    } else {
        glTexCoordPointer(2, GL_FLOAT, 0, (set == 0 ? surface.vert_tex_coords0 : surface.vert_tex_coords1).data());
    }

    // The model-view matrix still holds the camera's view here: the entity's matrix is
    // applied only after the units.
    TMatrix matrix = TextureMatrix(texture);
    if (texture.flags & TTexture::kCubeMap) {
        float modelview[16];
        glGetFloatv(GL_MODELVIEW_MATRIX, modelview);
        matrix.Multiply(ViewRotationTransposed(modelview));
    }
    glMatrixMode(GL_TEXTURE);
    glLoadMatrixf(matrix.Data());
}

}  // namespace prismatek
