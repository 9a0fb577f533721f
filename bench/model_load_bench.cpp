// Loading model files from memory: the time of a mesh of many triangle runs against one
// run of the same triangles, and the managed memory that bare bone chunks under the
// longest animation make the loader hold. Files come from the tests' model writer.

#include <benchmark/benchmark.h>

#include <cstdint>
#include <vector>

#include "platform/memory.h"
#include "platform/stream.h"
#include "prismatek/animation/model_loader.h"
#include "prismatek/core/global.h"
#include "support/model_writer.h"

namespace {

using korvelle_test::ModelWriter;
using namespace prismatek;

constexpr int kVertices = 400;

// A mesh of kVertices vertices without normals and `runs` triangle chunks of one triangle
// each. Split runs end each chunk with an empty texture chunk, so every chunk is a run of
// its own; otherwise all chunks share one brush and make one run.
std::vector<std::uint8_t> RunsFile(int runs, bool split) {
    ModelWriter file;
    file.Begin("NODE").Node("runs");
    file.Begin("MESH").Int(-1);
    file.Begin("VRTS").Int(0).Int(0).Int(0);
    for (int v = 0; v < kVertices; ++v) file.Floats({static_cast<float>(v % 20), static_cast<float>(v / 20), 0});
    file.End();
    for (int run = 0; run < runs; ++run) {
        const int first = run % (kVertices - 21);
        file.Begin("TRIS").Int(-1).Int(first).Int(first + 1).Int(first + 20).End();
        if (split) file.Begin("TEXS").End();
    }
    return file.Bytes();
}

void Load(const std::vector<std::uint8_t>& bytes) {
    platform::TStream stream(bytes);
    benchmark::DoNotOptimize(TModel::LoadAnimB3D(stream, nullptr));
}

void LoadRuns(benchmark::State& state, bool split) {
    const auto bytes = RunsFile(static_cast<int>(state.range(0)), split);
    for (auto _ : state) {
        Load(bytes);
        state.PauseTiming();
        TGlobal::ClearWorld(1, 1, 1);
        state.ResumeTiming();
    }
    state.counters["bytes"] = static_cast<double>(bytes.size());
}

// The baseline: the same triangles in one run.
void BM_LoadOneRun(benchmark::State& state) { LoadRuns(state, false); }
BENCHMARK(BM_LoadOneRun)->Arg(100)->Arg(200)->Arg(400)->Unit(benchmark::kMillisecond);

void BM_LoadManyRuns(benchmark::State& state) { LoadRuns(state, true); }
BENCHMARK(BM_LoadManyRuns)->Arg(100)->Arg(200)->Arg(400)->Unit(benchmark::kMillisecond);

// Managed bytes held after loading a mesh with `bones` bare bone chunks under an animation
// of 32767 frames, against the bytes of the file.
void BM_BareBonesMemory(benchmark::State& state) {
    ModelWriter file;
    file.Begin("NODE").Node("body");
    file.Begin("MESH").Int(-1);
    file.Begin("VRTS").Int(0).Int(0).Int(0).Floats({0, 0, 0, 1, 0, 0, 0, 1, 0}).End();
    file.Begin("TRIS").Int(-1).Int(0).Int(1).Int(2).End();
    file.End();
    file.Begin("ANIM").Int(0).Int(32767).Float(30).End();
    file.Begin("NODE").Node("bones");
    for (std::int64_t bone = 0; bone < state.range(0); ++bone) file.Begin("BONE").End();
    const auto bytes = file.Bytes();
    std::int64_t held = 0;
    for (auto _ : state) {
        const std::int64_t before = platform::ManagedBytes();
        Load(bytes);
        held = platform::ManagedBytes() - before;
        state.PauseTiming();
        TGlobal::ClearWorld(1, 1, 1);
        state.ResumeTiming();
    }
    state.counters["file_bytes"] = static_cast<double>(bytes.size());
    state.counters["held_MB"] = static_cast<double>(held) / (1 << 20);
}
BENCHMARK(BM_BareBonesMemory)->Arg(10)->Arg(100)->Arg(400)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
