// Draws on a real display and reads the pixels back.

#include <gtest/gtest.h>

#include <string>

#include "platform/draw2d.h"
#include "platform/font.h"
#include "support/gl_fixture.h"
#include "support/pixels.h"

namespace korvelle_test {
namespace {

const Rgb kGround{0, 0, 0x40}, kWhite{255, 255, 255}, kRed{255, 0, 0}, kGreen{0, 255, 0};

class Draw2DTest : public GLTest {
protected:
    void TearDown() override {
        platform::SetBlend(platform::BlendMode::Solid);
        platform::SetAlpha(1.0f);
        platform::SetScale(1.0f, 1.0f);
        GLTest::TearDown();
    }

    // Compares text on screen, read from its top-left corner, with the font's glyphs.
    static void ExpectText(const std::string& text, int x, int y) {
        const int width = platform::TextWidth(text);
        const auto pixels = ReadPixels(x, y, width, platform::GlyphHeight);
        int wrong = 0;
        for (int row = 0; row < platform::GlyphHeight; ++row) {
            for (int col = 0; col < width; ++col) {
                const platform::Glyph* glyph = platform::FontGlyph(static_cast<unsigned char>(text[col / 8]));
                const bool drawn = glyph && (((*glyph)[row] >> (7 - col % 8)) & 1);
                wrong += pixels[row * width + col] != (drawn ? kWhite : kGround);
            }
        }
        EXPECT_EQ(wrong, 0) << "in \"" << text << "\" at " << x << "," << y;
    }
};

TEST_F(Draw2DTest, TextAndImagesLandOnTheirPixels) {
    platform::SetClsColor(0, 0, 0x40);
    platform::Cls();

    // Text: glyph pixels in white, the ground left alone; a byte outside 32 to 127 takes
    // its 8 pixels and draws nothing, so the glyph after it stays in step.
    platform::SetColor(255, 255, 255);
    platform::DrawText("Ag~\x01" "3\xC3", 10, 20);
    ExpectText("Ag~\x01" "3\xC3", 10, 20);
    // Text that starts left of the window shows the part that is on it.
    platform::DrawText("WM", -8, 60);
    ExpectText("M", 0, 60);

    // An image scaled 3 x 2, drawn solid without filtering: each pixel a 3 x 2 block.
    auto pixmap = platform::TPixmap::Create(2, 1, platform::PixelFormat::RGB888);
    pixmap->WritePixel(0, 0, 0xFFFF0000);
    pixmap->WritePixel(1, 0, 0xFF00FF00);
    auto image = platform::TImage::FromPixmap(pixmap, 0);
    platform::SetScale(3.0f, 2.0f);
    platform::DrawImage(*image, 100, 100);
    EXPECT_EQ(ReadPixels(99, 100, 8, 1),
              (std::vector<Rgb>{kGround, kRed, kRed, kRed, kGreen, kGreen, kGreen, kGround}));
    EXPECT_EQ(ReadPixels(100, 102, 1, 1)[0], kGround);

    // Alpha blending at half strength, and black masked out of a picture without alpha.
    pixmap->WritePixel(0, 0, 0xFFFFFFFF);
    pixmap->WritePixel(1, 0, 0xFF000000);
    auto masked = platform::TImage::FromPixmap(pixmap);
    platform::SetScale(1.0f, 1.0f);
    platform::SetBlend(platform::BlendMode::Alpha);
    platform::SetAlpha(0.5f);
    platform::DrawImage(*masked, 200, 100);
    const auto blended = ReadPixels(200, 100, 2, 1);
    EXPECT_TRUE(Near(blended[0], {0x80, 0x80, 0xA0}, 2));
    EXPECT_EQ(blended[1], kGround);
}

}  // namespace
}  // namespace korvelle_test
