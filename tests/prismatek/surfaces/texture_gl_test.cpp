/*
 * Uploads textures through TTexture to a live GL display and reads them back with glGetTexImage to
 * check what GL actually holds. The tests cover the mipmap chain and its averaged levels, frames
 * cut from a grid, cube faces cut from a horizontal strip, and frames shrunk to the display's
 * largest side. They also cover names that go stale when the display closes, which must be neither
 * bound nor deleted afterwards. A second fixture paints the back buffer and copies it into frames
 * and cube faces with BackBufferToTex.
 */
#include <gtest/gtest.h>

#include <vector>

#include "prismatek/core/global.h"
#include "prismatek/surfaces/texture.h"
#include "texture_fixture.h"

namespace korvelle_test {
namespace {

// Keeps the low 8 bits, so the picture generators can use plain int arithmetic.
std::uint8_t U8(int v) { return static_cast<std::uint8_t>(v); }

// One mip level as GL reports it: width × height pixels, rows in GL's order.
struct Level {
    int width = 0, height = 0;
    std::vector<Rgba> pixels;
};

// Reads one level of the texture bound to `binding` through `target` (a cube face or
// GL_TEXTURE_2D).
Level ReadLevel(GLenum binding, GLuint name, GLenum target, int level) {
    glBindTexture(binding, name);
    Level out;
    glGetTexLevelParameteriv(target, level, GL_TEXTURE_WIDTH, &out.width);
    glGetTexLevelParameteriv(target, level, GL_TEXTURE_HEIGHT, &out.height);
    // A level that does not exist reports width 0, so no pixels are requested for it.
    out.pixels.resize(static_cast<std::size_t>(out.width) * out.height);
    if (!out.pixels.empty()) glGetTexImage(target, level, GL_RGBA, GL_UNSIGNED_BYTE, out.pixels.data());
    return out;
}

Level Read2D(const TTexture& t, int frame, int level = 0) {
    // at() throws std::out_of_range for a frame the texture lacks, instead of reading past gltex.
    return ReadLevel(GL_TEXTURE_2D, t.gltex.at(frame), GL_TEXTURE_2D, level);
}

bool AllOf(const Level& level, Rgba colour) {
    for (const Rgba& p : level.pixels)
        if (p != colour) return false;
    // An empty level never counts as all one colour, so a missing level fails the check.
    return !level.pixels.empty();
}

class TextureUpload : public EngineGLTestOn<TextureTest> {
protected:
    platform::DisplayRequest Request() const override { return {.width = 256, .height = 128}; }
};

TEST_F(TextureUpload, MipmappedUploadHasEveryLevelDownToOne) {
    WritePicture("wide.png", 256, 64, false, [](int x, int y) { return Rgba{U8(x), U8(y), 0, 255}; });
    auto t = TTexture::LoadTexture("wide.png", 8);
    ASSERT_TRUE(t);
    EXPECT_EQ(t->CountMipmaps(), 8);
    // Each level halves both sides, and a side stops at 1, so 8 × 2 goes to 4 × 1, then 2 × 1,
    // then 1 × 1: eight levels below the 256 × 64 level 0.
    const int want[][2] = {{256, 64}, {128, 32}, {64, 16}, {32, 8}, {16, 4}, {8, 2}, {4, 1}, {2, 1}, {1, 1}};
    for (int level = 0; level <= 8; ++level) {
        const Level got = Read2D(*t, 0, level);
        EXPECT_EQ(got.width, want[level][0]) << level;
        EXPECT_EQ(got.height, want[level][1]) << level;
    }
    // Level 9 is past the chain and reads as width 0.
    EXPECT_EQ(Read2D(*t, 0, 9).width, 0);
    // Pixel (255, 63) holds red 255 and green 63, so rows arrive unflipped, with picture row y as
    // texture row y.
    EXPECT_EQ(Read2D(*t, 0, 0).pixels[255 + 63 * 256], (Rgba{255, 63, 0, 255})) << "top row first";

    // Without flag 8, only level 0 is uploaded.
    auto plain = TTexture::LoadTexture("wide.png", 0);
    EXPECT_EQ(plain->CountMipmaps(), 0);
    EXPECT_EQ(Read2D(*plain, 0, 1).width, 0);
}

TEST_F(TextureUpload, LevelsAreBilinearHalvingsOfTheLevelAbove) {
    const Rgba px[2][4] = {{{1, 0, 0, 255}, {2, 0, 0, 255}, {10, 9, 0, 255}, {11, 9, 0, 255}},
                           {{5, 0, 0, 255}, {7, 0, 0, 255}, {250, 9, 0, 255}, {255, 9, 0, 255}}};
    WritePicture("tiny.png", 4, 2, true, [&](int x, int y) { return px[y][x]; });
    auto t = TTexture::LoadTexture("tiny.png", 8);
    ASSERT_TRUE(t);
    // Level 1 averages each 2 × 2 block and truncates: (1+2+5+7)/4 = 3.75 gives 3, and
    // (10+11+250+255)/4 = 131.5 gives 131. Level 2 halves only the width: (3+131)/2 = 67, and
    // green (0+9)/2 = 4.5 gives 4.
    const Level one = Read2D(*t, 0, 1);
    ASSERT_EQ(one.pixels.size(), 2u);
    EXPECT_EQ(one.pixels[0], (Rgba{3, 0, 0, 255}));
    EXPECT_EQ(one.pixels[1], (Rgba{131, 9, 0, 255}));
    const Level two = Read2D(*t, 0, 2);
    ASSERT_EQ(two.pixels.size(), 1u);
    EXPECT_EQ(two.pixels[0], (Rgba{67, 4, 0, 255}));
}

TEST_F(TextureUpload, AnimationFramesAreTheGridCellsInOrder) {
    // 4 x 2 cells of 32 x 32; cell c has red 20 c.
    auto cell_colour = [](int c) { return Rgba{U8(20 * c), U8(255 - 20 * c), 7, 255}; };
    // Cell c lies at column c mod 4 and row c / 4, so first 3 with count 3 gives cells 3, 4 and 5,
    // running off the end of the top row into the second.
    WritePicture("grid.png", 128, 64, false, [&](int x, int y) { return cell_colour(y / 32 * 4 + x / 32); });
    auto t = TTexture::LoadAnimTexture("grid.png", 0, 32, 32, 3, 3);
    ASSERT_TRUE(t);
    for (int k = 0; k < 3; ++k) {
        const Level frame = Read2D(*t, k);
        EXPECT_EQ(frame.width, 32);
        EXPECT_TRUE(AllOf(frame, cell_colour(3 + k))) << "frame " << k;
    }
}

TEST_F(TextureUpload, CreatedTexturesStartTransparentBlack) {
    // A 60 × 30 request is raised to 64 × 32, so level 5 is 2 × 1; both frames must be transparent
    // black at level 0 and at that deep level.
    auto t = TTexture::CreateTexture(60, 30, 8, 2);
    for (int k = 0; k < 2; ++k) {
        EXPECT_TRUE(AllOf(Read2D(*t, k, 0), Rgba{0, 0, 0, 0})) << k;
        EXPECT_TRUE(AllOf(Read2D(*t, k, 5), Rgba{0, 0, 0, 0})) << k;
    }
}

TEST_F(TextureUpload, CubeFacesFollowTheStripOrder) {
    auto part_colour = [](int i) { return Rgba{U8(40 * i + 1), 9, U8(200 - 30 * i), 255}; };
    // The 24 × 4 strip holds six 4 × 4 parts, and part i must land on faces[i], in the order -X,
    // +Z, +X, -Z, +Y, -Y.
    WritePicture("strip.png", 24, 4, false, [&](int x, int) { return part_colour(x / 4); });
    auto t = TTexture::LoadTexture("strip.png", 128);
    ASSERT_TRUE(t);
    const GLenum faces[6] = {GL_TEXTURE_CUBE_MAP_NEGATIVE_X, GL_TEXTURE_CUBE_MAP_POSITIVE_Z,
                             GL_TEXTURE_CUBE_MAP_POSITIVE_X, GL_TEXTURE_CUBE_MAP_NEGATIVE_Z,
                             GL_TEXTURE_CUBE_MAP_POSITIVE_Y, GL_TEXTURE_CUBE_MAP_NEGATIVE_Y};
    for (int i = 0; i < 6; ++i) {
        const Level face = ReadLevel(GL_TEXTURE_CUBE_MAP, t->gltex[0], faces[i], 0);
        EXPECT_EQ(face.width, 4);
        EXPECT_TRUE(AllOf(face, part_colour(i))) << "part " << i;
    }
}

TEST_F(TextureUpload, FreeTextureDeletesItsNames) {
    auto t = TTexture::CreateTexture(4, 4, 0, 2);
    const std::vector<std::uint32_t> names = t->gltex;
    for (GLuint name : names) EXPECT_TRUE(glIsTexture(name));
    t->FreeTexture();
    // FreeTexture deletes the name of every frame.
    for (GLuint name : names) EXPECT_FALSE(glIsTexture(name));
}

TEST_F(TextureUpload, NamesOfAClosedDisplayAreNeitherBoundNorDeleted) {
    // Each new display hands out names from the start again, so old and new names meet.
    platform::CloseDisplay();
    ASSERT_TRUE(OpenDisplay());
    auto old = TTexture::CreateTexture(4, 4);
    ASSERT_NE(old->FrameName(0), 0u);
    platform::CloseDisplay();
    ASSERT_TRUE(OpenDisplay());
    // After the display that made it closes, the old texture reports name 0, so it binds nothing.
    EXPECT_EQ(old->FrameName(0), 0u);
    auto fresh = TTexture::CreateTexture(4, 4);
    // Freeing the old texture must leave the fresh texture's name alone, even though it can be the
    // same number.
    old->FreeTexture();
    EXPECT_TRUE(glIsTexture(fresh->gltex[0])) << "the new display's texture survives";
    EXPECT_NE(fresh->FrameName(0), 0u);
}

TEST_F(TextureUpload, FramesLargerThanTheDisplayTakesAreHalvedUntilTheyFit) {
    GLint max_side = 0;
    glGetIntegerv(GL_MAX_TEXTURE_SIZE, &max_side);
    ASSERT_LT(max_side, 65536) << "no picture file can be wider than this display takes";
    // Its power-of-two width is 65536; halved as mipmap levels halve, 65536 x 2 becomes
    // 32768 x 1 and so on down to the display's largest side.
    const Rgba colour{200, 100, 50, 255};
    WriteSolidPicture("long.png", 40000, 2, colour);
    // Both the plain load and the mipmapped load (flag 8) must shrink to max_side × 1 without a GL
    // error; with mipmaps, the last level is 1 wide.
    for (int flags : {0, 8}) {
        auto t = TTexture::LoadTexture("long.png", flags);
        ASSERT_TRUE(t) << flags;
        EXPECT_EQ(t->TextureWidth(), max_side) << flags;
        EXPECT_EQ(t->TextureHeight(), 1) << flags;
        const Level level0 = Read2D(*t, 0);
        EXPECT_EQ(level0.width, max_side) << "uploaded, not refused by GL";
        EXPECT_TRUE(AllOf(level0, colour));
        if (flags & 8) {
            EXPECT_EQ(Read2D(*t, 0, t->CountMipmaps()).width, 1);
        }
        EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR)) << flags;
    }
}

