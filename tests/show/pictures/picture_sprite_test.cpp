/*
 * Follows a picture from file to sprite, step by step. The size arithmetic of Pow2Size,
 * TextureSizeLimit and PlanTextureSides is checked against tables of inputs. LoadScaledPixmap is
 * fed files of many kinds, written into the PictureRoadTest fixture's scratch folder. It must give
 * top-down RGBA8888 buffers of the planned sides, or nothing plus a line in the log file that
 * fixture reads back. SpriteFromPixmap and AddPictureListToSpriteList then turn buffers into
 * sprites, whose scales follow the raw aspect and whose texture bytes are counted.
 */
#include "show/pictures/picture_sprite.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <limits>
#include <string>
#include <utility>
#include <vector>

#include "picture_road.h"
#include "platform/freeimage_picture.h"
#include "prismatek/surfaces/brush.h"
#include "prismatek/surfaces/surface.h"
#include "prismatek/surfaces/texture.h"
#include "show/base/state.h"
#include "support/pictures.h"

namespace korvelle_test {
namespace {

using korvelle::LoadFormattedSprite;
using korvelle::LoadScaledPixmap;
using korvelle::PlanTextureSides;
using korvelle::Pow2Size;
using korvelle::SpriteFromPixmap;
using korvelle::TextureSides;
using korvelle::TextureSizeLimit;
using platform::PixelFormat;
using platform::TPixmap;

// The cases expect the smallest power of two not below n, never less than 1 and never above 2^30.
// So 1025 gives 2048, and anything past 2^30, up to INT32_MAX, gives 2^30 instead of doubling out
// of the int range.
TEST(PictureScalingTest, Pow2SizeNeverLoops) {
    const std::vector<std::pair<std::int32_t, std::int32_t>> cases{
        {-5, 1}, {0, 1}, {1, 1}, {2, 2}, {3, 4}, {1000, 1024}, {1024, 1024}, {1025, 2048},
        {(1 << 30) + 1, 1 << 30}, {std::numeric_limits<std::int32_t>::max(), 1 << 30}};
    for (const auto& [n, size] : cases) EXPECT_EQ(Pow2Size(n), size) << n;
}

// The expected limits are 64 × 2^q for quality q (0 → 64, 4 → 1024, 5 → 2048, 6 → 4096), with any
// fraction dropped (4.9 → 1024). A negative or NaN quality falls back to settings.textureQuality.
TEST(PictureScalingTest, LimitFromQualityOrSetting) {
    korvelle::ScriptedHost host;
    korvelle::ShowState show{host};
    show.settings.textureQuality = 4;
    EXPECT_EQ(TextureSizeLimit(show, -1.0f), 1024.0f);
    EXPECT_EQ(TextureSizeLimit(show, std::nanf("")), 1024.0f);
    EXPECT_EQ(TextureSizeLimit(show, 4.9f), 1024.0f);
    EXPECT_EQ(TextureSizeLimit(show, 0.0f), 64.0f);
    EXPECT_EQ(TextureSizeLimit(show, 5.0f), 2048.0f);
    EXPECT_EQ(TextureSizeLimit(show, 1e30f), static_cast<float>(1 << 30));  // no overflow
    show.settings.textureQuality = 0;
    EXPECT_EQ(TextureSizeLimit(show, -1.0f), 64.0f);
    show.settings.textureQuality = 6;
    EXPECT_EQ(TextureSizeLimit(show, -1.0f), 4096.0f);
}

// The cases fit one rule. Both sides are rounded up to powers of two, then halved together until
// the longer fits the limit, with the shorter never below 1. For example, 3000 x 2000 becomes 4096
// x 2048 and then 1024 x 512 at a limit of 1024, and 8192 x 2 becomes 1024 x 1.
TEST(PictureScalingTest, PlanOfSides) {
    struct Case {
        std::int32_t width, height;
        float limit;
        TextureSides sides;
    };
    for (const Case& c : {
             Case{3000, 2000, 1024, {1024, 512}}, Case{1000, 750, 1024, {1024, 1024}},
             Case{800, 600, 1024, {1024, 1024}}, Case{300, 200, 1024, {512, 256}},
             Case{1024, 700, 1024, {1024, 1024}}, Case{512, 512, 1024, {512, 512}},
             Case{2048, 512, 1024, {1024, 256}}, Case{512, 2048, 1024, {256, 1024}},
             Case{1, 1, 1024, {1, 1}}, Case{64, 64, 64, {64, 64}}, Case{65, 65, 64, {64, 64}},
             // Long thin pictures keep a row of at least one pixel.
             Case{3000, 2, 1024, {1024, 1}}, Case{3000, 3, 1024, {1024, 1}}, Case{2, 3000, 1024, {1, 1024}},
             Case{8192, 2, 1024, {1024, 1}},
             // textureQuality 0 and 6.
             Case{1000, 750, 64, {64, 64}}, Case{3000, 2000, 4096, {4096, 2048}},
         }) {
        EXPECT_EQ(PlanTextureSides(c.width, c.height, c.limit), c.sides)
            << c.width << " x " << c.height << " at " << c.limit;
    }
}

// A picture file of the kind named, written by the test.
struct PictureCase {
    // File name in the scratch folder; its extension does not pick the decoder, as png-named.jpg
    // shows.
    const char* name;
    // Builds the file's bytes afresh on each call.
    std::function<Bytes()> encode;
    TextureSides sides;         // {0, 0}: no picture
    std::uint32_t topLeft = 0;  // 0xAARRGGBB of the buffer's first pixel
};

PixelFn Solid(Rgba colour) {
    return [colour](int, int) { return colour; };
}

// The first half of a busy picture's file.
Bytes FirstHalf(FREE_IMAGE_FORMAT format) {
    Bytes whole = EncodePicture(format, 200, 200, false, [](int x, int y) {
        return Rgba{static_cast<std::uint8_t>(x * 7), static_cast<std::uint8_t>(y * 13),
                    static_cast<std::uint8_t>(x ^ y), 255};
    });
    whole.resize(whole.size() / 2);
    return whole;
}

// Built once as a function-local static. The sides are those expected at quality -1, that is, from
// the show's textureQuality setting, and a {0, 0} entry expects the decode to fail.
const std::vector<PictureCase>& DecodeCases() {
    static const std::vector<PictureCase> cases{
        {"rgb.png",
         [] {
             return EncodePicture(FIF_PNG, 300, 200, false, [](int x, int) {
                 return x < 150 ? Rgba{255, 0, 0, 255} : Rgba{0, 0, 255, 255};
             });
         },
         {512, 256},
         0xFFFF0000},
        {"alpha.png",
         [] {
             // The topLeft below is the 0xAARRGGBB of {32, 192, 64, 64}: alpha 0x40, then 0x20,
             // 0xC0, 0x40. The colour bytes come back as written, not multiplied by the alpha.
             return EncodeRgbaPng(64, 32, Solid({32, 192, 64, 64}));
         },
         {64, 32},
         0x4020C040},
        {"grey.png",
         [] {
             FIBITMAP* grey = FreeImage_Allocate(16, 16, 8);  // made with a grey ramp for its palette
             for (int y = 0; y < 16; ++y) std::fill_n(FreeImage_GetScanLine(grey, y), 16, BYTE{128});
             return SaveToBytes(grey, FIF_PNG);
         },
         {16, 16},
         0xFF808080},
        {"grey16.png",
         [] { return EncodeGrey16Png(8, 8, [](int, int) { return std::uint16_t{0x8000}; }); },
         {8, 8},
         0xFF808080},
        // Not powers of two, so resampled: the transparent entry keeps its alpha.
        {"paletted.png",
         [] {
             // Every pixel takes palette entry 1, whose alpha of 0 gives the 0x00 top byte of
             // 0x0007F807 even after resampling from 20 x 10 up to 32 x 16.
             return EncodePalettedPng(20, 10, {{10, 20, 30, 255}, {7, 248, 7, 0}}, [](int, int) { return 1; });
         },
         {32, 16},
         0x0007F807},
        {"photo.jpg",
         [] {
             return EncodePicture(FIF_JPEG, 128, 64, false, Solid({48, 128, 192, 255}), 95);
         },
         {128, 64},
         0xFF3080C0},
        {"picture.gif", [] { return GifClaimingSize(1, 1); }, {1, 1}, 0xFF000000},
        {"picture.bmp",
         [] {
             return EncodePicture(FIF_BMP, 32, 16, false, Solid({16, 32, 48, 255}));
         },
         {32, 16},
         0xFF102030},
        // A 32-bit BMP whose fourth bytes are all zero holds padding there, not alpha.
        {"padded.bmp",
         [] {
             // Written with alpha 0 in every pixel, yet expected back opaque as 0xFF102030.
             return EncodePicture(FIF_BMP, 32, 16, true, Solid({16, 32, 48, 0}));
         },
         {32, 16},
         0xFF102030},
        // The library refuses these BMPs; the platform's own reader takes them.
        {"v5.bmp",
         [] {
             return EncodeBmpV5(20, 10, Solid({16, 32, 48, 200}));
         },
         {32, 16},
         0xC8102030},
        {"run-length.bmp",
         [] {
             // Columns below 10 take entry 0, {10, 20, 30}, so the top-left pixel is 0xFF0A141E.
             return EncodeBmpRle8(20, 10, {{10, 20, 30, 255}, {40, 50, 60, 255}},
                                  [](int x, int) { return x < 10 ? 0 : 1; });
         },
         {32, 16},
         0xFF0A141E},
        {"grey.jpg",
         [] {
             FIBITMAP* grey = FreeImage_Allocate(24, 16, 8);
             for (int y = 0; y < 16; ++y) std::fill_n(FreeImage_GetScanLine(grey, y), 24, BYTE{128});
             return SaveToBytes(grey, FIF_JPEG);
         },
         {32, 16},
         0xFF808080},
        // libjpeg gives no RGB for CMYK: the library's decoder reads it.
        {"cmyk.jpg",
         [] {
             return EncodeCmykJpeg(16, 16, Solid({48, 128, 192, 255}));
         },
         {16, 16},
         0xFF3080C0},
        // The contents decide, not the name.
        {"png-named.jpg",
         [] {
             return EncodePicture(FIF_PNG, 16, 16, false, Solid({0, 255, 0, 255}));
         },
         {16, 16},
         0xFF00FF00},
        {"truncated.png", [] { return FirstHalf(FIF_PNG); }, {0, 0}},
        // A JPEG cut short shows as libjpeg leaves it, its lost rows grey.
        {"truncated.jpg", [] { return FirstHalf(FIF_JPEG); }, {256, 256}, 0xFF000500},
        {"empty.jpg", [] { return Bytes{}; }, {0, 0}},
        {"text.jpg", [] { return Bytes(3000, 'x'); }, {0, 0}},
    };
    return cases;
}

class PictureDecodeTest : public PictureRoadTest {};

TEST_F(PictureDecodeTest, PicturesOfEveryFormBecomeRgbaBuffersTopDown) {
    for (const PictureCase& c : DecodeCases()) {
        SCOPED_TRACE(c.name);
        const std::string path = folder.Path(c.name);
        WriteBytes(path, c.encode());
        const auto buffer = LoadScaledPixmap(state, path, -1.0f).pixmap;
        // A {0, 0} case expects no buffer and the failed-load line in the log; the others go on to
        // check format, sides and the first pixel.
        if (c.sides == TextureSides{}) {
            EXPECT_FALSE(buffer);
            EXPECT_TRUE(Logged("Failed to load FreeImage with file " + path));
            continue;
        }
        ASSERT_TRUE(buffer);
        EXPECT_EQ(buffer->format, PixelFormat::RGBA8888);
        EXPECT_EQ((TextureSides{buffer->width, buffer->height}), c.sides);
        // A pitch of width × 4 means the rows follow each other with no padding.
        EXPECT_EQ(buffer->pitch, buffer->width * 4);
        // ReadPixel gives 0xAARRGGBB, which is compared with topLeft one byte at a time at shifts
        // 0, 8, 16 and 24.
        const std::uint32_t got = buffer->ReadPixel(0, 0);
        for (int shift : {0, 8, 16, 24})  // JPEG and resampling may move a level or two
            EXPECT_NEAR(static_cast<int>((got >> shift) & 0xFF), static_cast<int>((c.topLeft >> shift) & 0xFF), 3)
                << std::hex << got;
    }
}

TEST_F(PictureDecodeTest, RawSizeIsThePicturesOwnEvenWhenDecodedSmaller) {
    // At quality 0 (sides of 64) the JPEG decoder is asked for an eighth of the picture.
    const std::string path = folder.Path("wide.jpg");
    WriteBytes(path, EncodePicture(FIF_JPEG, 2000, 1500, false, [](int x, int) {
                   return x < 1000 ? Rgba{224, 224, 224, 255} : Rgba{32, 32, 32, 255};
               }, 90));
    // Quality 0 sets a limit of 64, so 2000 x 1500 rounds up to 2048 x 2048 and is halved down to
    // 64 x 64. Meanwhile rawWidth and rawHeight keep the file's 2000 x 1500.
    const korvelle::ScaledPicture picture = LoadScaledPixmap(state, path, 0.0f);
    const auto& buffer = picture.pixmap;
    ASSERT_TRUE(buffer);
    EXPECT_EQ((TextureSides{buffer->width, buffer->height}), (TextureSides{64, 64}));
    EXPECT_EQ(picture.rawWidth, 2000);
    EXPECT_EQ(picture.rawHeight, 1500);
    // Column 2 of 64 lies in the picture's left half and column 61 in its right half, whose blue
    // bytes are 0xE0 (224) and 0x20 (32).
    EXPECT_NEAR(static_cast<int>(buffer->ReadPixel(2, 30) & 0xFF), 0xE0, 3);   // left half light
    EXPECT_NEAR(static_cast<int>(buffer->ReadPixel(61, 30) & 0xFF), 0x20, 3);  // right half dark
}

// Peak signal-to-noise ratio, in decibels, of the buffer's RGB against a 24-bit FreeImage bitmap
// of the same size. The bitmap's rows are stored bottom up, so buffer row y is matched with scan
// line height - 1 - y.
double Psnr(const TPixmap& buffer, FIBITMAP* picture) {
    double squares = 0;
    for (int y = 0; y < buffer.height; ++y) {
        const BYTE* want = FreeImage_GetScanLine(picture, buffer.height - 1 - y);
        const std::uint8_t* got = buffer.PixelPtr(0, y);
        for (int x = 0; x < buffer.width; ++x, want += 3, got += 4)
            for (const auto& [g, w] : {std::pair{got[0], want[FI_RGBA_RED]}, std::pair{got[1], want[FI_RGBA_GREEN]},
                                       std::pair{got[2], want[FI_RGBA_BLUE]}})
                squares += (g - w) * (g - w);
    }
    // Mean squared error over three channels of every pixel; the 1e-9 keeps the logarithm finite
    // when the two images are identical.
    return 10.0 * std::log10(255.0 * 255.0 / (squares / (3.0 * buffer.width * buffer.height) + 1e-9));
}

// A JPEG decoded at half its size, its rows resampled as they come, shows what the whole
// picture decoded and then resampled shows.
TEST_F(PictureDecodeTest, AJpegDecodedSmallerLooksLikeTheWholeOneResampled) {
    const std::string path = folder.Path("photo.jpg");
    WriteBytes(path, EncodePicture(FIF_JPEG, 1600, 1200, false, [](int x, int y) {
                   const double light = 120 + 60 * std::sin(x * 0.004) + 40 * std::cos(y * 0.006);
                   const double grain = 30 * std::sin(x * 0.09 + 3 * std::sin(y * 0.05)) * std::cos(y * 0.08);
                   const double edge = ((x / 150 + y / 100) % 2) ? 35 : -35;
                   const auto level = [](double v) { return static_cast<std::uint8_t>(std::clamp(v, 0.0, 255.0)); };
                   return Rgba{level(light + grain + edge), level(light + grain / 2), level(light - edge), 255};
               }, 90));
    // Quality 3 sets a limit of 512, so 1600 x 1200 rounds up to 2048 x 2048 and is quartered to
    // 512 x 512.
    const auto buffer = LoadScaledPixmap(state, path, 3.0f).pixmap;
    ASSERT_TRUE(buffer);
    ASSERT_EQ((TextureSides{buffer->width, buffer->height}), (TextureSides{512, 512}));
    FIBITMAP* whole = FreeImage_Load(FIF_JPEG, path.c_str(), 0);
    // The same 512 x 512 reached the plain way, by rescaling the whole decode bilinearly; 40 dB or
    // more counts as a match.
    FIBITMAP* plain = FreeImage_Rescale(whole, 512, 512, FILTER_BILINEAR);
    EXPECT_GE(Psnr(*buffer, plain), 40.0);
    FreeImage_Unload(plain);
    FreeImage_Unload(whole);
}

TEST_F(PictureDecodeTest, TheLibrarysPictureHoldsTheBuffersPixelsBottomUp) {
    const std::string path = folder.Path("halves.png");
    WriteBytes(path, EncodeRgbaPng(16, 8, [](int, int y) {
                   return y < 4 ? Rgba{250, 0, 0, 99} : Rgba{0, 0, 250, 255};
               }));
    const korvelle::ScaledPicture scaled = LoadScaledPixmap(state, path, -1.0f);
    ASSERT_TRUE(scaled);
    const platform::FreeImagePicture picture = platform::FreeImageFromPixmap(*scaled.pixmap);
    ASSERT_TRUE(picture);
    EXPECT_EQ(FreeImage_GetBPP(picture.get()), 32u);
    EXPECT_EQ(FreeImage_GetWidth(picture.get()), 16u);
    const BYTE* top = FreeImage_GetScanLine(picture.get(), 7);
    const BYTE* bottom = FreeImage_GetScanLine(picture.get(), 0);
    EXPECT_EQ(top[FI_RGBA_RED], 250);
    EXPECT_EQ(top[FI_RGBA_ALPHA], 99);
    EXPECT_EQ(bottom[FI_RGBA_BLUE], 250);
    EXPECT_EQ(bottom[FI_RGBA_ALPHA], 255);
}

TEST_F(PictureDecodeTest, RefusedPicturesGiveNothing) {
    // Small files claiming pictures over 2^28 pixels are refused from their headers.
    for (const ClaimedPicture& claim : PicturesClaimingHugeSizes()) {
        // Only the 30000 and 65535 claims are tried here. For scale, 30000 × 30000 is 900,000,000
        // pixels, well past 2^28 = 268,435,456.
        if (claim.file.find("30000") == std::string::npos && claim.file.find("65535") == std::string::npos) continue;
        const std::string path = folder.Path(claim.file);
        WriteBytes(path, claim.bytes);
        const korvelle::ScaledPicture refused = LoadScaledPixmap(state, path, -1.0f);
        EXPECT_FALSE(refused.pixmap) << claim.file;
        // A refused picture also leaves its raw sizes at zero.
        EXPECT_EQ((TextureSides{refused.rawWidth, refused.rawHeight}), TextureSides{}) << claim.file;
    }
    EXPECT_TRUE(Logged("Picture too large (30000 x 30000 pixels) in file " + folder.Path("30000x30000.png")));
    EXPECT_TRUE(Logged("Picture too large (65535 x 65535 pixels) in file " + folder.Path("65535x65535.gif")));
    // A hidden file gives nothing, without a word.
    const std::string hidden = folder.Path("._holiday.png");
    WriteSolidPicture(hidden, 8, 8);
    // Counting the log's lines before and after shows that neither the decode nor the sprite path
    // writes anything for a name starting with '._'.
    const std::size_t lines = FileLines().size();
    EXPECT_FALSE(LoadScaledPixmap(state, hidden, -1.0f));
    EXPECT_FALSE(LoadFormattedSprite(state, hidden, nullptr, 4.0f));
    EXPECT_EQ(FileLines().size(), lines);
}

class PictureSpriteTest : public PictureRoadTest {
protected:
    // An opaque white RGBA8888 buffer of the given sides, for tests that need no file.
    std::shared_ptr<TPixmap> Buffer(int width, int height) {
        auto buffer = TPixmap::Create(width, height, PixelFormat::RGBA8888);
        buffer->Clear(0xFFFFFFFF);
        return buffer;
    }
};

TEST_F(PictureSpriteTest, SpriteTakesTheRawAspectAndCountsItsTexture) {
    struct Case {
        std::int32_t rawWidth, rawHeight;
        float scaleX, scaleY;
    };
    const auto parent = prismatek::TPivot::CreatePivot(nullptr);
    // Without a raw size, the 1024 x 512 buffer's own sides serve.
    for (const Case& c : {Case{600, 800, 0.75f, 1.0f}, Case{800, 600, 1.0f, 0.75f}, Case{500, 500, 1.0f, 1.0f},
                          Case{0, 0, 1.0f, 0.5f}}) {
        // The longer raw side gets scale 1 and the shorter gets its ratio to the longer. So 600 x
        // 800 gives 0.75 across and 1 down, and raw 0 x 0 falls back to 1024 x 512, giving 1 and
        // 0.5.
        const auto [sprite, vramSize] =
            SpriteFromPixmap(state, korvelle::ScaledPicture(Buffer(1024, 512), c.rawWidth, c.rawHeight), parent);
        ASSERT_TRUE(sprite);
        EXPECT_FLOAT_EQ(sprite->scale_x, c.scaleX);
        EXPECT_FLOAT_EQ(sprite->scale_y, c.scaleY);
        EXPECT_EQ(sprite->GetParent(), parent);
        // 1024 × 512 × 4 = 2097152 bytes, the same in every case since the buffer's sides never
        // change.
        EXPECT_EQ(vramSize, 2097152);
        const auto brush = sprite->GetSurface(1)->brush;
        ASSERT_TRUE(brush && brush->tex[0]);
        EXPECT_EQ(brush->tex[0]->file, "pixmap");
        EXPECT_EQ(brush->tex[0]->flags, prismatek::TTexture::kColor);
        EXPECT_EQ(brush->red, 1.0f);
        EXPECT_EQ(brush->tex_frame, 0);
    }
}

// Decode-ahead hands pictures over before their sprites are made: each sprite keeps the
// aspect of its own picture, whatever was decoded after it.
TEST_F(PictureSpriteTest, EachPictureShapesItsOwnSpriteWhateverWasDecodedSince) {
    WriteSolidPicture(folder.Path("wide.png"), 300, 100);
    WriteSolidPicture(folder.Path("tall.png"), 100, 400);
    const korvelle::ScaledPicture wide = LoadScaledPixmap(state, folder.Path("wide.png"), -1.0f);
    const korvelle::ScaledPicture tall = LoadScaledPixmap(state, folder.Path("tall.png"), -1.0f);
    ASSERT_TRUE(wide && tall);
    const auto [wideSprite, wideBytes] = SpriteFromPixmap(state, wide, nullptr);
    const auto [tallSprite, tallBytes] = SpriteFromPixmap(state, tall, nullptr);
    ASSERT_TRUE(wideSprite && tallSprite);
    // Each scale comes from the picture passed in: 100 / 300 for the wide one and 100 / 400 for
    // the tall one, though the tall one was decoded last.
    EXPECT_FLOAT_EQ(wideSprite->scale_y, 100.0f / 300.0f);
    EXPECT_FLOAT_EQ(tallSprite->scale_x, 100.0f / 400.0f);
    // Both are brought to power-of-two sides: 512 x 128 and 128 x 512.
    EXPECT_EQ(wideBytes, 512 * 128 * 4);
    EXPECT_EQ(tallBytes, 128 * 512 * 4);
}

TEST_F(PictureSpriteTest, NoBufferNoSprite) {
    // The texture count is taken first, so the failed call can be shown to add no texture and no
    // entity.
    const std::size_t textures = prismatek::TTexture::tex_list.Count();
    EXPECT_FALSE(SpriteFromPixmap(state, korvelle::ScaledPicture{}, nullptr));
    EXPECT_TRUE(Logged("No pixmap to make sprite from"));
    EXPECT_EQ(prismatek::TTexture::tex_list.Count(), textures);
    EXPECT_TRUE(prismatek::TEntity::entity_list.Empty());
}

TEST_F(PictureSpriteTest, ListOfBuffersSkipsTheMissing) {
    platform::TList<TPixmap> buffers;
    buffers.AddLast(Buffer(4, 4));
    buffers.AddLast(nullptr);
    buffers.AddLast(Buffer(8, 8));
    platform::TList<prismatek::TSprite> sprites;
    // The nullptr entry is passed over: the call returns 0 here and makes two sprites, the last
    // from the 8 x 8 buffer.
    EXPECT_EQ(korvelle::AddPictureListToSpriteList(state, buffers, sprites, nullptr), 0);
    ASSERT_EQ(sprites.Count(), 2u);
    EXPECT_EQ(sprites.Last()->GetSurface(1)->brush->tex[0]->TextureWidth(), 8);
}

}  // namespace
}  // namespace korvelle_test
