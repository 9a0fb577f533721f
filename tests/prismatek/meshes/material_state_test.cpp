// How the entity's and the surface's brush combine into the material a surface is drawn
// with: pure tables, no display.

#include <gtest/gtest.h>

#include <array>

#include "prismatek/meshes/material_state.h"

namespace korvelle_test {
namespace {

using namespace prismatek;

// The engine ambient passed to most calls; a result equal to it shows that the full-bright bit was
// off.
constexpr std::array<float, 3> kAmbient = {0.5f, 0.5f, 0.5f};

// Brush settings that default to white and opaque, with no shine, blend or fx, so each case names
// only the fields it changes.
struct Paint {
    float red = 1, green = 1, blue = 1, alpha = 1, shine = 0;
    int blend = 0, fx = 0;

    // Copies all seven fields into a fresh TBrush.
    TBrush Brush() const {
        TBrush b;
        b.red = red, b.green = green, b.blue = blue, b.alpha = alpha, b.shine = shine;
        b.blend = blend, b.fx = fx;
        return b;
    }
};

// Colours multiply channel by channel: red 0.5 by red 0.5 gives 0.25. Alpha is the product of the
// two alphas minus the fade, so 0.5 x 0.5 - 0.25 = 0, and 1 x 0.5 - 1 = -0.5 shows that nothing
// clamps it. A zero shine on one side is skipped, so 0.5 alone gives 0.5, while two shines
// multiply: 0.5 x 0.4 = 0.2.
TEST(MaterialState, ColourAlphaAndShineMultiplyAcrossTheBrushes) {
    struct Case {
        const char* name;
        Paint entity, surface;
        float fade;
        std::array<float, 4> colour;  // red, green, blue, alpha
        float shininess;
    };
    const Case cases[] = {
        {"new brushes", {}, {}, 0, {1, 1, 1, 1}, 0},
        {"colours multiply", {.red = 0.5f}, {.red = 0.5f, .green = 0.5f}, 0, {0.25f, 0.5f, 1, 1}, 0},
        {"fade comes off the alpha product", {.alpha = 0.5f}, {.alpha = 0.5f}, 0.25f, {1, 1, 1, 0}, 0},
        {"a full fade goes below zero", {}, {.alpha = 0.5f}, 1, {1, 1, 1, -0.5f}, 0},
        {"surface shine alone", {}, {.shine = 0.5f}, 0, {1, 1, 1, 1}, 0.5f},
        {"entity shine alone", {.shine = 0.5f}, {}, 0, {1, 1, 1, 1}, 0.5f},
        {"both shines multiply", {.shine = 0.5f}, {.shine = 0.4f}, 0, {1, 1, 1, 1}, 0.2f},
    };
    for (const Case& c : cases) {
        const TBrush entity = c.entity.Brush(), surface = c.surface.Brush();
        const TMaterialState m = CombineMaterial(&entity, &surface, c.fade, false, kAmbient);
        EXPECT_FLOAT_EQ(m.red, c.colour[0]) << c.name;
        EXPECT_FLOAT_EQ(m.green, c.colour[1]) << c.name;
        EXPECT_FLOAT_EQ(m.blue, c.colour[2]) << c.name;
        EXPECT_FLOAT_EQ(m.alpha, c.colour[3]) << c.name;
        EXPECT_FLOAT_EQ(m.shininess, c.shininess) << c.name;
    }
}

// An entity blend of 0 defers to the surface's blend; any other entity blend wins. The chosen
// value maps 0 or 1 to alpha, 2 to multiply and 3 to add. Any other value, such as 5 or -1, leaves
// sets_blend_func false.
TEST(MaterialState, EntityBlendWinsUnlessUnchosen) {
    struct Case {
        int entity, surface;
        bool sets;
        TBlendFunction function;
    };
    const Case cases[] = {
        {0, 0, true, TBlendFunction::kAlpha},
        {0, 3, true, TBlendFunction::kAdd},
        {1, 3, true, TBlendFunction::kAlpha},
        {2, 3, true, TBlendFunction::kMultiply},
        {0, 2, true, TBlendFunction::kMultiply},
        {5, 1, false, {}},  // unknown: the function last set stays
        {0, -1, false, {}},
    };
    for (const Case& c : cases) {
        const TBrush entity = Paint{.blend = c.entity}.Brush(), surface = Paint{.blend = c.surface}.Brush();
        const TMaterialState m = CombineMaterial(&entity, &surface, 0, true, kAmbient);
        SCOPED_TRACE(::testing::Message() << "entity " << c.entity << ", surface " << c.surface);
        EXPECT_EQ(m.sets_blend_func, c.sets);
        // When nothing is set, the function field is not compared, so the {} in those cases is
        // never checked.
        if (!c.sets) continue;
        EXPECT_EQ(m.blend_function, c.function);
    }
}

// The fx bits of both brushes act together. Bit 1 makes the ambient white, 2 turns on
// color_material, 4 and 8 together give flat and no_fog, and 16 gives no_culling. Bit 32 changes
// none of these flags, and 63 sets them all.
TEST(MaterialState, EffectBitsOfEitherBrushSwitchTheirStates) {
    struct Case {
        int entity_fx, surface_fx;
        std::array<float, 3> ambient;
        bool color_material, flat, no_fog, no_culling;
    };
    const Case cases[] = {
        {0, 0, {0.5f, 0.5f, 0.5f}, false, false, false, false},
        {1, 16, {1, 1, 1}, false, false, false, true},
        {0, 2, {0.5f, 0.5f, 0.5f}, true, false, false, false},
        {4, 8, {0.5f, 0.5f, 0.5f}, false, true, true, false},
        {32, 0, {0.5f, 0.5f, 0.5f}, false, false, false, false},  // forced blending acts through the mark only
        {63, 63, {1, 1, 1}, true, true, true, true},
    };
    for (const Case& c : cases) {
        const TBrush entity = Paint{.fx = c.entity_fx}.Brush(), surface = Paint{.fx = c.surface_fx}.Brush();
        const TMaterialState m = CombineMaterial(&entity, &surface, 0, false, kAmbient);
        SCOPED_TRACE(::testing::Message() << "fx " << c.entity_fx << " | " << c.surface_fx);
        // The combined fx is the bitwise OR of the two brushes' fx, for example 4 | 8 = 12.
        EXPECT_EQ(m.fx, c.entity_fx | c.surface_fx);
        for (int k = 0; k < 3; ++k) EXPECT_FLOAT_EQ(m.light_ambient[k], c.ambient[k]);
        EXPECT_EQ(m.color_material, c.color_material);
        EXPECT_EQ(m.flat, c.flat);
        EXPECT_EQ(m.no_fog, c.no_fog);
        EXPECT_EQ(m.no_culling, c.no_culling);
    }
}

// Full bright replaces even a black ambient with white. Two null brushes act as white, opaque
// brushes with no effect bits, so the engine ambient passes through unchanged with a fourth
// element of 1.
TEST(MaterialState, FullBrightIgnoresTheEngineAmbientAndNullBrushesCountAsNew) {
    const TBrush bright = Paint{.fx = TBrush::kFxFullBright}.Brush();
    const TMaterialState lit = CombineMaterial(&bright, nullptr, 0, false, {0, 0, 0});
    EXPECT_EQ(lit.light_ambient, (std::array<float, 4>{1, 1, 1, 1}));

    const TMaterialState plain = CombineMaterial(nullptr, nullptr, 0, true, {0.2f, 0.3f, 0.4f});
    EXPECT_EQ(plain.light_ambient, (std::array<float, 4>{0.2f, 0.3f, 0.4f, 1}));
    EXPECT_TRUE(plain.blended);
    EXPECT_FLOAT_EQ(plain.red * plain.green * plain.blue * plain.alpha, 1.0f);
    EXPECT_FALSE(plain.color_material || plain.flat || plain.no_fog || plain.no_culling);
}

}  // namespace
}  // namespace korvelle_test
