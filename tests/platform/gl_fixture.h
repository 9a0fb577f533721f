#pragma once
// A fixture for tests that draw: it opens a real window with an OpenGL context and closes
// it afterwards. Where no display can be opened the test is skipped, unless the test
// script has started a virtual display (KORVELLE_REQUIRE_DISPLAY), which makes it a
// failure: then the display is known to be there.

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <vector>

#include "platform/display.h"
#include "platform/gl.h"

namespace korvelle_test {

class GLTest : public ::testing::Test {
protected:
    virtual platform::DisplayRequest Request() const { return {.width = 320, .height = 240}; }

    void SetUp() override {
        if (platform::OpenDisplay(Request())) return;
        if (std::getenv("KORVELLE_REQUIRE_DISPLAY")) FAIL() << "the virtual display could not be opened";
        GTEST_SKIP() << "no display can be opened here";
    }
    void TearDown() override { platform::CloseDisplay(); }

    // The back buffer's pixels as 0xRRGGBB, rows from the top, for the rectangle whose
    // top-left corner is (x, y) in window pixels.
    static std::vector<std::uint32_t> ReadPixels(int x, int y, int width, int height) {
        std::vector<std::uint8_t> rgb(static_cast<std::size_t>(width) * height * 3);
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        glReadBuffer(GL_BACK);
        glReadPixels(x, platform::DisplayHeight() - y - height, width, height, GL_RGB, GL_UNSIGNED_BYTE, rgb.data());
        std::vector<std::uint32_t> pixels(static_cast<std::size_t>(width) * height);
        for (int row = 0; row < height; ++row) {
            for (int col = 0; col < width; ++col) {
                const std::uint8_t* p = &rgb[(static_cast<std::size_t>(height - 1 - row) * width + col) * 3];
                pixels[static_cast<std::size_t>(row) * width + col] = (p[0] << 16) | (p[1] << 8) | p[2];
            }
        }
        return pixels;
    }
};

}  // namespace korvelle_test
