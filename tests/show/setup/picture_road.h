#pragma once
// What the picture-road tests share: a show state whose log is read back, an engine
// reset around each test, and pictures written in the forms users' folders hold.

#include <FreeImage.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <string>

#include "prismatek/prismatek.h"
#include "show_log.h"

namespace korvelle_test {

class PictureRoadTest : public ShowLogTest {
protected:
    void SetUp() override {
        prismatek::ResetEngine();
        LogToFile();
    }
    void TearDown() override { prismatek::ResetEngine(); }

    // Whether the log holds the line.
    bool Logged(const std::string& message) const {
        const auto messages = Messages();
        return std::find(messages.begin(), messages.end(), message) != messages.end();
    }
};

// Saves the bitmap in the format under `name` in the folder and frees it; the path.
inline std::string SaveBitmap(const ScratchFolder& folder, const std::string& name, FIBITMAP* bitmap,
                              FREE_IMAGE_FORMAT format, int flags = 0) {
    const std::string path = folder.Path(name);
    EXPECT_TRUE(FreeImage_Save(format, bitmap, path.c_str(), flags)) << name;
    FreeImage_Unload(bitmap);
    return path;
}

// A true-colour bitmap of width x height, 24 or 32 bits; `pixel` gives 0xAARRGGBB with
// (0, 0) the top-left pixel.
inline FIBITMAP* TrueColourBitmap(int width, int height, int bits, const std::function<std::uint32_t(int, int)>& pixel) {
    FIBITMAP* bitmap = FreeImage_Allocate(width, height, bits);
    const int step = bits / 8;
    for (int y = 0; y < height; ++y) {
        BYTE* line = FreeImage_GetScanLine(bitmap, height - 1 - y);
        for (int x = 0; x < width; ++x, line += step) {
            const std::uint32_t c = pixel(x, y);
            line[FI_RGBA_RED] = static_cast<BYTE>(c >> 16);
            line[FI_RGBA_GREEN] = static_cast<BYTE>(c >> 8);
            line[FI_RGBA_BLUE] = static_cast<BYTE>(c);
            if (step == 4) line[FI_RGBA_ALPHA] = static_cast<BYTE>(c >> 24);
        }
    }
    return bitmap;
}

// An 8-bit bitmap of one palette index everywhere: a grey ramp palette, or with
// `transparentIndex` >= 0 a colour palette whose entry of that index is transparent.
inline FIBITMAP* PalettedBitmap(int width, int height, BYTE index, int transparentIndex = -1) {
    FIBITMAP* bitmap = FreeImage_Allocate(width, height, 8);
    RGBQUAD* palette = FreeImage_GetPalette(bitmap);
    for (int i = 0; i < 256; ++i) {
        palette[i].rgbRed = static_cast<BYTE>(i);
        palette[i].rgbGreen = static_cast<BYTE>(transparentIndex < 0 ? i : 255 - i);
        palette[i].rgbBlue = static_cast<BYTE>(i);
    }
    for (int y = 0; y < height; ++y) std::fill_n(FreeImage_GetScanLine(bitmap, y), width, index);
    if (transparentIndex >= 0) {
        BYTE table[256];
        std::fill_n(table, 256, BYTE{255});
        table[transparentIndex] = 0;
        FreeImage_SetTransparencyTable(bitmap, table, 256);
    }
    return bitmap;
}

// A 16-bit grey bitmap of one level everywhere.
inline FIBITMAP* Grey16Bitmap(int width, int height, std::uint16_t level) {
    FIBITMAP* bitmap = FreeImage_AllocateT(FIT_UINT16, width, height);
    for (int y = 0; y < height; ++y) {
        auto* line = reinterpret_cast<std::uint16_t*>(FreeImage_GetScanLine(bitmap, y));
        std::fill_n(line, width, level);
    }
    return bitmap;
}

}  // namespace korvelle_test
