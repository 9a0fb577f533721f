#pragma once
// Helpers for texture tests: a scratch folder that becomes the working folder, picture
// files written there, and a clean texture and filter list around each test.

#include <FreeImage.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <array>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "prismatek/surfaces/texture.h"

namespace prismatek::testing {

using Rgba = std::array<std::uint8_t, 4>;
using PixelFn = std::function<Rgba(int x, int y)>;

// Writes a PNG with an alpha channel when `with_alpha`, else without one.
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

inline void FreeAllTextures() {
    std::vector<TTexture::Ptr> listed(TTexture::tex_list.begin(), TTexture::tex_list.end());
    for (auto& t : listed) t->FreeTexture();
}

// Runs each test in a fresh scratch folder with empty texture and filter lists.
class TextureTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (std::filesystem::temp_directory_path() / "prismatek-tex-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        folder_ = pattern;
        previous_ = std::filesystem::current_path();
        std::filesystem::current_path(folder_);
        FreeAllTextures();
        TTexture::ClearTextureFilters();
    }
    void TearDown() override {
        FreeAllTextures();
        TTexture::ClearTextureFilters();
        std::filesystem::current_path(previous_);
        std::filesystem::remove_all(folder_);
    }

    std::string Cwd() const { return std::filesystem::current_path().string(); }

    std::filesystem::path folder_, previous_;
};

}  // namespace prismatek::testing
