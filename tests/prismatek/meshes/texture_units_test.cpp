// Which texture each unit draws and with what state, and where the texture matrix puts a
// coordinate: pure, no display (the GL names are made-up numbers).

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <vector>

#include "prismatek/meshes/texture_coords.h"
#include "prismatek/meshes/texture_units.h"

namespace korvelle_test {
namespace {

using namespace prismatek;

// A texture whose frames carry the names first, first + 1, ...
TTexture::Ptr Texture(std::uint32_t first, int frames = 1, int flags = 0) {
    // Clears gltex before filling it, so the record holds exactly `frames` names counting up from
    // `first`; for example, Texture(10, 3) gives 10, 11 and 12. The flags are stored as given.
    auto t = platform::New<TTexture>();
    t->flags = flags;
    t->no_frames = frames;
    t->gltex.clear();
    for (int f = 0; f < frames; ++f) t->gltex.push_back(first + static_cast<std::uint32_t>(f));
    return t;
}

// Raises no_texs to cover the slot but never lowers it. It also overwrites the brush's single
// tex_frame, so the last Put sets the frame for every slot. After Put(surface, 2, c, 1), texture b
// in slot 0 also draws at frame 1.
void Put(TBrush& brush, int slot, const TTexture::Ptr& texture, int frame = 0) {
    brush.tex[static_cast<std::size_t>(slot)] = texture;
    brush.no_texs = std::max(brush.no_texs, slot + 1);
    brush.tex_frame = frame;
}

// The GL name each unit binds, 0 for a skipped unit.
std::vector<std::uint32_t> Names(const TTextureUnits& units) {
    std::vector<std::uint32_t> names;
    // Walks only the first units.count entries. A unit with no texture reports 0 whatever its name
    // field holds, so skipped units still take a place in the list.
    for (int i = 0; i < units.count; ++i) {
        const auto& u = units.unit[static_cast<std::size_t>(i)];
        names.push_back(u.texture ? u.name : 0);
    }
    return names;
}

// Entity and surface slots are merged slot by slot, and the entity's texture wins where both have
// one. The unit count follows the longer of the two slot lists.
TEST(TextureUnits, EntitySlotsWinAndSkippedUnitsStillCount) {
    const auto a = Texture(10, 3), b = Texture(20, 2), c = Texture(30);
    TBrush entity, surface;

    // Both brushes have no_texs 0, so no unit is produced at all.
    EXPECT_EQ(ChooseTextureUnits(&entity, &surface, 8).count, 0);

    Put(entity, 0, a, 2);
    Put(surface, 0, b, 0);
    // Entity frame 2 picks a's third name, 12; the surface's b in the same slot is ignored.
    EXPECT_EQ(Names(ChooseTextureUnits(&entity, &surface, 8)), (std::vector<std::uint32_t>{12}));

    Put(surface, 2, c, 1);  // c has one frame: the surface's frame 1 is held to it
    const TTextureUnits units = ChooseTextureUnits(&entity, &surface, 8);
    // Unit 0 keeps a at the entity's frame 2, giving 12. Slot 1 is empty in both brushes, so it
    // reports 0 but is counted. Unit 2 comes from the surface, and frame 1 is held to c's only
    // frame, giving 30.
    EXPECT_EQ(Names(units), (std::vector<std::uint32_t>{12, 0, 30}));
    EXPECT_EQ(units.unit[0].texture, a.get());
    EXPECT_EQ(units.unit[2].texture, c.get());

    // With the entity's slot empty the surface's texture draws at the surface's frame.
    const TBrush empty;
    // The surface's frame 1 picks b's second name, 21. The next line shows a null entity brush
    // gives the same result as an empty one.
    EXPECT_EQ(Names(ChooseTextureUnits(&empty, &surface, 8)), (std::vector<std::uint32_t>{21, 0, 30}));
    EXPECT_EQ(Names(ChooseTextureUnits(nullptr, &surface, 8)), (std::vector<std::uint32_t>{21, 0, 30}));
}

TEST(TextureUnits, OutOfRangeFramesSlotCountsAndUnitsAreHeldToWhatExists) {
    const auto three = Texture(40, 3);
    struct Case {
        const char* name;
        int no_texs, frame, max_units;
        std::vector<std::uint32_t> names;
    };
    // Frame 7 of three is held to the last name, 42, and frame -2 is held to the first, 40. A slot
    // count of 12 is capped at the eight slots. A negative count gives no units. max_units 2 cuts
    // three slots to two units.
    const Case cases[] = {
        {"frame past the last", 1, 7, 8, {42}},
        {"negative frame", 1, -2, 8, {40}},
        {"slot count past the eight slots", 12, 0, 8, {40, 0, 0, 0, 0, 0, 0, 0}},
        {"negative slot count", -3, 0, 8, {}},
        {"fewer units than slots", 3, 0, 2, {40, 0}},
    };
    for (const Case& c : cases) {
        TBrush brush;
        Put(brush, 0, three, c.frame);
        // Overwrites the count that Put set, so it can fall outside 0..8 on purpose.
        brush.no_texs = c.no_texs;
        EXPECT_EQ(Names(ChooseTextureUnits(&brush, nullptr, c.max_units)), c.names) << c.name;
    }

    auto frameless = Texture(50);
    // With gltex empty, Names reports 0 for the unit, but the unit is still counted.
    frameless->gltex.clear();  // a record with no GL names at all
    TBrush brush;
    Put(brush, 0, frameless);
    EXPECT_EQ(Names(ChooseTextureUnits(&brush, nullptr, 8)), (std::vector<std::uint32_t>{0}));
}

// Only the last unit that has a texture decides. Masked then plain gives false, and plain then
// masked gives true. A masked unit 0 with unit 1 empty gives true, because the skipped unit is
// passed over.
TEST(TextureUnits, TheLastTexturedUnitDecidesTheAlphaTest) {
    const auto masked = Texture(1, 1, TTexture::kMasked), plain = Texture(2);
    struct Case {
        TTexture::Ptr first, second;
        bool alpha_test;
    };
    const Case cases[] = {
        {nullptr, nullptr, false},
        {masked, plain, false},
        {plain, masked, true},
        {masked, nullptr, true},  // unit 1 skipped
    };
    for (const Case& c : cases) {
        TBrush brush;
        brush.no_texs = 2;
        // The comma operator assigns both slots in one statement.
        brush.tex[0] = c.first, brush.tex[1] = c.second;
        EXPECT_EQ(ChooseTextureUnits(&brush, nullptr, 8).alpha_test, c.alpha_test);
    }
}

TEST(TextureUnits, FlagsAndBlendSelectFilteringWrappingGenerationAndEnvironment) {
    using Env = TTextureEnv;
    struct Case {
        int flags, blend, cube_mode;
        bool mipmapped, clamp_u, clamp_v, masked, sphere, cube, normal_map;
        Env env;
    };
    // Per the table, bits 4, 8 and 16 together turn on mipmapped, clamp_u and masked, and 32 with
    // 64 turns on clamp_v and sphere. Paired with 64, 128 adds cube. normal_map appears only with
    // cube and cube_mode 2, not with cube_mode 7. Blend 0 and 1 give replace, 3 gives add, 4 gives
    // dot3 and 5 gives modulate-double. Blend 2 and the unlisted values 6 and -1 give modulate.
    const Case cases[] = {
        {0, 2, 1, false, false, false, false, false, false, false, Env::kModulate},
        {4 | 8 | 16, 0, 1, true, true, false, true, false, false, false, Env::kReplace},
        {32 | 64, 1, 1, false, false, true, false, true, false, false, Env::kReplace},
        {64 | 128, 3, 2, false, false, false, false, true, true, true, Env::kAdd},
        {128, 4, 7, false, false, false, false, false, true, false, Env::kDot3},
        {0, 5, 1, false, false, false, false, false, false, false, Env::kModulateDouble},
        {0, 6, 1, false, false, false, false, false, false, false, Env::kModulate},
        {0, -1, 1, false, false, false, false, false, false, false, Env::kModulate},
    };
    for (const Case& c : cases) {
        auto texture = Texture(9, 1, c.flags);
        texture->blend = c.blend;
        texture->cube_mode = c.cube_mode;
        const TTextureUnitState s = TextureUnitState(*texture, 0);
        SCOPED_TRACE(::testing::Message() << "flags " << c.flags << ", blend " << c.blend);
        // Frame 0 of Texture(9) is name 9.
        EXPECT_EQ(s.name, 9u);
        EXPECT_EQ(s.mipmapped, c.mipmapped);
        EXPECT_EQ(s.clamp_u, c.clamp_u);
        EXPECT_EQ(s.clamp_v, c.clamp_v);
        EXPECT_EQ(s.masked, c.masked);
        EXPECT_EQ(s.sphere, c.sphere);
        EXPECT_EQ(s.cube, c.cube);
        EXPECT_EQ(s.normal_map, c.normal_map);
        EXPECT_EQ(s.env, c.env);
    }
}

struct UV {
    float u, v;
};

// Row-vector convention: row 3 of grid carries the offset, and the third row is unused because the
// point's depth is taken as 0.
UV Apply(const TMatrix& m, UV p) {
    const auto& g = m.grid;
    return {p.u * g[0][0] + p.v * g[1][0] + g[3][0], p.u * g[0][1] + p.v * g[1][1] + g[3][1]};
}

TEST(TextureMatrix, ScalesThenTurnsAboutTheOriginThenOffsets) {
    struct Case {
        const char* name;
        float u_pos, v_pos, angle, u_scale, v_scale;
        UV in, out;
    };
    // For "offset", (0.3 + 0.25, 0.7 - 0.5) gives (0.55, 0.2). With both scales 0 the scaling step
    // is skipped, so u is just 0.3 + 0.1. With only the u scale 0, u collapses to 0 and then takes
    // the 0.1 offset, while v stays 0.7.
    const Case cases[] = {
        {"defaults", 0, 0, 0, 1, 1, {0.3f, 0.7f}, {0.3f, 0.7f}},
        {"offset", 0.25f, -0.5f, 0, 1, 1, {0.3f, 0.7f}, {0.55f, 0.2f}},
        {"scale", 0, 0, 0, 2, 0.5f, {0.3f, 0.7f}, {0.6f, 0.35f}},
        {"zero scales are left out", 0.1f, 0, 0, 0, 0, {0.3f, 0.7f}, {0.4f, 0.7f}},
        {"one zero scale flattens u", 0.1f, 0, 0, 0, 1, {0.3f, 0.7f}, {0.1f, 0.7f}},
        // scaled to (0.6, 0.7), turned a quarter counter-clockwise to (-0.7, 0.6), offset
        {"all three", 1, 2, 90, 2, 1, {0.3f, 0.7f}, {0.3f, 2.6f}},
    };
    for (const Case& c : cases) {
        TTexture t;
        t.u_pos = c.u_pos, t.v_pos = c.v_pos, t.angle = c.angle, t.u_scale = c.u_scale, t.v_scale = c.v_scale;
        const UV got = Apply(TextureMatrix(t), c.in);
        EXPECT_NEAR(got.u, c.out.u, 1e-5f) << c.name;
        EXPECT_NEAR(got.v, c.out.v, 1e-5f) << c.name;
    }
}

TEST(TextureMatrix, GeneratedCoordinatesAreFlippedAndCubeVectorsTurnedToTheWorld) {
    TTexture sphere;
    sphere.flags = TTexture::kSphereMap;
    const TMatrix s = TextureMatrix(sphere);
    // A sphere map alone puts -1 on the second and third diagonal entries.
    EXPECT_FLOAT_EQ(s.grid[1][1], -1.0f);
    EXPECT_FLOAT_EQ(s.grid[2][2], -1.0f);

    TTexture both;
    both.flags = TTexture::kSphereMap | TTexture::kCubeMap;  // the two flips cancel
    TMatrix identity;
    identity.LoadIdentity();
    const TMatrix cancelled = TextureMatrix(both);
    // Compares all 16 floats through Data() against a matrix set to identity.
    EXPECT_EQ(std::vector<float>(cancelled.Data(), cancelled.Data() + 16),
              std::vector<float>(identity.Data(), identity.Data() + 16));

    // A view turned a quarter about y, with a translation that must not reach the result.
    const float view[16] = {0, 0, -1, 0, 0, 1, 0, 0, 1, 0, 0, 0, 5, 6, 7, 1};
    const TMatrix back = ViewRotationTransposed(view);
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) EXPECT_FLOAT_EQ(back.grid[i][j], view[4 * j + i]) << i << "," << j;
    // The view's 5, 6, 7 translation must not carry over; the test expects the offset row to sum
    // to 0 with w left at 1.
    EXPECT_FLOAT_EQ(back.grid[3][0] + back.grid[3][1] + back.grid[3][2], 0.0f);
    EXPECT_FLOAT_EQ(back.grid[3][3], 1.0f);
}

}  // namespace
}  // namespace korvelle_test
