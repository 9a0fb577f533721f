#pragma once
// Reads the back buffer of the open display. Pixels are counted in window pixels from the
// top-left corner, as the platform's 2D drawing and the engine's cameras count them.

#include <gtest/gtest.h>

#include <array>
#include <cstdlib>
#include <ostream>
#include <vector>

#include "platform/display.h"
#include "platform/gl.h"

namespace korvelle_test {

using Rgb = std::array<int, 3>;

// The rectangle whose top-left corner is (x, y), row by row from the top.
inline std::vector<Rgb> ReadPixels(int x, int y, int width, int height) {
    std::vector<unsigned char> rgb(static_cast<std::size_t>(width) * height * 3);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadBuffer(GL_BACK);
    glReadPixels(x, platform::DisplayHeight() - y - height, width, height, GL_RGB, GL_UNSIGNED_BYTE, rgb.data());
    std::vector<Rgb> pixels;
    pixels.reserve(static_cast<std::size_t>(width) * height);
    for (int row = height - 1; row >= 0; --row) {  // GL hands the bottom row first
        for (int col = 0; col < width; ++col) {
            const unsigned char* p = &rgb[(static_cast<std::size_t>(row) * width + col) * 3];
            pixels.push_back({p[0], p[1], p[2]});
        }
    }
    return pixels;
}

inline Rgb PixelAt(int x, int y) { return ReadPixels(x, y, 1, 1)[0]; }

// Each channel within `tolerance` of the wanted one.
inline ::testing::AssertionResult Near(const Rgb& got, const Rgb& want, int tolerance) {
    for (int k = 0; k < 3; ++k)
        if (std::abs(got[k] - want[k]) > tolerance)
            return ::testing::AssertionFailure() << "(" << got[0] << ", " << got[1] << ", " << got[2] << ") is not ("
                                                 << want[0] << ", " << want[1] << ", " << want[2] << ")";
    return ::testing::AssertionSuccess();
}

}  // namespace korvelle_test
