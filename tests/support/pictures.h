#pragma once
// Picture files that tests write, pixel by pixel.

#include <FreeImage.h>
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <functional>
#include <string>

namespace korvelle_test {

using Rgba = std::array<std::uint8_t, 4>;
using PixelFn = std::function<Rgba(int x, int y)>;

// Writes a PNG with an alpha channel when `with_alpha`, else without one; (0, 0) is the
// top-left pixel.
inline void WritePicture(const std::string& path, int width, int height, bool with_alpha, const PixelFn& pixel) {
    FIBITMAP* bitmap = FreeImage_Allocate(width, height, with_alpha ? 32 : 24);
    const int bpp = with_alpha ? 4 : 3;
    for (int y = 0; y < height; ++y) {
        BYTE* line = FreeImage_GetScanLine(bitmap, height - 1 - y);  // scan lines run bottom-up
        for (int x = 0; x < width; ++x) {
            const Rgba c = pixel(x, y);
            line[bpp * x + FI_RGBA_RED] = c[0];
            line[bpp * x + FI_RGBA_GREEN] = c[1];
            line[bpp * x + FI_RGBA_BLUE] = c[2];
            if (with_alpha) line[bpp * x + FI_RGBA_ALPHA] = c[3];
        }
    }
    ASSERT_TRUE(FreeImage_Save(FIF_PNG, bitmap, path.c_str(), 0)) << path;
    FreeImage_Unload(bitmap);
}

inline void WriteSolidPicture(const std::string& path, int width, int height, Rgba colour = {200, 100, 50, 255}) {
    WritePicture(path, width, height, false, [&](int, int) { return colour; });
}

}  // namespace korvelle_test
