/*
 * Tests the parts of TTexture that need no GL display: power-of-two sizing, mip side arithmetic,
 * pixel preparation (alpha from brightness, black masking, halving), file lookup and path
 * building, name filters, and loading through the shared texture list. Loads are matched on file,
 * flags and the texture's own settings. An equal request returns the listed texture, and any
 * difference loads a new one. A record passed in by the caller is reused, filled and listed, or
 * left untouched when the load fails. Failed and oversized requests must answer null and list
 * nothing.
 */
#include "prismatek/surfaces/texture.h"

#include <gtest/gtest.h>

#include <climits>
#include <fstream>
#include <vector>

#include "prismatek/surfaces/brush.h"
#include "prismatek/surfaces/debuglog.h"
#include "texture_fixture.h"

namespace korvelle_test {
namespace {

using platform::PixelFormat;
using platform::TPixmap;

// Snapshots tex_list as raw pointers in list order, so whole lists can be compared.
std::vector<TTexture*> Listed() {
    std::vector<TTexture*> out;
    for (const auto& t : TTexture::tex_list) out.push_back(t.get());
    return out;
}

// A buffer of the given format filled from RGBA values row by row.
TTexture::PixmapPtr Buffer(int w, int h, PixelFormat format, const std::vector<Rgba>& pixels) {
    // Packs each RGBA value into the 32-bit value WritePixel takes: alpha in the top byte, then
    // red, green and blue.
    auto p = TPixmap::Create(w, h, format);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const Rgba c = pixels[y * w + x];
            p->WritePixel(x, y, std::uint32_t(c[3]) << 24 | c[0] << 16 | c[1] << 8 | c[2]);
        }
    return p;
}

Rgba At(const TTexture::PixmapPtr& p, int x, int y) {
    // Reads four bytes in memory order, which in the RGBA8888 buffers checked here are red, green,
    // blue and alpha.
    const std::uint8_t* b = p->PixelPtr(x, y);
    return {b[0], b[1], b[2], b[3]};
}

TEST(TextureSizes, Pow2SizeIsTheSmallestPowerOfTwoAtLeastN) {
    // Results are clamped to the range 1 to 1 << 30: any value up to 1 gives 1, and values above 1
    // << 30, which has no larger power of two in an int, give 1 << 30.
    const struct {
        int n, want;
    } cases[] = {{INT_MIN, 1}, {0, 1}, {1, 1}, {2, 2}, {3, 4}, {100, 128}, {128, 128},
                 {1 << 30, 1 << 30}, {(1 << 30) + 1, 1 << 30}, {INT_MAX, 1 << 30}};
    for (const auto& c : cases) EXPECT_EQ(TTexture::Pow2Size(c.n), c.want) << c.n;
}

TEST(TextureSizes, MipmapSidesFollowTheChain) {
    TTexture t;
    t.width = 256;
    t.height = 64;
    t.no_mipmaps = 8;
    // Levels 0 to no_mipmaps halve each side down to 1, so 256 × 64 is 4 × 1 at level 6 and 2 × 1
    // at level 7; levels outside that range have sides of 0.
    const struct {
        int level, w, h;
    } cases[] = {{0, 256, 64}, {2, 64, 16}, {6, 4, 1}, {7, 2, 1}, {8, 1, 1}, {9, 0, 0}, {-1, 0, 0}};
    for (const auto& c : cases) {
        EXPECT_EQ(t.MipmapWidth(c.level), c.w) << c.level;
        EXPECT_EQ(t.MipmapHeight(c.level), c.h) << c.level;
    }
}

TEST(TextureSettings, ScaleStoresReciprocalsAndPositionNegates) {
    TTexture t;
    // Scales 2 and 4 are stored as 0.5 and 0.25, and a position of (0.25, -1) is stored as (-0.25,
    // 1).
    t.ScaleTexture(2, 4);
    t.PositionTexture(0.25f, -1);
    EXPECT_FLOAT_EQ(t.u_scale, 0.5f);
    EXPECT_FLOAT_EQ(t.v_scale, 0.25f);
    EXPECT_FLOAT_EQ(t.u_pos, -0.25f);
    EXPECT_FLOAT_EQ(t.v_pos, 1.0f);
}

TEST(TextureSettings, GetBrushTextureAnswersNullOutsideTheSlots) {
    auto t = platform::New<TTexture>();
    auto b = platform::New<TBrush>();
    // Only slot 7 holds a texture; the empty slot 0, indices outside the slots and a null brush
    // all answer null.
    b->tex[7] = t;
    EXPECT_EQ(TTexture::GetBrushTexture(b, 7), t);
    for (int index : {0, -1, 8, INT_MAX}) EXPECT_EQ(TTexture::GetBrushTexture(b, index), nullptr) << index;
    EXPECT_EQ(TTexture::GetBrushTexture(TBrush::Ptr(), 0), nullptr);
}

TEST(PixelSteps, ApplyAlphaTakesAlphaFromBrightness) {
    auto src = Buffer(3, 1, PixelFormat::RGB888, {{30, 60, 90, 255}, {255, 255, 254, 255}, {0, 0, 1, 255}});
    auto out = TTexture::ApplyAlpha(src);
    ASSERT_EQ(out->format, PixelFormat::RGBA8888);
    // Alpha becomes the truncated mean of red, green and blue: (30+60+90)/3 = 60, (255+255+254)/3
    // = 254.67 gives 254, and 1/3 gives 0. The result is RGBA8888 even from RGB input.
    EXPECT_EQ(At(out, 0, 0), (Rgba{30, 60, 90, 60}));
    EXPECT_EQ(At(out, 1, 0), (Rgba{255, 255, 254, 254}));
    EXPECT_EQ(At(out, 2, 0), (Rgba{0, 0, 1, 0}));
}

TEST(PixelSteps, MaskBlackHidesBlackAndFillsItFromNeighbours) {
    const Rgba K{0, 0, 0, 255};
    // Black at (0,0), at the centre, and in the lower-right corner, whose three
    // neighbours are all black.
    auto src = Buffer(3, 3, PixelFormat::RGBA8888,
                      {K, {10, 20, 30, 9}, {100, 0, 0, 9},
                       {40, 50, 61, 9}, K, K,
                       {7, 7, 7, 9}, K, K});
    // Non-black pixels become opaque. Each black pixel becomes transparent and takes the truncated
    // mean of its non-black neighbours among the eight around it, read from the source, so the
    // filled centre does not count for (0,0).
    auto out = TTexture::MaskBlack(src);
    EXPECT_EQ(At(out, 1, 0), (Rgba{10, 20, 30, 255}));
    // Centre: mean of (10,20,30), (100,0,0), (40,50,61), (7,7,7), truncated.
    EXPECT_EQ(At(out, 1, 1), (Rgba{39, 19, 24, 0}));
    // Corner (0,0): neighbours (10,20,30) and (40,50,61); the centre is black.
    EXPECT_EQ(At(out, 0, 0), (Rgba{25, 35, 45, 0}));
    // With no non-black neighbour, the pixel becomes all zeros.
    EXPECT_EQ(At(out, 2, 2), (Rgba{0, 0, 0, 0}));
}

TEST(PixelSteps, PreparationDependsOnFlagsAndSourceAlpha) {
    const Rgba pixel{30, 60, 90, 17};
    const Rgba black{0, 0, 0, 200};
    // Each case prepares a coloured pixel with alpha 17 and a black pixel with alpha 200. With no
    // flags, RGB input becomes opaque. Flag 2 derives alpha from brightness only when the source
    // format has no alpha of its own. Adding flag 4 makes the coloured pixel opaque and the black
    // one transparent, filled from its single neighbour.
    const struct {
        const char* what;
        PixelFormat format;
        int flags;
        Rgba want, want_black;
    } cases[] = {
        {"rgb, no flags", PixelFormat::RGB888, 0, {30, 60, 90, 255}, {0, 0, 0, 255}},
        {"rgb, alpha", PixelFormat::RGB888, 2, {30, 60, 90, 60}, {0, 0, 0, 0}},
        {"bgr, alpha", PixelFormat::BGR888, 2, {30, 60, 90, 60}, {0, 0, 0, 0}},
        {"rgba, alpha keeps its own", PixelFormat::RGBA8888, 2, {30, 60, 90, 17}, {0, 0, 0, 200}},
        {"bgra, alpha keeps its own", PixelFormat::BGRA8888, 2, {30, 60, 90, 17}, {0, 0, 0, 200}},
        {"rgb, alpha and mask", PixelFormat::RGB888, 6, {30, 60, 90, 255}, {30, 60, 90, 0}},
        {"rgba, alpha and mask", PixelFormat::RGBA8888, 6, {30, 60, 90, 255}, {30, 60, 90, 0}},
    };
    for (const auto& c : cases) {
        auto out = TTexture::PreparePixmap(Buffer(2, 1, c.format, {pixel, black}), c.flags);
        ASSERT_EQ(out->format, PixelFormat::RGBA8888) << c.what;
        EXPECT_EQ(At(out, 0, 0), c.want) << c.what;
        EXPECT_EQ(At(out, 1, 0), c.want_black) << c.what;
    }
    // A null buffer passes through as null.
    EXPECT_EQ(TTexture::PreparePixmap(nullptr, 6), nullptr);
}

TEST(PixelSteps, MipHalvingAveragesBlocksWithTruncation) {
    // 4 x 2: the 2 x 2 blocks average to (1+2+5+7)/4 = 3.75 -> 3 and (10+11+250+255)/4 -> 131.
    auto level = Buffer(4, 2, PixelFormat::RGBA8888,
                        {{1, 0, 0, 255}, {2, 0, 0, 255}, {10, 9, 0, 255}, {11, 9, 0, 255},
                         {5, 0, 0, 255}, {7, 0, 0, 255}, {250, 9, 0, 255}, {255, 9, 0, 255}});
    auto half = TTexture::HalveMipmap(level);
    ASSERT_EQ(half->width, 2);
    ASSERT_EQ(half->height, 1);
    EXPECT_EQ(At(half, 0, 0), (Rgba{3, 0, 0, 255}));
    EXPECT_EQ(At(half, 1, 0), (Rgba{131, 9, 0, 255}));

    // A 1 × 2 column halves only its height: (0 + 255)/2 = 127.5 truncates to 127 in every
    // channel.
    auto column = TTexture::HalveMipmap(Buffer(1, 2, PixelFormat::RGBA8888, {{0, 0, 0, 0}, {255, 255, 255, 255}}));
    ASSERT_EQ(column->width, 1);
    ASSERT_EQ(column->height, 1);
    EXPECT_EQ(At(column, 0, 0), (Rgba{127, 127, 127, 127}));
}

TEST(PixelSteps, AdjustPixmapResizesOnlyOddSides) {
    auto square = TPixmap::Create(64, 32, PixelFormat::RGBA8888);
    // Power-of-two sides return the same buffer object. Other sides give a new buffer scaled up to
    // the next powers of two, 100 × 60 to 128 × 64, and the source keeps its size.
    EXPECT_EQ(TTexture::AdjustPixmap(square), square);
    auto odd = TPixmap::Create(100, 60, PixelFormat::RGBA8888);
    auto adjusted = TTexture::AdjustPixmap(odd);
    EXPECT_EQ(adjusted->width, 128);
    EXPECT_EQ(adjusted->height, 64);
    EXPECT_EQ(odd->width, 100);
}

using FileLookup = TextureTest;

TEST_F(FileLookup, FindsTheNameOrItsBareFileName) {
    WriteSolidPicture("wall.png", 2, 2);
    // A folder counts as found, as the "maps" case shows.
    std::filesystem::create_directory("maps");
    std::vector<std::string> log;
    // Captures debug log lines to see which misses are reported; the previous hook is put back
    // afterwards.
    auto previous = SetDebugLogHook([&](const std::string& line) { log.push_back(line); });

    const struct {
        std::string name, want_name;
        int want;
    } cases[] = {
        {"wall.png", "wall.png", 1},
        {"textures\\wall.png", "wall.png", 1},
        {"C:\\x\\textures/wall.png", "wall.png", 1},
        {"/nowhere/wall.png", "wall.png", 1},
        {"maps", "maps", 1},
        {"maps/none.png", "maps/none.png", 0},
        {"", "", 0},
    };
    for (const auto& c : cases) {
        std::string name = c.name;
        EXPECT_EQ(TTexture::FileFind(name), c.want) << c.name;
        EXPECT_EQ(name, c.want_name) << c.name;
    }
    SetDebugLogHook(previous);
    EXPECT_EQ(log, (std::vector<std::string>{"ERROR: Cannot find texture: none.png",
                                              "ERROR: Cannot find texture: "}));
}

TEST_F(FileLookup, FileAbsPrefixesTheWorkingFolderUnlessTheNameHasADrive) {
    // A name starting with a drive is kept, with backslashes turned to slashes. Any other name,
    // even one starting with /, is appended to the working folder after a slash, hence the double
    // slash.
    EXPECT_EQ(TTexture::FileAbs("C:\\maps\\a.png"), "C:/maps/a.png");
    EXPECT_EQ(TTexture::FileAbs("maps\\a.png"), Cwd() + "/maps/a.png");
    EXPECT_EQ(TTexture::FileAbs("/abs/a.png"), Cwd() + "//abs/a.png");
}

TEST_F(FileLookup, BareNameFallbackSetsFileAndName) {
    WriteSolidPicture("wall.png", 2, 2);
    // The backslash path does not exist, so the load falls back to the bare name; file records the
    // name found and TextureName gives its absolute form.
    auto t = TTexture::LoadTexture("textures\\wall.png");
    ASSERT_TRUE(t);
    EXPECT_EQ(t->file, "wall.png");
    EXPECT_EQ(t->TextureName(), Cwd() + "/wall.png");
}

using TextureFilters = TextureTest;

TEST_F(TextureFilters, FiltersAddFlagsByCaseSensitiveSubstring) {
    // The flags of each rule whose text appears in the file name are ORed in, case-sensitively:
    // "sky_day.png" gets 48 | 64 = 112, "nightsky.png" gets 48 and "Sky.png" nothing. An empty
    // file name matches neither rule, and the flag 1 already set is kept.
    TTexture::TextureFilter("sky", 16 + 32);
    TTexture::TextureFilter("day", 64);
    const struct {
        const char* file;
        int want;
    } cases[] = {{"sky_day.png", 112}, {"nightsky.png", 48}, {"Sky.png", 0}, {"", 0}};
    for (const auto& c : cases) {
        TTexture t;
        t.file = c.file;
        t.flags = 1;
        t.FilterFlags();
        EXPECT_EQ(t.flags, 1 | c.want) << c.file;
    }
}

TEST_F(TextureFilters, DefaultRuleMipmapsEveryLoadUntilCleared) {
    WriteSolidPicture("a.png", 4, 2);
    // An empty pattern matches every file name, so the load gets flags 9; the 4 × 2 picture then
    // gains two mip levels, 2 × 1 and 1 × 1.
    TTexture::TextureFilter("", 9);
    auto t = TTexture::LoadTexture("a.png", 0);
    ASSERT_TRUE(t);
    EXPECT_EQ(t->flags, 9);
    EXPECT_EQ(t->CountMipmaps(), 2);
    EXPECT_EQ(t->MipmapWidth(2), 1);
    EXPECT_EQ(t->MipmapHeight(2), 1);

    TTexture::ClearTextureFilters();
    EXPECT_TRUE(TTexture::filter_list.Empty());
    // With the rules cleared, the same call gives flags 0, which no longer matches the listed
    // texture's 9, so a new texture is loaded.
    auto u = TTexture::LoadTexture("a.png", 0);
    ASSERT_TRUE(u);
    EXPECT_NE(u, t);
    EXPECT_EQ(u->flags, 0);
    EXPECT_EQ(u->CountMipmaps(), 0);
}

using TextureLoading = TextureTest;

TEST_F(TextureLoading, EqualLoadsShareOneListedTexture) {
    WriteSolidPicture("a.png", 4, 4);
    // The same file and flags return the listed texture rather than loading again.
    auto first = TTexture::LoadTexture("a.png", 1);
    ASSERT_TRUE(first);
    EXPECT_EQ(TTexture::LoadTexture("a.png", 1), first);
    EXPECT_EQ(Listed(), std::vector<TTexture*>{first.get()});

    auto other_flags = TTexture::LoadTexture("a.png", 3);
    EXPECT_NE(other_flags, first);
    // Changing the blend of the listed texture makes it differ from a fresh load with flags 1, so
    // the next load lists a third texture; the list keeps insertion order.
    first->TextureBlend(3);
    auto after_blend = TTexture::LoadTexture("a.png", 1);
    EXPECT_NE(after_blend, first);
    EXPECT_EQ(Listed(), (std::vector<TTexture*>{first.get(), other_flags.get(), after_blend.get()}));
}

TEST_F(TextureLoading, PassedRecordReusesOnlyAnEqualTexture) {
    WriteSolidPicture("a.png", 4, 4);
    auto listed = TTexture::LoadTexture("a.png", 1);
    auto record = platform::New<TTexture>();
    // The equal listed texture is returned. The record's file is still set to "a.png", but it gets
    // no pixel buffer and no place in the list.
    EXPECT_EQ(TTexture::LoadTexture("a.png", 1, record), listed);
    EXPECT_FALSE(record->IsListed());
    EXPECT_EQ(record->file, "a.png");
    EXPECT_EQ(record->pixmap, nullptr);

    // Another coordinate set draws differently, so it is a texture of its own.
    auto second_set = platform::New<TTexture>();
    second_set->coords = 1;
    EXPECT_EQ(TTexture::LoadTexture("a.png", 1, second_set), second_set);
    EXPECT_EQ(listed->coords, 0);

    auto moved = platform::New<TTexture>();
    moved->u_pos = 0.5f;
    // A record that differs in position loads as itself and is listed; loading it again finds it
    // as the equal listed texture, so the list holds three.
    auto loaded = TTexture::LoadTexture("a.png", 1, moved);
    EXPECT_EQ(loaded, moved);
    EXPECT_TRUE(moved->IsListed());
    EXPECT_EQ(TTexture::LoadTexture("a.png", 1, moved), moved) << "finds itself, stays listed once";
    EXPECT_EQ(TTexture::tex_list.Count(), 3u);
}

TEST_F(TextureLoading, FailedLoadsAnswerNullAndListNothing) {
    WriteSolidPicture("a.png", 128, 64);
    // A file whose contents do not decode, and a folder named like a picture, must both fail to
    // load.
    std::ofstream("bad.png") << "not a picture";
    std::filesystem::create_directory("folder.png");
    auto record = platform::New<TTexture>();
    record->file = "old";
    record->flags = 5;
    // Against the 128 × 64 picture, 32 × 32 cells make a 4 × 2 grid of eight, so first 6 with
    // count 3 would need a ninth cell. A size on one side only, cells larger than the picture and
    // any negative value must fail too.
    const struct {
        const char* what;
        const char* file;
        int fw, fh, first, count;
    } cases[] = {
        {"missing", "none.png", 0, 0, 0, 1},
        {"undecodable", "bad.png", 0, 0, 0, 1},
        {"folder", "folder.png", 0, 0, 0, 1},
        {"width only", "a.png", 32, 0, 0, 1},
        {"height only", "a.png", 0, 32, 0, 1},
        {"cell wider than image", "a.png", 256, 32, 0, 1},
        {"cell taller than image", "a.png", 32, 128, 0, 1},
        {"negative size", "a.png", -32, 32, 0, 1},
        {"negative first", "a.png", 32, 32, -1, 1},
        {"negative count", "a.png", 32, 32, 0, -1},
        {"past the last row", "a.png", 32, 32, 6, 3},
        {"huge count", "a.png", 32, 32, 0, INT_MAX},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(TTexture::LoadAnimTexture(c.file, 0, c.fw, c.fh, c.first, c.count), nullptr) << c.what;
        EXPECT_EQ(TTexture::LoadAnimTexture(c.file, 0, c.fw, c.fh, c.first, c.count, record), nullptr) << c.what;
        // A failed load leaves the caller's record as it was: its file, flags and pixmap.
        EXPECT_EQ(record->file, "old") << c.what;
        EXPECT_EQ(record->flags, 5) << c.what;
        EXPECT_EQ(record->pixmap, nullptr) << c.what;
    }
    EXPECT_TRUE(TTexture::tex_list.Empty());
    // A cube-map load of an undecodable file must also fail and list nothing.
    EXPECT_EQ(TTexture::LoadCubeMapTexture("bad.png", 128), nullptr);
    EXPECT_TRUE(TTexture::tex_list.Empty());
}

// Sizes no pixel buffer holds, asked for directly or claimed by a picture file's header:
// Null and nothing listed, never a crash or an attempt to allocate them.
TEST_F(TextureLoading, RequestsTooLargeForABufferAnswerNullAndListNothing) {
    const struct {
        const char* what;
        int w, h, flags, frames;
    } created[] = {
        {"20000 x 20000", 20000, 20000, 0, 1},
        {"1000 frames of 100 x 100", 100, 100, 0, 1000},
        {"a cube map of faces 12000 wide", 12000, 16, 128, 1},
        {"frames whose total width overflows an int", 100, 100, 0, INT_MAX},
        {"a side that overflows with its frames", INT_MAX, 2, 8, 3},
    };
    auto record = platform::New<TTexture>();
    // Each size is tried as a new texture and into a record, and the record's pixmap must stay
    // null.
    for (const auto& c : created) {
        EXPECT_EQ(TTexture::CreateTexture(c.w, c.h, c.flags, c.frames), nullptr) << c.what;
        EXPECT_EQ(TTexture::CreateTexture(c.w, c.h, c.flags, c.frames, record), nullptr) << c.what;
        EXPECT_EQ(record->pixmap, nullptr) << c.what;
    }
    // Files whose headers claim oversized pictures must fail under flags 0, 8 and 128 and as an
    // animation grid.
    for (const auto& c : PicturesClaimingHugeSizes()) {
        WriteBytes(c.file, c.bytes);
        for (int flags : {0, 8, 128}) EXPECT_EQ(TTexture::LoadTexture(c.file, flags), nullptr) << c.file << " " << flags;
        EXPECT_EQ(TTexture::LoadAnimTexture(c.file, 0, 16, 16, 0, 4), nullptr) << c.file;
    }
    EXPECT_TRUE(TTexture::tex_list.Empty());
}

// Picture files of the forms users' folders hold, as their textures' prepared pixels.
TEST_F(TextureLoading, PicturesOfEveryFormGiveTheirOwnPixels) {
    const std::vector<Rgba> palette = {{200, 10, 10, 0}, {10, 200, 10, 128}, {10, 10, 200, 255}};
    const std::vector<Rgba> two = {{0, 0, 0, 255}, {250, 240, 230, 255}};
    const auto opaque = [](int x, int y) { return Rgba{static_cast<std::uint8_t>(60 * x), 90, static_cast<std::uint8_t>(60 * y), 255}; };
    const auto translucent = [](int x, int y) { return Rgba{static_cast<std::uint8_t>(60 * x), 90, 30, static_cast<std::uint8_t>(80 * y)}; };
    const auto grey = [](int x, int) { return static_cast<std::uint8_t>(x * 30); };
    const auto checker = [](int x, int y) { return (x + y) % 2 == 1; };
    // Returns the colour with only its alpha replaced.
    const auto with_alpha = [](Rgba c, int alpha) {
        c[3] = static_cast<std::uint8_t>(alpha);
        return c;
    };
    struct Case {
        const char* what;
        const char* file;
        Bytes bytes;
        int flags;
        PixelFn want;
        int tolerance;
    };
    // Each case writes one encoded picture and gives the prepared pixels it must produce. A 16-bit
    // grey level g × 257 must come back as g, and a 24-bit picture under flag 2 takes as alpha the
    // truncated mean of its channels. The run-length BMP comes back opaque despite its palette's
    // alphas. The CMYK JPEG may be off by 8 per channel; the others must match exactly.
    const Case cases[] = {
        {"16-bit grey keeps its levels", "grey.png",
         EncodeGrey16Png(4, 2, [&](int x, int y) { return static_cast<std::uint16_t>(grey(x, y) * 257); }), 0,
         [&](int x, int y) { return Rgba{grey(x, y), grey(x, y), grey(x, y), 255}; }, 0},
        {"an opaque 32-bit picture keeps its alpha under flag 2", "opaque.png", EncodeRgbaPng(4, 2, opaque), 2,
         opaque, 0},
        {"a 24-bit picture takes alpha from brightness under flag 2", "plain.png",
         EncodePicture(FIF_PNG, 4, 2, false, opaque), 2,
         [&](int x, int y) {
             const Rgba c = opaque(x, y);
             return with_alpha(c, (c[0] + c[1] + c[2]) / 3);
         },
         0},
        {"paletted with a transparency table", "palette.png",
         EncodePalettedPng(3, 2, palette, [](int x, int) { return x; }), 2, [&](int x, int) { return palette[x]; }, 0},
        {"CMYK JPEG", "cmyk.jpg", EncodeCmykJpeg(16, 8, opaque), 0, opaque, 8},
        {"BMP with a V5 header", "v5.bmp", EncodeBmpV5(4, 2, translucent), 0, translucent, 0},
        {"1-bit BMP", "mono.bmp", EncodeBmp1Bit(4, 2, two, checker), 0,
         [&](int x, int y) { return two[checker(x, y)]; }, 0},
        {"run-length BMP", "rle.bmp", EncodeBmpRle8(4, 2, palette, [](int x, int) { return x / 2; }), 0,
         [&](int x, int) { return with_alpha(palette[x / 2], 255); }, 0},
    };
    for (const auto& c : cases) {
        WriteBytes(c.file, c.bytes);
        const auto t = TTexture::LoadTexture(c.file, c.flags);
        ASSERT_TRUE(t) << c.what;
        ASSERT_EQ(t->pixmap->format, PixelFormat::RGBA8888) << c.what;
        int wrong = 0;
        for (int y = 0; y < t->pixmap->height; ++y)
            for (int x = 0; x < t->pixmap->width; ++x) {
                const Rgba got = At(t->pixmap, x, y), want = c.want(x, y);
                // Counts channels, not pixels, that are off by more than the case's tolerance.
                for (int k = 0; k < 4; ++k) wrong += std::abs(got[k] - want[k]) > c.tolerance;
            }
        EXPECT_EQ(wrong, 0) << c.what;
    }
}

TEST_F(TextureLoading, FrameGridsThatFit) {
    WriteSolidPicture("a.png", 128, 64);
    // For the 128 × 64 picture, zero cell sizes take the whole picture as one frame. 48 × 20 cells
    // are raised to 64 × 32, and count 0 gives a listed texture with no frames and sides of 0.
    const struct {
        int fw, fh, first, count;
        int want_frames, want_w, want_h;
    } cases[] = {
        {0, 0, 0, 1, 1, 128, 64},
        {32, 32, 3, 3, 3, 32, 32},
        {32, 32, 8, 1, 1, 32, 32},  // first frame wraps to the top row
        {48, 20, 0, 2, 2, 64, 32},  // cells are adjusted to powers of two
        {32, 32, 0, 0, 0, 0, 0},
    };
    for (const auto& c : cases) {
        TGlobal::ClearWorld(0, 0, 1);  // so no case reuses the texture of another
        auto t = TTexture::LoadAnimTexture("a.png", 0, c.fw, c.fh, c.first, c.count);
        ASSERT_TRUE(t) << c.fw << "x" << c.fh;
        EXPECT_EQ(t->no_frames, c.want_frames);
        EXPECT_EQ(t->gltex.size(), static_cast<std::size_t>(c.want_frames));
        EXPECT_EQ(t->TextureWidth(), c.want_w);
        EXPECT_EQ(t->TextureHeight(), c.want_h);
        EXPECT_TRUE(t->IsListed());
    }
}

TEST_F(TextureLoading, SidesBecomePowersOfTwoAndTheChainReachesOne) {
    WriteSolidPicture("odd.png", 100, 60);
    WriteSolidPicture("wide.png", 256, 64);
    // The texture's sides become 128 × 64, while its pixmap keeps the picture's 100 × 60.
    auto odd = TTexture::LoadTexture("odd.png");
    ASSERT_TRUE(odd);
    EXPECT_EQ(odd->TextureWidth(), 128);
    EXPECT_EQ(odd->TextureHeight(), 64);
    EXPECT_EQ(odd->pixmap->width, 100);
    EXPECT_EQ(odd->pixmap->height, 60);
    auto wide = TTexture::LoadTexture("wide.png", 8);
    ASSERT_TRUE(wide);
    // A width of 256 with mipmaps gives log2 256 = 8 levels below level 0.
    EXPECT_EQ(wide->CountMipmaps(), 8);
}

TEST_F(TextureLoading, CreateTextureMakesClearedListedFrames) {
    // A side of 100 is raised to 128, which has seven mip levels below level 0, and every pixel of
    // the new buffer is 0.
    auto t = TTexture::CreateTexture(100, 100, 8, 2);
    ASSERT_TRUE(t);
    EXPECT_TRUE(t->IsListed());
    EXPECT_EQ(t->file, "");
    EXPECT_EQ(t->no_frames, 2);
    EXPECT_EQ(t->gltex.size(), 2u);
    EXPECT_EQ(t->TextureWidth(), 128);
    EXPECT_EQ(t->CountMipmaps(), 7);
    for (int y = 0; y < t->pixmap->height; ++y)
        for (int x = 0; x < t->pixmap->width; ++x) ASSERT_EQ(t->pixmap->ReadPixel(x, y), 0u);

    auto record = platform::New<TTexture>();
    // Created into a record, the texture is the record itself and is not listed.
    EXPECT_EQ(TTexture::CreateTexture(8, 8, 0, 1, record), record);
    EXPECT_FALSE(record->IsListed());
    // A zero or negative side together with a negative frame count still gives a texture, with no
    // frames and no names.
    for (auto sides : {std::pair{0, 4}, std::pair{4, -1}}) {
        auto tiny = TTexture::CreateTexture(sides.first, sides.second, 8, -3);
        ASSERT_TRUE(tiny);
        EXPECT_EQ(tiny->no_frames, 0);
        EXPECT_TRUE(tiny->gltex.empty());
    }
}

TEST_F(TextureLoading, CubeMapsTakeSixFacesAtLevelZero) {
    // A cube map keeps one frame and no mipmaps, whatever the frame count and flag 8 ask for.
    auto blank = TTexture::CreateTexture(64, 64, 128 + 8, 3);
    EXPECT_EQ(blank->no_frames, 1);
    EXPECT_EQ(blank->CountMipmaps(), 0);
    EXPECT_EQ(blank->TextureWidth(), 64);
    EXPECT_EQ(blank->gltex.size(), 1u);

    WriteSolidPicture("strip.png", 1000, 128);
    WriteSolidPicture("thin.png", 5, 4);
    // A filter that adds the cube-map flag does not turn a load into a cube map.
    TTexture::TextureFilter("strip", 128);
    // The filter raises the flags to 128, yet the 1000-wide picture loads flat, 1024 wide.
    auto flat = TTexture::LoadTexture("strip.png", 0);
    ASSERT_TRUE(flat);
    EXPECT_EQ(flat->flags, 128);
    EXPECT_EQ(flat->TextureWidth(), 1024);
    // Unlisted, so the cube-map load below does not find it as an equal texture.
    flat->FreeTexture();
    TTexture::ClearTextureFilters();

    // Loaded as a cube map, the strip has faces 256 wide, the power of two above a sixth of 1000
    // (166), and keeps the height 128; the 5-pixel-wide picture fails.
    auto strip = TTexture::LoadTexture("strip.png", 128);
    ASSERT_TRUE(strip);
    EXPECT_EQ(strip->TextureWidth(), 256);
    EXPECT_EQ(strip->TextureHeight(), 128);
    EXPECT_EQ(TTexture::LoadTexture("thin.png", 128), nullptr);
}

TEST_F(TextureLoading, FreedTextureIsUnlistedAndBindsNothing) {
    WriteSolidPicture("a.png", 16, 8);
    auto t = TTexture::LoadAnimTexture("a.png", 0, 8, 8, 0, 2);
    ASSERT_TRUE(t);
    auto brush = platform::New<TBrush>();
    brush->BrushTexture(t, 1, 0);
    // FreeTexture answers 0, unlists the texture and drops its names and pixels but keeps its
    // sizes. A brush still holding it gets name 0 for its frame, and a second free also answers 0.
    EXPECT_EQ(t->FreeTexture(), 0);
    EXPECT_FALSE(t->IsListed());
    EXPECT_TRUE(TTexture::tex_list.Empty());
    EXPECT_TRUE(t->gltex.empty());
    EXPECT_EQ(t->pixmap, nullptr);
    EXPECT_EQ(t->TextureWidth(), 8);
    EXPECT_EQ(brush->tex[0]->FrameName(brush->tex_frame), 0u);
    EXPECT_EQ(t->FreeTexture(), 0);
}

TEST_F(TextureLoading, ACopiedRecordIsNotListed) {
    auto t = TTexture::CreateTexture(4, 4);
    // Neither copy construction nor assignment gives the copy a place in the list, and freeing the
    // copy leaves the original listed.
    auto copy = platform::New<TTexture>(*t);
    EXPECT_FALSE(copy->IsListed());
    copy->FreeTexture();
    EXPECT_TRUE(t->IsListed());
    *copy = *t;
    EXPECT_FALSE(copy->IsListed());
    t->FreeTexture();
    EXPECT_TRUE(TTexture::tex_list.Empty());
}

}  // namespace
}  // namespace korvelle_test
