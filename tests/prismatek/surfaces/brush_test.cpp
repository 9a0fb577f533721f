/*
 * Exercises TBrush's value semantics without a display. Colour setters divide by 255 and the other
 * setters store their values raw. BrushTexture grows the slot count and clamps the one frame
 * shared by all slots, and EntityTexture must track it step by step. Copies and the Get...Brush
 * accessors hand out separate brushes that still point at the same textures. CompareBrushes
 * equates brushes by their drawn settings and texture identity.
 */
#include "prismatek/surfaces/brush.h"

#include <gtest/gtest.h>

#include <functional>

#include "platform/memory.h"
#include "prismatek/core/pivot.h"
#include "prismatek/surfaces/surface.h"
#include "prismatek/surfaces/texture.h"

namespace korvelle_test {
namespace {

using namespace prismatek;

// Fills gltex with `frames` zero names so the name list length matches no_frames; only the count
// matters to the frame clamping here.
TTexture::Ptr TextureOfFrames(int frames) {
    auto t = platform::New<TTexture>();
    t->no_frames = frames;
    t->gltex.assign(frames, 0);
    return t;
}

TEST(Brush, NewBrushIsOpaqueWhiteAndEmpty) {
    TBrush b;
    EXPECT_EQ(b.no_texs, 0);
    EXPECT_EQ(b.name, "");
    EXPECT_EQ(b.red, 1.0f);
    EXPECT_EQ(b.green, 1.0f);
    EXPECT_EQ(b.blue, 1.0f);
    EXPECT_EQ(b.alpha, 1.0f);
    EXPECT_EQ(b.shine, 0.0f);
    EXPECT_EQ(b.blend, 0);
    EXPECT_EQ(b.fx, 0);
    EXPECT_EQ(b.tex_frame, 0);
    for (const auto& t : b.tex) EXPECT_EQ(t, nullptr);
}

TEST(Brush, ColoursAreDividedBy255OtherSettersStoreAsGiven) {
    auto b = TBrush::CreateBrush(255, 128, 0);
    EXPECT_FLOAT_EQ(b->red, 1.0f);
    EXPECT_FLOAT_EQ(b->green, 128.0f / 255.0f);
    EXPECT_FLOAT_EQ(b->blue, 0.0f);
    EXPECT_FLOAT_EQ(b->alpha, 1.0f);
    // No clamping is applied: 51/255 gives 0.2, 510 gives 2 and -255 gives -1.
    b->BrushColor(51, 510, -255);
    b->BrushAlpha(1.5f);
    b->BrushShininess(-2);
    b->BrushBlend(9);
    b->BrushFX(63);
    EXPECT_FLOAT_EQ(b->red, 0.2f);
    EXPECT_FLOAT_EQ(b->green, 2.0f);
    EXPECT_FLOAT_EQ(b->blue, -1.0f);
    EXPECT_FLOAT_EQ(b->alpha, 1.5f);
    EXPECT_FLOAT_EQ(b->shine, -2.0f);
    EXPECT_EQ(b->blend, 9);
    EXPECT_EQ(b->fx, 63);
    // FreeBrush returns 0, and the brush object remains valid afterwards.
    EXPECT_EQ(b->FreeBrush(), 0);
    b->BrushAlpha(0.5f);
    EXPECT_FLOAT_EQ(b->alpha, 0.5f) << "a freed brush stays usable";
}

TEST(Brush, BrushTextureRaisesSlotCountAndClampsTheSharedFrame) {
    auto t = TextureOfFrames(3);
    auto u = TextureOfFrames(1);
    TBrush b;
    struct Step {
        TTexture::Ptr texture;
        int frame, slot;
        int want_no_texs, want_frame;
    } steps[] = {
        {t, 5, 2, 3, 2},
        {u, -4, 0, 3, 0},
        {t, 1, 1, 3, 1},
        {t, 0, 8, 3, 1},   // slot out of range: nothing changes
        {t, 0, -1, 3, 1},
        {nullptr, 7, 5, 6, 7},  // no texture to clamp to: only the bottom applies
        {nullptr, -2, 5, 6, 0},
        {TextureOfFrames(0), 3, 4, 6, 0},  // no frames: the frame stays a valid index
    };
    // Steps run in order on one brush. Slot 2 raises no_texs to 3 and clamps frame 5 to t's last,
    // 2. Frame -4 becomes 0 and slot 0 keeps no_texs at 3. Slots 8 and -1 change nothing. With no
    // texture, 7 stays as given and -2 becomes 0, while slot 5 raises the count to 6.
    for (const auto& s : steps) {
        b.BrushTexture(s.texture, s.frame, s.slot);
        EXPECT_EQ(b.no_texs, s.want_no_texs) << "slot " << s.slot;
        EXPECT_EQ(b.tex_frame, s.want_frame) << "slot " << s.slot;
        // The slot contents are checked only for slots the brush can hold.
        if (s.slot >= 0 && s.slot < 8) {
            EXPECT_EQ(b.tex[s.slot], s.texture);
        }
    }
    EXPECT_EQ(b.tex[2], t);
    EXPECT_EQ(b.tex[0], u);
}

// Each step goes both to a plain brush and to the pivot's brush. The two must agree on frame,
// count and slots, including when slot 9 is ignored.
TEST(Brush, EntityTextureFollowsTheBrushRule) {
    const struct {
        TTexture::Ptr texture;
        int frame, slot;
    } steps[] = {{nullptr, 5, 0}, {TextureOfFrames(3), 5, 1}, {nullptr, -3, 2}, {nullptr, 4, 9},
                 {TextureOfFrames(0), 2, 3}};
    TBrush brush;
    auto pivot = TPivot::CreatePivot(nullptr);
    for (const auto& s : steps) {
        brush.BrushTexture(s.texture, s.frame, s.slot);
        pivot->EntityTexture(s.texture, s.frame, s.slot);
        EXPECT_EQ(pivot->brush->tex_frame, brush.tex_frame) << s.frame << " in slot " << s.slot;
        EXPECT_EQ(pivot->brush->no_texs, brush.no_texs) << s.frame << " in slot " << s.slot;
        EXPECT_EQ(pivot->brush->tex, brush.tex) << s.frame << " in slot " << s.slot;
    }
    pivot->FreeEntity();
}

TEST(Brush, CopyIsIndependentButSharesTextures) {
    auto t = TextureOfFrames(3);
    auto b = TBrush::CreateBrush(10, 20, 30);
    b->name = "stone";
    b->BrushTexture(t, 2, 1);
    auto c = b->Copy();
    // Copy makes a new brush object with its own slot array. Its name, frame, count and texture
    // pointers are equal to the original's, and later edits to the copy do not reach the original.
    EXPECT_NE(c, b);
    EXPECT_EQ(c->name, "stone");
    EXPECT_EQ(c->tex_frame, 2);
    EXPECT_EQ(c->no_texs, 2);
    EXPECT_EQ(c->tex[1], t);
    EXPECT_NE(&c->tex, &b->tex);
    c->BrushColor(255, 255, 255);
    c->BrushTexture(nullptr, 0, 1);
    EXPECT_FLOAT_EQ(b->red, 10.0f / 255.0f);
    EXPECT_EQ(b->tex[1], t);
}

TEST(Brush, CompareBrushesByDrawnPropertiesAndTextureIdentity) {
    auto t = TextureOfFrames(1);
    auto other = TextureOfFrames(1);
    using Edit = std::function<void(TBrush&)>;
    struct Case {
        const char* what;
        Edit edit;
        int want;
    } cases[] = {
        {"defaults", [](TBrush&) {}, 1},
        {"name", [](TBrush& b) { b.name = "x"; }, 1},
        {"tex_frame", [](TBrush& b) { b.tex_frame = 3; }, 1},
        {"no_texs", [](TBrush& b) { b.no_texs = 1; }, 0},
        {"red", [](TBrush& b) { b.red = 0.5f; }, 0},
        {"blue", [](TBrush& b) { b.blue = 0.5f; }, 0},
        {"alpha", [](TBrush& b) { b.alpha = 0.99f; }, 0},
        {"shine", [](TBrush& b) { b.shine = 0.1f; }, 0},
        {"blend", [](TBrush& b) { b.blend = 3; }, 0},
        {"fx", [](TBrush& b) { b.fx = 1; }, 0},
        {"texture only here", [&](TBrush& b) { b.tex[7] = t; }, 0},
        {"other texture", [&](TBrush& b) { b.tex[0] = other; }, 0},
    };
    for (const auto& c : cases) {
        // Each case starts from a fresh brush holding t in slot 0 and an unedited copy of it.
        auto a = platform::New<TBrush>();
        a->tex[0] = t;
        auto b = a->Copy();
        c.edit(*b);
        EXPECT_EQ(TBrush::CompareBrushes(a, b), c.want) << c.what;
        EXPECT_EQ(TBrush::CompareBrushes(b, a), c.want) << c.what;
    }
    // Both slots see the same texture, so a change of its blend changes both alike.
    auto a = platform::New<TBrush>();
    a->tex[0] = t;
    auto b = a->Copy();
    t->TextureBlend(3);
    EXPECT_EQ(TBrush::CompareBrushes(a, b), 1);

    // A null brush never equals a real one, while two null brushes compare equal.
    EXPECT_EQ(TBrush::CompareBrushes(a, nullptr), 0);
    EXPECT_EQ(TBrush::CompareBrushes(nullptr, a), 0);
    EXPECT_EQ(TBrush::CompareBrushes(TBrush::Ptr(), TBrush::Ptr()), 1);
}

TEST(Brush, GetSurfaceBrushHandsOutACopy) {
    auto s = platform::New<TSurface>();
    s->brush->BrushColor(0, 255, 0);
    // Returns a distinct brush equal to the surface's, so recolouring it leaves the surface red at
    // 0. A surface with no brush, or no surface at all, gives null.
    auto b = TBrush::GetSurfaceBrush(s);
    ASSERT_TRUE(b);
    EXPECT_NE(b, s->brush);
    EXPECT_EQ(TBrush::CompareBrushes(b, s->brush), 1);
    b->BrushColor(255, 0, 0);
    EXPECT_FLOAT_EQ(s->brush->red, 0.0f);

    s->brush = nullptr;
    EXPECT_EQ(TBrush::GetSurfaceBrush(s), nullptr);
    EXPECT_EQ(TBrush::GetSurfaceBrush(nullptr), nullptr);
}

TEST(Brush, GetEntityBrushHandsOutACopy) {
    auto pivot = TPivot::CreatePivot(nullptr);
    pivot->brush->BrushColor(0, 0, 255);
    // Same contract as the surface version; once the entity is freed it yields null.
    auto b = TBrush::GetEntityBrush(pivot);
    ASSERT_TRUE(b);
    EXPECT_NE(b, pivot->brush);
    b->BrushAlpha(0);
    EXPECT_FLOAT_EQ(pivot->brush->alpha, 1.0f);
    EXPECT_FLOAT_EQ(b->blue, 1.0f);

    pivot->FreeEntity();
    EXPECT_EQ(TBrush::GetEntityBrush(pivot), nullptr);
    EXPECT_EQ(TBrush::GetEntityBrush(nullptr), nullptr);
}

TEST(Brush, LoadBrushOfMissingFileHoldsNullInSlotZero) {
    // A failed load still gives a brush with one slot holding null. Whatever the last two
    // arguments set is not seen by CompareBrushes, so both brushes compare equal.
    auto a = TBrush::LoadBrush("no such file.png", 1, 3.0f, 4.0f);
    auto b = TBrush::LoadBrush("no such file.png", 1, -1.0f, 0.0f);
    ASSERT_TRUE(a);
    EXPECT_EQ(a->no_texs, 1);
    EXPECT_EQ(a->tex[0], nullptr);
    EXPECT_EQ(TBrush::CompareBrushes(a, b), 1);
}

}  // namespace
}  // namespace korvelle_test
