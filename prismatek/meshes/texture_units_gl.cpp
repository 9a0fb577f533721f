// Texture units on GL: each unit's texture, filters, wrapping, coordinate generation,
// environment and coordinates, and the units switched back to rest after a draw.

#include <algorithm>

#include "platform/gl.h"
#include "prismatek/meshes/texture_coords.h"
#include "prismatek/meshes/texture_units.h"

namespace prismatek {
namespace {

void Switch(GLenum capability, bool on) { on ? glEnable(capability) : glDisable(capability); }

void SelectUnit(int unit) {
    if (!glActiveTextureARB || !glClientActiveTextureARB) return;  // only unit 0 exists then
    glActiveTextureARB(GL_TEXTURE0_ARB + static_cast<GLenum>(unit));
    glClientActiveTextureARB(GL_TEXTURE0_ARB + static_cast<GLenum>(unit));
}

void SetGeneration(const std::initializer_list<GLenum>& coordinates, GLint mode) {
    for (GLenum coordinate : coordinates) glTexGeni(coordinate, GL_TEXTURE_GEN_MODE, mode);
}

void ApplyTwoD(const TTextureUnitState& state) {
    glBindTexture(GL_TEXTURE_2D, state.name);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, state.mipmapped ? GL_LINEAR_MIPMAP_LINEAR : GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, state.clamp_u ? GL_CLAMP_TO_EDGE : GL_REPEAT);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, state.clamp_v ? GL_CLAMP_TO_EDGE : GL_REPEAT);
}

void ApplyCube(const TTextureUnitState& state) {
    glEnable(GL_TEXTURE_CUBE_MAP);
    glBindTexture(GL_TEXTURE_CUBE_MAP, state.name);
    for (GLenum wrap : {GL_TEXTURE_WRAP_S, GL_TEXTURE_WRAP_T, GL_TEXTURE_WRAP_R})
        glTexParameteri(GL_TEXTURE_CUBE_MAP, wrap, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_CUBE_MAP, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_CUBE_MAP, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    for (GLenum gen : {GL_TEXTURE_GEN_S, GL_TEXTURE_GEN_T, GL_TEXTURE_GEN_R}) glEnable(gen);
    SetGeneration({GL_S, GL_T, GL_R}, state.normal_map ? GL_NORMAL_MAP : GL_REFLECTION_MAP);
}

void ApplyEnvironment(TTextureEnv env) {
    GLint mode = GL_MODULATE, combine = 0;
    switch (env) {
        case TTextureEnv::kReplace: mode = GL_REPLACE; break;
        case TTextureEnv::kAdd: mode = GL_ADD; break;
        case TTextureEnv::kModulate: mode = GL_MODULATE; break;
        case TTextureEnv::kDot3: mode = GL_COMBINE, combine = GL_DOT3_RGB_EXT; break;
        case TTextureEnv::kModulateDouble: mode = GL_COMBINE, combine = GL_MODULATE; break;
    }
    glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, mode);
    if (mode == GL_COMBINE) glTexEnvi(GL_TEXTURE_ENV, GL_COMBINE_RGB, combine);
    // Set on every unit, so a doubling from an earlier texture never carries over.
    glTexEnvf(GL_TEXTURE_ENV, GL_RGB_SCALE, env == TTextureEnv::kModulateDouble ? 2.0f : 1.0f);
}

void ApplyUnit(int unit, const TTextureUnitState& state) {
    SelectUnit(unit);
    glEnable(GL_TEXTURE_2D);
    // A cube map's name is a cube-map object: it is bound to that target only.
    if (!state.cube) ApplyTwoD(state);

    if (state.sphere) SetGeneration({GL_S, GL_T}, GL_SPHERE_MAP);
    Switch(GL_TEXTURE_GEN_S, state.sphere);
    Switch(GL_TEXTURE_GEN_T, state.sphere);
    if (state.cube) {
        ApplyCube(state);
    } else {
        glDisable(GL_TEXTURE_CUBE_MAP);
        glDisable(GL_TEXTURE_GEN_R);
    }

    ApplyEnvironment(state.env);
}

// Points the client-active unit at the texture's UV set (from the surface's buffers or its
// arrays) and loads the texture matrix into the active unit; leaves the matrix mode
// GL_TEXTURE.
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

}  // namespace

void ApplyTextureUnits(const TTextureUnits& units, const TSurface& surface, bool buffers) {
    if (!platform::GLReady()) return;
    for (int i = 0; i < units.count; ++i) {
        const TTextureUnitState& state = units.unit[static_cast<std::size_t>(i)];
        if (!state.texture) continue;
        ApplyUnit(i, state);
        ApplyTextureCoordinates(*state.texture, surface, buffers);
    }
    Switch(GL_ALPHA_TEST, units.alpha_test);
}

void ReleaseTextureUnits(int count) {
    if (!platform::GLReady()) return;
    for (int unit = 0; unit < count; ++unit) {
        SelectUnit(unit);
        glMatrixMode(GL_TEXTURE);
        glLoadIdentity();
        for (GLenum cap : {GL_TEXTURE_2D, GL_TEXTURE_CUBE_MAP, GL_TEXTURE_GEN_S, GL_TEXTURE_GEN_T, GL_TEXTURE_GEN_R})
            glDisable(cap);
        glDisableClientState(GL_TEXTURE_COORD_ARRAY);
    }
}

int AvailableTextureUnits() {
    if (!platform::GLReady()) return 1;
    if (!glActiveTextureARB || !glClientActiveTextureARB) return 1;
    GLint units = 1;
    glGetIntegerv(GL_MAX_TEXTURE_UNITS_ARB, &units);
    return std::clamp(static_cast<int>(units), 1, TBrush::kSlots);
}

}  // namespace prismatek
