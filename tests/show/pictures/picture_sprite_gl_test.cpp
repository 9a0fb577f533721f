/*
 * Runs LoadFormattedSprite under a live GL context and reads the sprite's texture back from the
 * driver. It checks the texture's 512 x 256 size, that mipmaps are on, and that its rows run from
 * the picture's top down.
 */
#include <gtest/gtest.h>

#include <vector>

#include "picture_road.h"
#include "platform/gl.h"
#include "prismatek/surfaces/surface.h"
#include "prismatek/surfaces/texture.h"
#include "show/pictures/picture_sprite.h"
#include "support/engine_test.h"
#include "support/pictures.h"

namespace korvelle_test {
namespace {

using PictureSpriteGLTest = EngineGLTestOn<PictureRoadTest>;

// Quadrants of four colours, 300 x 200: it goes up to 512 x 256.
Rgba Quadrant(int x, int y) {
    if (y < 100) return x < 150 ? Rgba{255, 0, 0, 255} : Rgba{0, 255, 0, 255};
    return x < 150 ? Rgba{0, 0, 255, 255} : Rgba{255, 255, 0, 255};
}

TEST_F(PictureSpriteGLTest, PictureBecomesASpriteWhoseTexelsAreThePicture) {
    prismatek::TTexture::ClearTextureFilters();  // as every show's start does
    const std::string path = folder.Path("quadrants.png");
    WritePicture(path, 300, 200, false, Quadrant);
    // Quality 4 gives a limit of 1024, so the 300 x 200 picture is planned at 512 x 256 and
    // counted as 512 × 256 × 4 = 524288 bytes.
    const auto [sprite, vramSize] = korvelle::LoadFormattedSprite(state, path, nullptr, 4.0f);
    ASSERT_TRUE(sprite);
    EXPECT_FLOAT_EQ(sprite->scale_y, 200.0f / 300.0f);
    EXPECT_EQ(vramSize, 512 * 256 * 4);
    const auto texture = sprite->GetSurface(1)->brush->tex[0];
    ASSERT_TRUE(texture && texture->gltex.size() == 1 && texture->gltex[0] != 0);
    EXPECT_EQ(texture->no_mipmaps, 0);

    glBindTexture(GL_TEXTURE_2D, texture->gltex[0]);
    GLint width = 0, height = 0;
    glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_WIDTH, &width);
    glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_HEIGHT, &height);
    ASSERT_EQ(width, 512);
    ASSERT_EQ(height, 256);
    std::vector<std::uint8_t> texels(512 * 256 * 4);
    // Rows are read back tightly packed, 2048 bytes each, to match the (y * 512 + x) * 4 indexing
    // below.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glGetTexImage(GL_TEXTURE_2D, 0, GL_RGBA, GL_UNSIGNED_BYTE, texels.data());
    glBindTexture(GL_TEXTURE_2D, 0);
    // Row 0 is the picture's top: the texture's corners hold the picture's corners.
    const auto texel = [&](int x, int y) {
        const std::uint8_t* p = &texels[(y * 512 + x) * 4];
        return Rgba{p[0], p[1], p[2], p[3]};
    };
    EXPECT_EQ(texel(10, 10), Quadrant(0, 0));
    // Column 500 of 512 maps to about column 293 of 300, and row 245 of 256 to about row 191 of
    // 200, so each probe lands well inside its quadrant.
    EXPECT_EQ(texel(500, 10), Quadrant(299, 0));
    EXPECT_EQ(texel(10, 245), Quadrant(0, 199));
    EXPECT_EQ(texel(500, 245), Quadrant(299, 199));
}

}  // namespace
}  // namespace korvelle_test