TEST_F(TextureUpload, ATextureReusedUnderANewDisplayIsUploadedAgain) {
    const Rgba colour{10, 150, 250, 255};
    WriteSolidPicture("a.png", 8, 4, colour);
    // The flags of the rule that opening the display registers, so it adds nothing.
    constexpr int kFlags = 9;
    auto t = TTexture::LoadTexture("a.png", kFlags);
    ASSERT_TRUE(t);
    platform::CloseDisplay();
    ASSERT_TRUE(OpenDisplay());
    EXPECT_EQ(t->FrameName(0), 0u) << "its names went with the display";
    // Loading the same file and flags finds the listed texture and, since its names went with the
    // old display, uploads it again, mipmaps included.
    EXPECT_EQ(TTexture::LoadTexture("a.png", kFlags), t);
    ASSERT_NE(t->FrameName(0), 0u);
    EXPECT_TRUE(AllOf(Read2D(*t, 0), colour));
    EXPECT_TRUE(AllOf(Read2D(*t, 0, t->CountMipmaps()), colour));
    const std::uint32_t name = t->FrameName(0);
    // A load while its names are still live keeps them rather than making new ones.
    EXPECT_EQ(TTexture::LoadTexture("a.png", kFlags), t);
    EXPECT_EQ(t->FrameName(0), name) << "names of the open display are kept";
}

