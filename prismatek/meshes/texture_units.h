#pragma once
// The texture units a surface is drawn with. Slot by slot the entity brush's texture wins
// over the surface brush's; each chosen texture becomes one unit's state (binding, alpha
// test, filters, wrapping, coordinate generation, texture environment). Choosing is pure;
// the drawing pass applies the result (texture_units_gl.cpp) and switches the units off
// after the draw.

#include <array>
#include <cstdint>

#include "prismatek/surfaces/brush.h"
#include "prismatek/surfaces/surface.h"
#include "prismatek/surfaces/texture.h"

namespace prismatek {

// How a unit combines its texel with the colour coming in.
enum class TTextureEnv {
    kReplace,         // the texel
    kAdd,             // texel plus colour
    kModulate,        // texel times colour
    kDot3,            // the dot product of both as normals
    kModulateDouble,  // texel times colour, twice
};

struct TTextureUnitState {
    const TTexture* texture = nullptr;  // Null: neither brush fills the slot, the unit is skipped
    std::uint32_t name = 0;             // the GL name of the frame drawn
    bool masked = false;                // alpha test
    bool cube = false;
    bool sphere = false;
    bool mipmapped = false;   // minified from the mipmaps, else from the picture
    bool clamp_u = false;     // clamped to the edge across, else repeated
    bool clamp_v = false;     // the same down
    bool normal_map = false;  // cube coordinates from the normals, else reflected
    TTextureEnv env = TTextureEnv::kModulate;
};

struct TTextureUnits {
    int count = 0;  // units 0 to count - 1 are switched off after the draw
    std::array<TTextureUnitState, TBrush::kSlots> unit{};
    // The alpha test is one switch for the whole pipeline: the last unit set up decides,
    // and a surface with no texture draws without it.
    bool alpha_test = false;
};

// The state of one texture drawn at `frame` (clamped to the frames it has).
TTextureUnitState TextureUnitState(const TTexture& texture, int frame);

// The units for a surface: as many as the larger slot count of the two brushes, at most
// the eight slots and at most `max_units` (what GL offers). A Null brush has no texture.
TTextureUnits ChooseTextureUnits(const TBrush* entity, const TBrush* surface, int max_units);

// Sets up every unit that holds a texture, with its coordinates from `surface`, and the
// alpha test. Leaves the matrix mode GL_TEXTURE when a unit was set up.
void ApplyTextureUnits(const TTextureUnits& units, const TSurface& surface, bool buffers);

// Switches units 0 to count - 1 back to rest: no texturing, no generation, no coordinate
// array, the identity texture matrix.
void ReleaseTextureUnits(int count);

// The fixed-function units GL offers, at most eight; 1 without multitexturing.
int AvailableTextureUnits();

}  // namespace prismatek
