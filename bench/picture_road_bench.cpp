// A 4000 x 3000 photograph, saved baseline and progressive, to a 1024 x 1024 picture texture, two ways: the plain road
// (decode the whole picture, then resample it) and the show's road (decode at the
// smallest scale that still covers the texture, resampling the rows as they come).
// BM_RoadAgainstPlain runs the two in turn in every iteration, so that a machine whose
// load changes slows both alike, and reports plain_ms, road_ms, their ratio, how close
// the show's texture comes to the plain one (psnr_dB) and the host memory a loaded
// picture holds against its texture's bytes (held_per_texture_byte). Times are the
// process's CPU time, so a decoder that spread over several cores would gain nothing.
//
// BM_EngineAgainstLibrary does the same for the engine's road: the decoders' chain
// against the image library's own decode.
//
// Run by hand: build with -DKORVELLE_BENCH=ON and CMAKE_BUILD_TYPE=Release, then
// build/bench/picture_road_bench.

#include <FreeImage.h>
#include <benchmark/benchmark.h>
#include <malloc.h>

#include <cmath>
#include <cstdint>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <vector>

#include "korvelle/pixmapbrush.h"
#include "platform/freeimage_picture.h"
#include "prismatek/prismatek.h"
#include "show/pictures/picture_sprite.h"
#include "show/base/state.h"