TEST_F(TextureUpload, UploadingAFrameAgainKeepsItsName) {
    auto t = TTexture::CreateTexture(4, 4, 8, 2);
    ASSERT_TRUE(t);
    const std::vector<std::uint32_t> names = t->gltex;
    const Rgba colour{1, 2, 3, 4};
    // The pixmap holds both frames side by side, so the window at x 4 is frame 1. The packed value
    // is alpha 4 over red 1, green 2, blue 3, the same layout the other texture tests' Buffer
    // helper writes.
    t->pixmap->Clear(0x04010203);
    t->UploadFrame(t->pixmap->Window(4, 0, 4, 4), 1);
    EXPECT_EQ(t->gltex, names);
    EXPECT_TRUE(AllOf(Read2D(*t, 1), colour));
    EXPECT_TRUE(AllOf(Read2D(*t, 0), Rgba{0, 0, 0, 0})) << "frame 0 was not uploaded again";

    // A listed record loaded again into itself uploads into its own names too.
    WriteSolidPicture("b.png", 4, 4);
    auto loaded = TTexture::LoadTexture("b.png", 0);
    const std::uint32_t name = loaded->gltex.at(0);
    // Passing the listed texture as the record makes the load find itself and upload into its
    // existing name.
    EXPECT_EQ(TTexture::LoadTexture("b.png", 0, loaded), loaded);
    EXPECT_EQ(loaded->gltex, std::vector<std::uint32_t>{name});
    GLuint next = 0;
    // The test expects the next generated name to be one above the largest name the textures hold,
    // so no name was made and discarded along the way.
    glGenTextures(1, &next);
    EXPECT_EQ(next, std::max(names[1], name) + 1) << "no name was made and dropped";
    glDeleteTextures(1, &next);
}

