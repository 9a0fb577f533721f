/*
 * Tests TPixmap end to end: writing and reading pixels, resizing, conversion between pixel
 * formats, windows onto a shared buffer, colour masking and the sizes Create refuses. Pixels go in
 * and come out as 32-bit ARGB words through WritePixel and ReadPixel whatever the stored format,
 * so each expected value is written in that one form. The Filled and PixelsOf helpers both walk
 * pixels row by row, so an expected vector reads in the same order as the one given to Filled.
 */
#include "platform/pixmap.h"

#include <gtest/gtest.h>

#include <vector>

namespace korvelle_test {
namespace {

using platform::PixelFormat;
using platform::TPixmap;

// Writes `argb` in row-major order: entry i goes to x = i % width, y = i / width, so with width 4
// entry 5 lands at (1, 1). `argb` needs width * height entries, and the size must be one Create
// accepts.
std::shared_ptr<TPixmap> Filled(int width, int height, PixelFormat format, const std::vector<std::uint32_t>& argb) {
    auto pixmap = TPixmap::Create(width, height, format);
    for (int i = 0; i < width * height; ++i) pixmap->WritePixel(i % width, i / width, argb[i]);
    return pixmap;
}

// Reads row by row in the same order Filled writes, so the result compares directly with Filled's
// input.
std::vector<std::uint32_t> PixelsOf(const TPixmap& pixmap) {
    std::vector<std::uint32_t> argb;
    for (int y = 0; y < pixmap.height; ++y) {
        for (int x = 0; x < pixmap.width; ++x) argb.push_back(pixmap.ReadPixel(x, y));
    }
    return argb;
}

TEST(PixmapResize, WidensByWeighingNeighboursPixelCentresApart) {
    // One row, black then white (red channel), with alpha falling from 255 to 0. Four new
    // centres fall at -0.25, 0.25, 0.75 and 1.25 of the old row: the outer two clamp, and
    // every channel truncates (63.75 gives 63).
    const auto source = Filled(2, 1, PixelFormat::RGBA8888, {0xFF000000, 0x00FF0000});
    // Going from 2 to 4 pixels puts each new centre half an old pixel apart, which gives the -0.25
    // to 1.25 positions named above.
    const auto wide = source->Resize(4, 1);
    ASSERT_TRUE(wide);
    EXPECT_EQ(wide->format, PixelFormat::RGBA8888);
    // At 0.25 the weights are 0.75 left and 0.25 right, so alpha is 0.75 * 255 = 191.25, which
    // truncates to 0xBF; the red channel mirrors this as 0x3F.
    EXPECT_EQ(PixelsOf(*wide), (std::vector<std::uint32_t>{0xFF000000, 0xBF3F0000, 0x3FBF0000, 0x00FF0000}));
}

TEST(PixmapResize, HalvingAveragesEachTwoByTwoBlockAndKeepsTheFormat) {
    const auto source = Filled(4, 2, PixelFormat::RGB888,
                               {0xFF000000, 0xFF0000FE, 0xFF101010, 0xFF101010,   //
                                0xFF00FE00, 0xFFFE0000, 0xFF303030, 0xFF303030});
    // Each output pixel averages one 2x2 block of the source.
    const auto half = source->Resize(2, 1);
    ASSERT_TRUE(half);
    EXPECT_EQ(half->format, PixelFormat::RGB888);
    // The first block's red values are 0, 0, 0 and 0xFE, and 0xFE / 4 = 63.5 truncates to 0x3F;
    // green and blue work out the same way. The second block averages 0x10 and 0x30 to 0x20.
    EXPECT_EQ(PixelsOf(*half), (std::vector<std::uint32_t>{0xFF3F3F3F, 0xFF202020}));
    // Resizing to the current size must leave every pixel as it was.
    EXPECT_EQ(PixelsOf(*source->Resize(4, 2)), PixelsOf(*source));
    EXPECT_EQ(source->Resize(0, 3), nullptr);
}

TEST(PixmapConvert, KeepsColourAndAlphaAcrossFormats) {
    // Alpha 0x80, red 0x20, green 0x40, blue 0x60.
    const std::uint32_t colour = 0x80204060;
    struct Case {
        PixelFormat format;
        std::uint32_t readBack;
    };
    // Formats without alpha read back opaque; A8 keeps only the alpha, with white colour; I8 reads
    // back opaque with all three channels equal.
    const Case cases[] = {
        {PixelFormat::RGBA8888, colour},     {PixelFormat::BGRA8888, colour},
        {PixelFormat::RGB888, 0xFF204060},   {PixelFormat::BGR888, 0xFF204060},
        {PixelFormat::A8, 0x80FFFFFF},       {PixelFormat::I8, 0xFF3A3A3A},
    };
    const auto source = Filled(1, 1, PixelFormat::RGBA8888, {colour});
    for (const Case& c : cases) {
        const auto converted = source->Convert(c.format);
        ASSERT_TRUE(converted);
        // For a one-pixel-wide pixmap the pitch is exactly one pixel's bytes, so there is no row
        // padding.
        EXPECT_EQ(converted->pitch, platform::BytesPerPixel(c.format));
        EXPECT_EQ(converted->ReadPixel(0, 0), c.readBack) << static_cast<int>(c.format);
    }
    // Byte order in memory: what the GL upload and the decoders rely on.
    const auto bgra = source->Convert(PixelFormat::BGRA8888);
    // BGRA stores blue, green, red and then alpha at increasing addresses.
    EXPECT_EQ(std::vector<std::uint8_t>(bgra->pixels, bgra->pixels + 4), (std::vector<std::uint8_t>{0x60, 0x40, 0x20, 0x80}));
}

TEST(PixmapWindow, SharesPixelsAndStaysOnTheBuffer) {
    auto pixmap = TPixmap::Create(4, 3, PixelFormat::RGB888);
    pixmap->Clear(0xFF000000);
    // The window starts at (1, 1), so its pixel (1, 1) is the parent's (2, 2).
    auto window = pixmap->Window(1, 1, 2, 2);
    ASSERT_TRUE(window);
    // The window shares the parent's row stride, because its rows lie inside the parent's rows.
    EXPECT_EQ(window->pitch, pixmap->pitch);
    window->WritePixel(1, 1, 0xFFABCDEF);
    EXPECT_EQ(pixmap->ReadPixel(2, 2), 0xFFABCDEF);

    const auto clipped = pixmap->Window(3, -5, 10, 7);  // only column 3, rows 0 and 1 lie on it
    ASSERT_TRUE(clipped);
    EXPECT_EQ(clipped->width, 1);
    EXPECT_EQ(clipped->height, 2);
    // A start at x 4 lies past the last column, and a zero width leaves nothing; both give null
    // instead of an empty view.
    EXPECT_EQ(pixmap->Window(4, 0, 2, 2), nullptr);
    EXPECT_EQ(pixmap->Window(0, 0, 0, 2), nullptr);

    // The view keeps the pixels alive after the buffer itself is gone.
    pixmap.reset();
    EXPECT_EQ(window->ReadPixel(1, 1), 0xFFABCDEF);
    EXPECT_EQ(window->ReadPixel(2, 0), 0u);  // outside the view
}

TEST(PixmapMask, MakesOneColourTransparentAndEverythingElseOpaque) {
    auto pixmap = Filled(3, 1, PixelFormat::RGBA8888, {0x00000000, 0x40000001, 0x10FFFFFF});
    // The key is RGB without alpha. A pixel whose RGB matches gets alpha 0 and every other pixel
    // gets alpha 255, whatever alpha it had before.
    pixmap->MaskColor(0x000000);
    // 0x40000001 differs from the key only by blue 1, and that is still enough to make it opaque.
    EXPECT_EQ(PixelsOf(*pixmap), (std::vector<std::uint32_t>{0x00000000, 0xFF000001, 0xFFFFFFFF}));

    auto rgb = Filled(1, 1, PixelFormat::RGB888, {0xFF000000});
    rgb->MaskColor(0x000000);  // no room for alpha: unchanged
    EXPECT_EQ(rgb->ReadPixel(0, 0), 0xFF000000);
}

TEST(PixmapCreate, RefusesSizesNoPictureHas) {
    EXPECT_EQ(TPixmap::Create(0, 10, PixelFormat::RGB888), nullptr);
    EXPECT_EQ(TPixmap::Create(10, -1, PixelFormat::RGB888), nullptr);
    // 2^20 by 2^20 pixels at 3 bytes each is 3 * 2^40 bytes, which is refused as null.
    EXPECT_EQ(TPixmap::Create(1 << 20, 1 << 20, PixelFormat::RGB888), nullptr);
}

}  // namespace
}  // namespace korvelle_test