namespace {

constexpr int kWidth = 4000;
constexpr int kHeight = 3000;
constexpr int kSide = 1024;

// Smooth light, textured surfaces, hard edges and sensor noise, saved as a camera would,
// or as the web saves it: progressive, its scans to be gathered before a row is known.
std::string SavePhotograph(bool progressive) {
    const std::string file = (std::filesystem::temp_directory_path() /
                              (progressive ? "korvelle-bench-progressive.jpg" : "korvelle-bench-photo.jpg"))
                                 .string();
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
    FreeImage_Save(FIF_JPEG, bitmap, file.c_str(), 90 | (progressive ? JPEG_PROGRESSIVE : 0));
    FreeImage_Unload(bitmap);
    return file;
}

const std::string& Photograph(bool progressive = false) {
    static const std::string baseline = SavePhotograph(false);
    static const std::string interlaced = SavePhotograph(true);
    return progressive ? interlaced : baseline;
}

// The plain road: the whole picture decoded, then resampled and converted.
std::shared_ptr<platform::TPixmap> PlainPixmap(const std::string& path) {
    platform::FreeImagePicture full(FreeImage_Load(FIF_JPEG, path.c_str(), 0));
    platform::FreeImagePicture scaled(FreeImage_Rescale(full.get(), kSide, kSide, FILTER_BILINEAR));
    full.reset();
    platform::FreeImagePicture picture(FreeImage_ConvertTo32Bits(scaled.get()));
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

// The texture of each road, made and freed as the show would make it.
void PlainTexture(const std::string& path) {
    auto texture = korvelle::LoadTexturePixmap(PlainPixmap(path), prismatek::TTexture::kColor);
    benchmark::DoNotOptimize(texture);
    texture->FreeTexture();
}

std::shared_ptr<platform::TPixmap> ShowTexture(korvelle::ShowState& show, const std::string& path) {
    auto buffer = korvelle::LoadScaledPixmap(show, path, 4.0f).pixmap;
    auto texture = korvelle::LoadTexturePixmap(buffer, prismatek::TTexture::kColor);
    benchmark::DoNotOptimize(texture);
    texture->FreeTexture();
    return buffer;
}

void BM_PlainRoad(benchmark::State& run) {
    const std::string& path = Photograph();
    for (auto _ : run) PlainTexture(path);
}
BENCHMARK(BM_PlainRoad)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime();

void BM_ShowRoad(benchmark::State& run) {
    const std::string& path = Photograph();
    korvelle::ScriptedHost host;
    korvelle::ShowState show{host};
    for (auto _ : run) ShowTexture(show, path);
}
BENCHMARK(BM_ShowRoad)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime();

double CpuMilliseconds() {
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) * 1e3 + static_cast<double>(now.tv_nsec) / 1e6;
}

// The heap a loaded picture keeps, whatever holds it, against its texture's bytes: the
// heap in use grows by this over a few pictures loaded and kept as the show keeps them.
double HeldPerTextureByte(korvelle::ShowState& show, const std::string& path) {
    const auto inUse = [] {
        const struct mallinfo2 heap = mallinfo2();
        return static_cast<double>(heap.uordblks + heap.hblkhd);
    };
    constexpr int kPictures = 8;
    std::vector<std::shared_ptr<prismatek::TTexture>> kept;
    const double before = inUse();
    double textureBytes = 0;
    for (int i = 0; i < kPictures; ++i) {
        kept.push_back(korvelle::LoadTexturePixmap(korvelle::LoadScaledPixmap(show, path, 4.0f).pixmap,
                                                   prismatek::TTexture::kColor));
        textureBytes += 4.0 * kept.back()->TextureWidth() * kept.back()->TextureHeight();
    }
    const double held = inUse() - before;
    for (const auto& texture : kept) texture->FreeTexture();
    return held / textureBytes;
}

// Two roads timed in turn over the run: each one's CPU milliseconds an iteration, and the
// first's over the second's.
void CountPair(benchmark::State& run, const std::string& first, double firstMs, const std::string& second,
               double secondMs) {
    const auto iterations = static_cast<double>(run.iterations());
    run.counters[first + "_ms"] = firstMs / iterations;
    run.counters[second + "_ms"] = secondMs / iterations;
    run.counters["ratio"] = firstMs / secondMs;
}

// Argument 0: the baseline photograph; 1: the progressive one.
void BM_RoadAgainstPlain(benchmark::State& run) {
    const std::string& path = Photograph(run.range(0) != 0);
    korvelle::ScriptedHost host;
    korvelle::ShowState show{host};
    double plain = 0, road = 0;
    std::shared_ptr<platform::TPixmap> buffer;
    for (auto _ : run) {
        const double start = CpuMilliseconds();
        PlainTexture(path);
        const double between = CpuMilliseconds();
        buffer = ShowTexture(show, path);
        plain += between - start;
        road += CpuMilliseconds() - between;
    }
    CountPair(run, "plain", plain, "road", road);
    run.counters["psnr_dB"] = Psnr(*buffer, *PlainPixmap(path));
    run.counters["held_per_texture_byte"] = HeldPerTextureByte(show, path);
}
BENCHMARK(BM_RoadAgainstPlain)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime()->MinTime(3.0);

std::vector<std::uint8_t> FileBytes(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

// The engine's road for the same photographs: the decoders' chain on the file's bytes
// against the image library's own decode of them, in turn, with the CPU time of each
// (library_ms, engine_ms) and their ratio.
void BM_EngineAgainstLibrary(benchmark::State& run) {
    const std::vector<std::uint8_t> bytes = FileBytes(Photograph(run.range(0) != 0));
    double library = 0, engine = 0;
    for (auto _ : run) {
        const double start = CpuMilliseconds();
        {
            FIMEMORY* memory = FreeImage_OpenMemory(const_cast<BYTE*>(bytes.data()), static_cast<DWORD>(bytes.size()));
            const platform::FreeImagePicture picture(FreeImage_LoadFromMemory(FIF_JPEG, memory, 0));
            benchmark::DoNotOptimize(picture.get());
            FreeImage_CloseMemory(memory);
        }
        const double between = CpuMilliseconds();
        auto pixmap = platform::TPixmap::LoadFromMemory(bytes.data(), bytes.size());
        benchmark::DoNotOptimize(pixmap);
        if (!pixmap) run.SkipWithError("the engine's road refused the photograph");
        library += between - start;
        engine += CpuMilliseconds() - between;
    }
    CountPair(run, "library", library, "engine", engine);
}
BENCHMARK(BM_EngineAgainstLibrary)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime()->MinTime(3.0);

}  // namespace