// Paints the back buffer red with a green square of `side` pixels in its top-left corner.
void PaintCorner(int side) {
    glDisable(GL_SCISSOR_TEST);
    glClearColor(1, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    glEnable(GL_SCISSOR_TEST);
    // GL counts scissor y from the bottom, so a box starting at height − side covers the top-left
    // corner.
    glScissor(0, platform::DisplayHeight() - side, side, side);
    glClearColor(0, 1, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    glDisable(GL_SCISSOR_TEST);
}

class BackBufferCopy : public TextureUpload {
protected:
    void SetUp() override {
        TextureUpload::SetUp();
        TGlobal::height = platform::DisplayHeight();
        // Draws into and reads from the back buffer, so the copy sees PaintCorner's pixels.
        glDrawBuffer(GL_BACK);
        glReadBuffer(GL_BACK);
    }
};

TEST_F(BackBufferCopy, CopiesTheTopLeftCornerBottomRowFirst) {
    constexpr Rgba kGreen{0, 255, 0, 255}, kRed{255, 0, 0, 255};
    PaintCorner(16);
    auto t = TTexture::CreateTexture(32, 32, 0, 2);
    // Copies into frame 1 only; the 32 × 32 frame takes the top-left 32 × 32 of the back buffer,
    // which includes the 16-pixel green corner.
    EXPECT_EQ(t->BackBufferToTex(0, 1), 0);
    const Level copy = Read2D(*t, 1);
    ASSERT_EQ(copy.width, 32);
    // at(x, row) counts rows from the bottom of the copied rectangle, so the green square fills
    // rows 16–31 and columns 0–15, and everything else is red.
    auto at = [&](int x, int row) { return copy.pixels[row * 32 + x]; };
    EXPECT_EQ(at(0, 0), kRed) << "row 0 is the bottom of the rectangle";
    EXPECT_EQ(at(20, 31), kRed);
    EXPECT_EQ(at(0, 31), kGreen);
    EXPECT_EQ(at(15, 16), kGreen);
    EXPECT_TRUE(AllOf(Read2D(*t, 0), Rgba{0, 0, 0, 0})) << "the other frame is untouched";

    // Frames that do not exist, and freed textures, have nothing to copy into.
    EXPECT_EQ(t->BackBufferToTex(0, 2), 0);
    EXPECT_EQ(t->BackBufferToTex(0, -1), 0);
    t->FreeTexture();
    EXPECT_EQ(t->BackBufferToTex(0, 0), 0);
    // None of the refused copies may leave a GL error behind.
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

TEST_F(BackBufferCopy, CubeMapsTakeTheSelectedFace) {
    constexpr Rgba kGreen{0, 255, 0, 255};
    PaintCorner(16);
    auto t = TTexture::CreateTexture(16, 16, 128);
    // Face 4 selects -Y here, so the copy must turn -Y green and leave +Y transparent.
    t->SetCubeFace(4);
    t->BackBufferToTex(0, 7);
    EXPECT_TRUE(AllOf(ReadLevel(GL_TEXTURE_CUBE_MAP, t->gltex[0], GL_TEXTURE_CUBE_MAP_NEGATIVE_Y, 0), kGreen));
    EXPECT_TRUE(AllOf(ReadLevel(GL_TEXTURE_CUBE_MAP, t->gltex[0], GL_TEXTURE_CUBE_MAP_POSITIVE_Y, 0),
                      Rgba{0, 0, 0, 0}));

    // After the back buffer turns blue, copies with faces 6 and -1 must leave -Y green, so neither
    // selection copies into it.
    glClearColor(0, 0, 1, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    for (int face : {6, -1}) {
        t->SetCubeFace(face);
        t->BackBufferToTex(0, 0);
    }
    EXPECT_TRUE(AllOf(ReadLevel(GL_TEXTURE_CUBE_MAP, t->gltex[0], GL_TEXTURE_CUBE_MAP_NEGATIVE_Y, 0), kGreen));
}

}  // namespace
}  // namespace korvelle_test
