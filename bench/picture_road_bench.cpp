// A 4000 x 3000 photograph to a 1024 x 1024 picture texture, two ways: the plain road
// (decode the whole picture, then resample it) and the show's road (decode at the
// smallest scale that still covers the texture, then resample). The show's road reports
// how close its texture comes to the plain one (PSNR, in dB) and the host memory a loaded
// picture holds against its texture's bytes.
//
// Run by hand: build with -DKORVELLE_BENCH=ON, then build/bench/picture_road_bench.

#include <FreeImage.h>
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdint>
#include <filesystem>
#include <random>
#include <string>

#include "korvelle/pixmapbrush.h"
#include "prismatek/prismatek.h"
#include "show/setup/picture_sprite.h"
#include "show/state.h"

namespace {

constexpr int kWidth = 4000;
constexpr int kHeight = 3000;
constexpr int kSide = 1024;

// Smooth light, textured surfaces, hard edges and sensor noise, saved as a camera would.
const std::string& Photograph() {
    static const std::string path = [] {
        const std::string file = (std::filesystem::temp_directory_path() / "korvelle-bench-photo.jpg").string();
        FIBITMAP* bitmap = FreeImage_Allocate(kWidth, kHeight, 24);
        std::mt19937 random(1);
        std::normal_distribution<float> noise(0.0f, 3.0f);
        for (int y = 0; y < kHeight; ++y) {
            BYTE* line = FreeImage_GetScanLine(bitmap, y);
            for (int x = 0; x < kWidth; ++x, line += 3) {
                const float light = 120.0f + 60.0f * std::sin(x * 0.0011f) + 40.0f * std::cos(y * 0.0017f);
                const float texture = 25.0f * std::sin(x * 0.031f + 3.0f * std::sin(y * 0.013f)) * std::cos(y * 0.027f);
                const float edge = ((x / 300 + y / 200) % 2) ? 30.0f : -30.0f;
                const float channel[3] = {light + texture + edge, light + 0.5f * texture, light + 1.5f * texture - edge};
                for (int c = 0; c < 3; ++c)
                    line[c] = static_cast<BYTE>(std::clamp(channel[c] + noise(random), 0.0f, 255.0f));
            }
        }
        FreeImage_Save(FIF_JPEG, bitmap, file.c_str(), 90);
        FreeImage_Unload(bitmap);
        return file;
    }();
    return path;
}

// The plain road: the whole picture decoded, then resampled and converted.
std::shared_ptr<platform::TPixmap> PlainPixmap(const std::string& path) {
    korvelle::FreeImagePicture full(FreeImage_Load(FIF_JPEG, path.c_str(), 0));
    korvelle::FreeImagePicture scaled(FreeImage_Rescale(full.get(), kSide, kSide, FILTER_BILINEAR));
    full.reset();
    korvelle::FreeImagePicture picture(FreeImage_ConvertTo32Bits(scaled.get()));
    auto buffer = platform::TPixmap::Create(kSide, kSide, platform::PixelFormat::RGBA8888);
    for (int y = 0; y < kSide; ++y) {
        const BYTE* in = FreeImage_GetScanLine(picture.get(), kSide - 1 - y);
        std::uint8_t* out = buffer->PixelPtr(0, y);
        for (int x = 0; x < kSide; ++x, in += 4, out += 4) {
            out[0] = in[FI_RGBA_RED];
            out[1] = in[FI_RGBA_GREEN];
            out[2] = in[FI_RGBA_BLUE];
            out[3] = in[FI_RGBA_ALPHA];
        }
    }
    return buffer;
}

double Psnr(const platform::TPixmap& a, const platform::TPixmap& b) {
    double squares = 0;
    for (int y = 0; y < a.height; ++y)
        for (int x = 0; x < a.width; ++x)
            for (int c = 0; c < 3; ++c) {
                const double d = static_cast<double>(a.PixelPtr(x, y)[c]) - b.PixelPtr(x, y)[c];
                squares += d * d;
            }
    const double mean = squares / (3.0 * a.width * a.height);
    return mean == 0 ? 99.0 : 10.0 * std::log10(255.0 * 255.0 / mean);
}

void BM_PlainRoad(benchmark::State& run) {
    const std::string& path = Photograph();
    for (auto _ : run) {
        auto texture = korvelle::LoadTexturePixmap(PlainPixmap(path), prismatek::TTexture::kColor);
        benchmark::DoNotOptimize(texture);
        texture->FreeTexture();
    }
}
BENCHMARK(BM_PlainRoad)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime();

void BM_ShowRoad(benchmark::State& run) {
    const std::string& path = Photograph();
    korvelle::ScriptedHost host;
    korvelle::ShowState state{host};
    std::shared_ptr<platform::TPixmap> buffer;
    std::shared_ptr<prismatek::TTexture> texture;
    for (auto _ : run) {
        buffer = korvelle::LoadScaledPixmap(state, path, 4.0f);
        texture = korvelle::LoadTexturePixmap(buffer, prismatek::TTexture::kColor);
        benchmark::DoNotOptimize(texture);
        texture->FreeTexture();
    }
    // What a loaded picture keeps on the host is the pixel buffer its texture holds.
    const double textureBytes = 4.0 * texture->TextureWidth() * texture->TextureHeight();
    const double heldBytes = static_cast<double>(buffer->pitch) * buffer->height;
    run.counters["held_per_texture_byte"] = heldBytes / textureBytes;
    run.counters["psnr_dB"] = Psnr(*buffer, *PlainPixmap(path));
}
BENCHMARK(BM_ShowRoad)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime();

}  // namespace
