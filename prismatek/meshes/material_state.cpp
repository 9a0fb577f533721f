#include "prismatek/meshes/material_state.h"

namespace prismatek {
namespace {

const TBrush& OrNew(const TBrush* brush) {
    static const TBrush fresh;
    return brush ? *brush : fresh;
}

// Both non-zero multiply; otherwise whichever is set (0 when neither is).
float CombinedShine(float entity, float surface) {
    if (entity == 0.0f) return surface;
    if (surface == 0.0f) return entity;
    return entity * surface;
}

void SetBlendFunction(TMaterialState& state) {
    switch (state.blend) {
        case 0:
        case TBrush::kBlendAlpha:
            state.blend_source = GL_SRC_ALPHA, state.blend_destination = GL_ONE_MINUS_SRC_ALPHA;
            break;
        case TBrush::kBlendMultiply:
            state.blend_source = GL_DST_COLOR, state.blend_destination = GL_ZERO;
            break;
        case TBrush::kBlendAdd:
            state.blend_source = GL_SRC_ALPHA, state.blend_destination = GL_ONE;
            break;
        default:
            state.sets_blend_func = false;
    }
}

void Switch(GLenum capability, bool on) { on ? glEnable(capability) : glDisable(capability); }

}  // namespace

TMaterialState CombineMaterial(const TBrush* entity_brush, const TBrush* surface_brush, float fade_alpha,
                               bool blended, const std::array<float, 3>& engine_ambient) {
    const TBrush& entity = OrNew(entity_brush);
    const TBrush& surface = OrNew(surface_brush);
    TMaterialState state;
    state.red = entity.red * surface.red;
    state.green = entity.green * surface.green;
    state.blue = entity.blue * surface.blue;
    // Not clamped: a fully faded entity goes to GL with an alpha of 0 or less.
    state.alpha = entity.alpha * surface.alpha - fade_alpha;
    state.shininess = CombinedShine(entity.shine, surface.shine);
    // 0 on the entity means "not chosen there"; on the surface it means alpha blending.
    state.blend = entity.blend != 0 ? entity.blend : surface.blend;
    state.fx = entity.fx | surface.fx;

    state.blended = blended;
    SetBlendFunction(state);
    state.color_material = (state.fx & TBrush::kFxVertexColors) != 0;
    state.flat = (state.fx & TBrush::kFxFlatShaded) != 0;
    state.no_fog = (state.fx & TBrush::kFxNoFog) != 0;
    state.no_culling = (state.fx & TBrush::kFxNoCulling) != 0;
    if (state.fx & TBrush::kFxFullBright) {
        state.light_ambient = {1.0f, 1.0f, 1.0f, 1.0f};
    } else {
        state.light_ambient = {engine_ambient[0], engine_ambient[1], engine_ambient[2], 1.0f};
    }
    return state;
}

void ApplyMaterialSwitches(const TMaterialState& state) {
    Switch(GL_BLEND, state.blended);
    glDepthMask(state.blended ? GL_FALSE : GL_TRUE);
    if (state.sets_blend_func) glBlendFunc(state.blend_source, state.blend_destination);
    Switch(GL_COLOR_MATERIAL, state.color_material);
    glShadeModel(state.flat ? GL_FLAT : GL_SMOOTH);
    // Fog is only ever switched off here; the drawing pass turns it back on per surface.
    if (state.no_fog) glDisable(GL_FOG);
    Switch(GL_CULL_FACE, !state.no_culling);
}

void ApplyLightingValues(const TMaterialState& state) {
    const GLfloat colour[4] = {state.red, state.green, state.blue, state.alpha};
    const GLfloat specular[4] = {state.shininess, state.shininess, state.shininess, state.shininess};
    glLightModelfv(GL_LIGHT_MODEL_AMBIENT, state.light_ambient.data());
    glMaterialfv(GL_FRONT, GL_AMBIENT, colour);
    glMaterialfv(GL_FRONT, GL_DIFFUSE, colour);
    glMaterialfv(GL_FRONT, GL_SPECULAR, specular);
    glMaterialf(GL_FRONT, GL_SHININESS, kSpecularExponent);
}

}  // namespace prismatek
