#include "prismatek/meshes/texture_units.h"

#include <algorithm>

#include "prismatek/meshes/texture_coords.h"

namespace prismatek {
namespace {

// One brush frame serves all eight slots, and painting keeps the target's frame, so the
// frame may lie outside the texture it is drawn with: it is held to the frames there are.
GLuint FrameName(const TTexture& texture, int frame) {
    const int frames = std::min(texture.no_frames, static_cast<int>(texture.gltex.size()));
    if (frames <= 0) return 0;
    return texture.FrameName(std::clamp(frame, 0, frames - 1));  // 0 for names of a closed display
}

void SetEnvironment(TTextureUnitState& state, int blend) {
    switch (blend) {
        case 0:
        case 1:
            state.env_mode = GL_REPLACE;
            break;
        case 3:
            state.env_mode = GL_ADD;
            break;
        case 4:
            state.env_mode = GL_COMBINE;
            state.combine_rgb = GL_DOT3_RGB_EXT;
            break;
        case 5:
            state.env_mode = GL_COMBINE;
            state.combine_rgb = GL_MODULATE;
            state.rgb_scale = 2.0f;
            break;
        default:  // 2 and anything unknown
            state.env_mode = GL_MODULATE;
    }
}

const TTexture* SlotTexture(const TBrush* brush, int slot) {
    return brush ? brush->tex[static_cast<std::size_t>(slot)].get() : nullptr;
}

int SlotCount(const TBrush* brush) { return brush ? brush->no_texs : 0; }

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
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, state.min_filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, state.wrap_s);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, state.wrap_t);
}

void ApplyCube(const TTextureUnitState& state) {
    glEnable(GL_TEXTURE_CUBE_MAP);
    glBindTexture(GL_TEXTURE_CUBE_MAP, state.name);
    for (GLenum wrap : {GL_TEXTURE_WRAP_S, GL_TEXTURE_WRAP_T, GL_TEXTURE_WRAP_R})
        glTexParameteri(GL_TEXTURE_CUBE_MAP, wrap, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_CUBE_MAP, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_CUBE_MAP, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    for (GLenum gen : {GL_TEXTURE_GEN_S, GL_TEXTURE_GEN_T, GL_TEXTURE_GEN_R}) glEnable(gen);
    SetGeneration({GL_S, GL_T, GL_R}, state.cube_generation);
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

    glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, state.env_mode);
    if (state.env_mode == GL_COMBINE) glTexEnvi(GL_TEXTURE_ENV, GL_COMBINE_RGB, state.combine_rgb);
    // Set on every unit, so a doubling from an earlier texture never carries over.
    glTexEnvf(GL_TEXTURE_ENV, GL_RGB_SCALE, state.rgb_scale);
}

}  // namespace

TTextureUnitState TextureUnitState(const TTexture& texture, int frame) {
    TTextureUnitState state;
    state.texture = &texture;
    state.name = FrameName(texture, frame);
    state.masked = (texture.flags & TTexture::kMasked) != 0;
    state.cube = (texture.flags & TTexture::kCubeMap) != 0;
    state.sphere = (texture.flags & TTexture::kSphereMap) != 0;
    state.min_filter = texture.flags & TTexture::kMipmapped ? GL_LINEAR_MIPMAP_LINEAR : GL_LINEAR;
    state.wrap_s = texture.flags & TTexture::kClampU ? GL_CLAMP_TO_EDGE : GL_REPEAT;
    state.wrap_t = texture.flags & TTexture::kClampV ? GL_CLAMP_TO_EDGE : GL_REPEAT;
    // An unknown cube mode reflects, as a new texture does, rather than keep whatever
    // generation mode an earlier texture left on the unit.
    state.cube_generation = texture.cube_mode == 2 ? GL_NORMAL_MAP : GL_REFLECTION_MAP;
    SetEnvironment(state, texture.blend);
    return state;
}

TTextureUnits ChooseTextureUnits(const TBrush* entity, const TBrush* surface, int max_units) {
    TTextureUnits units;
    const int wanted = std::max(SlotCount(entity), SlotCount(surface));
    units.count = std::clamp(std::min(wanted, max_units), 0, TBrush::kSlots);
    for (int i = 0; i < units.count; ++i) {
        const TBrush* from = SlotTexture(entity, i) ? entity : surface;
        const TTexture* texture = SlotTexture(from, i);
        if (!texture) continue;
        units.unit[static_cast<std::size_t>(i)] = TextureUnitState(*texture, from->tex_frame);
        units.alpha_test = units.unit[static_cast<std::size_t>(i)].masked;
    }
    return units;
}

void ApplyTextureUnits(const TTextureUnits& units, const TSurface& surface, bool buffers) {
    for (int i = 0; i < units.count; ++i) {
        const TTextureUnitState& state = units.unit[static_cast<std::size_t>(i)];
        if (!state.texture) continue;
        ApplyUnit(i, state);
        ApplyTextureCoordinates(*state.texture, surface, buffers);
    }
    Switch(GL_ALPHA_TEST, units.alpha_test);
}

void ReleaseTextureUnits(int count) {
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
    if (!glActiveTextureARB || !glClientActiveTextureARB) return 1;
    GLint units = 1;
    glGetIntegerv(GL_MAX_TEXTURE_UNITS_ARB, &units);
    return std::clamp(static_cast<int>(units), 1, TBrush::kSlots);
}

}  // namespace prismatek
