/*
 * Tests how pixel buffers become engine textures and brushes under the EngineTest fixture. A
 * texture made from a buffer is named "pixmap" and keeps the buffer's size. It gains flags from a
 * matching filter, is appended to the global TTexture::tex_list and holds RGBA8888 pixels prepared
 * for its flags. Grid frames, filling a given texture and brushes are covered too.
 */
#include "korvelle/pixmapbrush.h"

#include <gtest/gtest.h>

#include "support/engine_test.h"

namespace korvelle_test {
namespace {

using korvelle::LoadBrushPixmap;
using korvelle::LoadTexturePixmap;
using korvelle::PixTTexture;
using platform::PixelFormat;
using platform::TPixmap;

// A buffer of the given size and format with every pixel cleared to one ARGB value.
std::shared_ptr<TPixmap> Filled(int width, int height, PixelFormat format, std::uint32_t argb) {
    auto buffer = TPixmap::Create(width, height, format);
    buffer->Clear(argb);
    return buffer;
}

using PixmapBrushTest = EngineTest;

TEST_F(PixmapBrushTest, BufferBecomesAListedPixmapTextureAtItsOwnSides) {
    TTexture::TextureFilter("", TTexture::kMipmapped);  // a filter with no text matches "pixmap"
    const auto buffer = Filled(300, 200, PixelFormat::RGBA8888, 0xFF102030);
    const auto texture = LoadTexturePixmap(buffer, TTexture::kColor);
    ASSERT_TRUE(texture);
    EXPECT_EQ(texture->file, "pixmap");
    EXPECT_EQ(texture->file_abs, "pixmap");
    // kMipmapped is not passed in; it comes from the filter set at the top of the test.
    EXPECT_EQ(texture->flags, TTexture::kColor | TTexture::kMipmapped);
    EXPECT_EQ(texture->TextureWidth(), 300);  // no power-of-two resize
    EXPECT_EQ(texture->TextureHeight(), 200);
    EXPECT_EQ(texture->no_frames, 1);
    // Eight is the number of halvings that bring the longer side to 1: 150, 75, 37, 18, 9, 4, 2,
    // 1.
    EXPECT_EQ(texture->no_mipmaps, 8);  // 300 x 200 down to 1 x 1
    EXPECT_EQ(texture->pixmap, buffer);  // an RGBA buffer is held, not copied
    EXPECT_TRUE(texture->IsListed());
    EXPECT_EQ(TTexture::tex_list.Last(), texture);
}

TEST_F(PixmapBrushTest, PixelsArePreparedForTheFlags) {
    struct Case {
        PixelFormat format;
        int flags;
        std::uint32_t expected;  // 0xAARRGGBB of a pixel of colour 0x336699
    };
    // An RGB buffer is opaque without kAlpha and reads alpha 0x66 with it; an RGBA buffer keeps
    // its own 0x80.
    for (const Case& c : {Case{PixelFormat::RGB888, TTexture::kColor, 0xFF336699},
                          Case{PixelFormat::RGB888, TTexture::kColor | TTexture::kAlpha, 0x66336699},
                          Case{PixelFormat::RGBA8888, TTexture::kColor | TTexture::kAlpha, 0x80336699}}) {
        const auto texture = LoadTexturePixmap(Filled(4, 4, c.format, 0x80336699), c.flags);
        ASSERT_TRUE(texture);
        EXPECT_EQ(texture->pixmap->format, PixelFormat::RGBA8888);
        EXPECT_EQ(texture->pixmap->ReadPixel(1, 1), c.expected) << static_cast<int>(c.format) << " " << c.flags;
    }
}

TEST_F(PixmapBrushTest, FramesOfAGrid) {
    const auto buffer = Filled(128, 64, PixelFormat::RGBA8888, 0xFFFFFFFF);
    // The 128 x 64 buffer holds 4 x 2 = 8 cells of 32 x 32; each frame gets its own entry in
    // gltex.
    const auto texture = PixTTexture::LoadAnimTexturePixMap(buffer, TTexture::kColor, 32, 32, 5, 3);
    ASSERT_TRUE(texture);
    EXPECT_EQ(texture->no_frames, 3);
    EXPECT_EQ(texture->gltex.size(), 3u);
    EXPECT_EQ(texture->TextureWidth(), 32);
    // A grid that runs past the buffer's last cell, or no buffer at all, makes nothing.
    const std::size_t listed = TTexture::tex_list.Count();
    EXPECT_FALSE(PixTTexture::LoadAnimTexturePixMap(buffer, TTexture::kColor, 32, 32, 6, 3));
    EXPECT_FALSE(LoadTexturePixmap(nullptr, TTexture::kColor));
    // The count taken before the failing calls shows that they list no texture.
    EXPECT_EQ(TTexture::tex_list.Count(), listed);
}

TEST_F(PixmapBrushTest, FillsATextureGiven) {
    const auto given = TTexture::CreateTexture(8, 8);
    const auto texture = PixTTexture::LoadTexturePixMap(Filled(16, 4, PixelFormat::RGBA8888, 0), 1, given);
    // The given 8 x 8 texture is the one returned, refilled at the buffer's 16 x 4 size.
    EXPECT_EQ(texture, given);
    EXPECT_EQ(texture->TextureWidth(), 16);
    EXPECT_EQ(texture->file, "pixmap");
}

TEST_F(PixmapBrushTest, BrushCarriesTheBuffersTextureInSlotZero) {
    const auto buffer = Filled(8, 8, PixelFormat::RGBA8888, 0xFFFFFFFF);
    const auto brush = LoadBrushPixmap(buffer, TTexture::kColor, 4.0f, 4.0f);
    ASSERT_TRUE(brush);
    EXPECT_EQ(brush->no_texs, 1);
    ASSERT_TRUE(brush->tex[0]);
    EXPECT_EQ(brush->tex[0]->pixmap, buffer);
    EXPECT_EQ(brush->tex[0]->u_scale, 1.0f);  // the scales are not applied
    EXPECT_EQ(brush->red, 1.0f);
    // A missing buffer still yields a brush, only without a texture.
    EXPECT_EQ(LoadBrushPixmap(nullptr, 1, 1, 1)->no_texs, 0);
}

}  // namespace
}  // namespace korvelle_test
