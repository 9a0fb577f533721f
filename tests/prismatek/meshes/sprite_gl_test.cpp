// Sprites drawn through the render pass on a real display and read back: which way up,
// which way round and with which texels the picture lands. Skipped when no display opens,
// unless the test script has started one.

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "platform/display.h"
#include "platform/gl.h"
#include "prismatek/core/camera.h"
#include "prismatek/core/global.h"
#include "prismatek/meshes/sprite.h"
#include "prismatek/surfaces/texture_fixture.h"
#include "support/pixels.h"

namespace korvelle_test {
namespace {


const Rgb kBackground{10, 20, 30}, kRed{255, 0, 0}, kGreen{0, 255, 0}, kBlue{0, 0, 255}, kYellow{255, 255, 0};

// What the screen shows in the middle of each quarter of a square two units in front of
// the camera (columns and rows 16 to 47), and well outside it.
struct Quarters {
    Rgb top_left, top_right, bottom_left, bottom_right;
};

void ExpectQuarters(const Quarters& want) {
    EXPECT_EQ(PixelAt(24, 24), want.top_left);
    EXPECT_EQ(PixelAt(40, 24), want.top_right);
    EXPECT_EQ(PixelAt(24, 40), want.bottom_left);
    EXPECT_EQ(PixelAt(40, 40), want.bottom_right);
    EXPECT_EQ(PixelAt(4, 32), kBackground);
    EXPECT_EQ(PixelAt(60, 32), kBackground);
}

class SpritesOnGL : public EngineGLTestOn<TextureTest> {
protected:

    // A 4 x 4 picture whose quarters are red, green (top) and blue, yellow (bottom), so
    // each quarter's middle samples only its own colour.
    static TTexture::Ptr QuarteredTexture() {
        WritePicture("quarters.png", 4, 4, false, [](int x, int y) {
            const Rgb& c = y < 2 ? (x < 2 ? kRed : kGreen) : (x < 2 ? kBlue : kYellow);
            return Rgba{static_cast<std::uint8_t>(c[0]), static_cast<std::uint8_t>(c[1]),
                        static_cast<std::uint8_t>(c[2]), 255};
        });
        return TTexture::LoadTexture("quarters.png", TTexture::kColor);
    }
};

TEST_F(SpritesOnGL, PicturesLandUprightUnmirroredAndTexelExact) {
    const Quarters upright{kRed, kGreen, kBlue, kYellow};
    const Quarters turned_left{kGreen, kYellow, kRed, kBlue};  // a quarter turn counter-clockwise
    const Quarters mirrored{kGreen, kRed, kYellow, kBlue};
    const Quarters nothing{kBackground, kBackground, kBackground, kBackground};
    const struct Case {
        const char* name;
        int view_mode;
        float sprite_roll, sprite_yaw, camera_roll, angle;
        int fx;
        Quarters seen;
    } cases[] = {
        {"facing the camera", 1, 0, 0, 0, 0, 0, upright},
        {"facing: its own turn plays no part", 1, 90, 40, 0, 0, 0, upright},
        {"facing a rolled camera", 1, 0, 0, 90, 0, 0, upright},
        {"rolled by RotateSprite", 1, 0, 0, 0, 90, 0, turned_left},
        {"free: rolled by its own turn", 2, 90, 0, 0, 0, 0, turned_left},
        {"free: RotateSprite plays no part", 2, 0, 0, 0, 90, 0, upright},
        {"free, seen from behind", 2, 0, 180, 0, 0, 0, nothing},
        {"free, seen from behind, both sides drawn", 2, 0, 180, 0, 0, TBrush::kFxNoCulling, mirrored},
    };
    const auto texture = QuarteredTexture();
    ASSERT_TRUE(texture);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto camera = TCamera::CreateCamera(nullptr);
        camera->CameraClsColor(static_cast<float>(kBackground[0]), static_cast<float>(kBackground[1]),
                               static_cast<float>(kBackground[2]));
        camera->TurnEntity(0, 0, c.camera_roll, 1);
        auto sprite = TSprite::CreateSprite(camera);
        sprite->PositionEntity(0, 0, 2, 0);
        sprite->TurnEntity(0, c.sprite_yaw, c.sprite_roll, 0);
        sprite->EntityTexture(texture, 0, 0);
        sprite->EntityFX(TBrush::kFxFullBright | c.fx);
        sprite->SpriteViewMode(c.view_mode);
        sprite->RotateSprite(c.angle);

        TGlobal::RenderWorld();
        ExpectQuarters(c.seen);
        camera->FreeEntity();
    }
}

// A sprite copied from a hidden template draws on its own, with the template's square.
TEST_F(SpritesOnGL, ACopyOfAHiddenTemplateDraws) {
    auto camera = TCamera::CreateCamera(nullptr);
    camera->CameraClsColor(static_cast<float>(kBackground[0]), static_cast<float>(kBackground[1]),
                           static_cast<float>(kBackground[2]));
    auto source = TSprite::CreateSprite(nullptr);
    source->EntityTexture(QuarteredTexture(), 0, 0);
    source->PositionEntity(0, 0, 2, 1);
    source->HideEntity();
    TGlobal::RenderWorld();
    ExpectQuarters({kBackground, kBackground, kBackground, kBackground});

    source->CopyEntity(nullptr);
    TGlobal::RenderWorld();
    ExpectQuarters({kRed, kGreen, kBlue, kYellow});
}

// Buffer objects and client arrays hand GL the same squares: a frame of sprites (rolled,
// turned, scaled, off-centre, see-through, one behind another) reads back pixel for pixel
// the same either way, also after a square is edited and after the display opens again.
TEST_F(SpritesOnGL, BufferObjectsDrawTheSameFrameAsClientArrays) {
    WritePicture("ramp.png", 8, 8, false, [](int x, int y) {
        return Rgba{static_cast<std::uint8_t>(x * 32), static_cast<std::uint8_t>(y * 32),
                    static_cast<std::uint8_t>(255 - (x + y) * 16), 255};
    });
    const auto ramp = TTexture::LoadTexture("ramp.png", TTexture::kColor);
    ASSERT_TRUE(ramp);
    auto camera = TCamera::CreateCamera(nullptr);
    camera->CameraClsColor(static_cast<float>(kBackground[0]), static_cast<float>(kBackground[1]),
                           static_cast<float>(kBackground[2]));
    const struct Placement {
        float x, y, z, yaw, angle, scale_x, scale_y, handle_x, handle_y, alpha;
        int view_mode;
    } placements[] = {
        {-1.0f, 1.0f, 4, 0, 30, 1, 1, 0, 0, 1, 1},
        {1.0f, 1.0f, 4, 35, 0, 1, 1, 0, 0, 1, 2},
        {-1.0f, -1.0f, 4, 0, 0, 1.2f, 0.6f, 0.5f, -0.5f, 1, 1},
        {1.0f, -1.0f, 3.5f, 0, 0, 1, 1, 0, 0, 0.5f, 1},
        {0.0f, 0.0f, 5, 0, 10, 1.5f, 1.5f, 0, 0, 1, 1},
    };
    std::vector<TSprite::Ptr> sprites;
    for (const Placement& p : placements) {
        auto sprite = TSprite::CreateSprite(camera);
        sprite->PositionEntity(p.x, p.y, p.z, 0);
        sprite->TurnEntity(0, p.yaw, 0, 0);
        sprite->SpriteViewMode(p.view_mode);
        sprite->RotateSprite(p.angle);
        sprite->ScaleSprite(p.scale_x, p.scale_y);
        sprite->HandleSprite(p.handle_x, p.handle_y);
        sprite->EntityTexture(ramp, 0, 0);
        sprite->EntityAlpha(p.alpha);
        sprites.push_back(sprite);
    }
    const auto frame = [](int buffers) {
        TGlobal::vbo_enabled = buffers;
        TGlobal::RenderWorld();
        return ReadPixels(0, 0, 64, 64);
    };
    const auto drawn = [](const std::vector<Rgb>& pixels) {
        int count = 0;
        for (const Rgb& p : pixels) count += p != kBackground;
        return count;
    };

    const auto arrays = frame(0);
    EXPECT_GT(drawn(arrays), 800);
    EXPECT_EQ(frame(1), arrays);
    for (const auto& sprite : sprites) EXPECT_NE(sprite->GetSurface(1)->vbo_id[TSurface::kVboCoords], 0u);

    // An edit marks the square, and its buffers are filled again before it draws.
    sprites[0]->GetSurface(1)->VertexCoords(2, 1.6f, 1.4f, 0);
    const auto edited = frame(0);
    EXPECT_NE(edited, arrays);
    EXPECT_EQ(frame(1), edited);

    // A display opened anew knows none of the old names: the buffers are made again (the
    // textures went with the old display too, so the squares draw plain).
    platform::CloseDisplay();
    ASSERT_TRUE(OpenDisplay());
    const auto reopened = frame(0);
    EXPECT_GT(drawn(reopened), 800);
    EXPECT_EQ(frame(1), reopened);
    camera->FreeEntity();
}

}  // namespace
}  // namespace korvelle_test
