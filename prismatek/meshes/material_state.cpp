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
            state.blend_function = TBlendFunction::kAlpha;
            break;
        case TBrush::kBlendMultiply:
            state.blend_function = TBlendFunction::kMultiply;
            break;
        case TBrush::kBlendAdd:
            state.blend_function = TBlendFunction::kAdd;
            break;
        default:
            state.sets_blend_func = false;
    }
}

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

}  // namespace prismatek
