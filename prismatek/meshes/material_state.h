#pragma once
// The material a surface is drawn with: the entity's brush and the surface's brush
// combined into one plain record, which the drawing pass then sends to GL
// (material_state_gl.cpp). Combining is pure, so what a surface looks like can be checked
// without a display.

#include <array>

#include "prismatek/surfaces/brush.h"

namespace prismatek {

// How a blended surface mixes with what is behind it.
enum class TBlendFunction {
    kAlpha,     // by the surface's alpha
    kMultiply,  // the colour behind times the surface's
    kAdd,       // the surface's colour, weighted by its alpha, added
};

struct TMaterialState {
    // Lit colour and alpha: ambient and diffuse of the front material.
    float red = 1, green = 1, blue = 1, alpha = 1;
    float shininess = 0;  // specular strength, in every component
    int blend = 0;        // combined blend code
    int fx = 0;           // combined effect bits

    bool blended = false;          // blending on, depth writes off
    bool sets_blend_func = true;   // false for an unknown code: the last function stays
    TBlendFunction blend_function = TBlendFunction::kAlpha;
    bool color_material = false;   // vertex colours replace ambient and diffuse
    bool flat = false;
    bool no_fog = false;
    bool no_culling = false;
    std::array<float, 4> light_ambient{};  // light-model ambient
};

// The engine's exponent for every surface; the brushes only scale the specular colour.
inline constexpr float kSpecularExponent = 100.0f;

// Combines the two brushes (a Null brush counts as a new one) for a surface drawn with
// the entity's distance fade, blended when `blended`, under the engine's ambient colour.
TMaterialState CombineMaterial(const TBrush* entity, const TBrush* surface, float fade_alpha,
                               bool blended, const std::array<float, 3>& engine_ambient);

// Blending, depth writes, blend function and the effect switches; before the vertex data.
void ApplyMaterialSwitches(const TMaterialState& state);
// Light-model ambient and the front material; after the vertex data.
void ApplyLightingValues(const TMaterialState& state);

}  // namespace prismatek
