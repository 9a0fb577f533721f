// Loading model files from memory: the time of a mesh of many triangle runs against one
// run of the same triangles, the managed memory that bare bone chunks under the longest
// animation make the loader hold, and the time, memory and kept keys of well-formed
// skeletons keyed over long animations, with the time of posing and copying them. Files
// come from the tests' model writer.

#include <benchmark/benchmark.h>

#include <cstdint>
#include <vector>

#include "platform/memory.h"
#include "platform/stream.h"
#include "prismatek/animation/animation.h"
#include "prismatek/animation/animation_keys.h"
#include "prismatek/animation/model_loader.h"
#include "prismatek/core/global.h"
#include "prismatek/meshes/mesh.h"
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

constexpr std::int32_t kLastFrame = 32767;

// A mesh with `bones` sibling bones under an animation of `last_frame` frames, each
// weighting a vertex of its own and keyed (position, scale and rotation) at frame 0 and at
// the last frame.
std::vector<std::uint8_t> KeyedBonesFile(std::int64_t bones, std::int32_t last_frame) {
    ModelWriter file;
    file.Begin("NODE").Node("body");
    file.Begin("MESH").Int(-1);
    file.Begin("VRTS").Int(0).Int(0).Int(0);
    for (std::int64_t v = 0; v < bones + 2; ++v) file.Floats({static_cast<float>(v), static_cast<float>(v % 2), 0});
    file.End();
    file.Begin("TRIS").Int(-1);
    for (std::int32_t v = 0; v < bones; ++v) file.Int(v).Int(v + 1).Int(v + 2);
    file.End();
    file.End();
    file.Begin("ANIM").Int(0).Int(last_frame).Float(30).End();
    for (std::int32_t bone = 0; bone < bones; ++bone) {
        file.Begin("NODE").Node("bone");
        file.Begin("BONE").Int(bone).Float(1).End();
        file.Begin("KEYS").Int(7);
        file.Int(0).Floats({0, 0, 0, 1, 1, 1, 1, 0, 0, 0});
        file.Int(last_frame).Floats({0, 1, 0, 1, 1, 1, 1, 0, 0, 0});
        file.End();
        file.End();
    }
    return file.Bytes();
}

int BonesKeyedAt(const TMesh& mesh, std::int32_t frame) {
    int kept = 0;
    for (const auto& bone : mesh.bones) kept += bone && bone->keys && bone->keys->HasKey(frame, 1);
    return kept;
}

// Loading a well-formed skeleton of range(0) bones keyed at frame 0 and range(1): the
// time, the managed bytes held, and how many bones kept their last key.
void BM_KeyedBonesLoad(benchmark::State& state) {
    const auto last_frame = static_cast<std::int32_t>(state.range(1));
    const auto bytes = KeyedBonesFile(state.range(0), last_frame);
    std::int64_t held = 0;
    int kept = 0;
    for (auto _ : state) {
        const std::int64_t before = platform::ManagedBytes();
        platform::TStream stream(bytes);
        const auto mesh = TModel::LoadAnimB3D(stream, nullptr);
        held = platform::ManagedBytes() - before;
        state.PauseTiming();
        kept = mesh ? BonesKeyedAt(*mesh, last_frame) : 0;
        TGlobal::ClearWorld(1, 1, 1);
        state.ResumeTiming();
    }
    state.counters["file_bytes"] = static_cast<double>(bytes.size());
    state.counters["held_MB"] = static_cast<double>(held) / (1 << 20);
    state.counters["last_keys_kept"] = kept;
}
// The longest animation, then skeletons whose tracks take 144 to 150 MB and one whose
// tracks would take twice the memory budget.
BENCHMARK(BM_KeyedBonesLoad)
    ->Args({60, kLastFrame})
    ->Args({100, kLastFrame})
    ->Args({200, kLastFrame})
    ->Args({300, 10923})
    ->Args({1000, 3300})
    ->Args({2000, 1700})
    ->Args({3000, 3000})
    ->Iterations(3)
    ->Unit(benchmark::kMillisecond);

// Posing that skeleton once at an early time: each bone finds the keys around the time,
// walking its track up to the last key. 145 bones over the longest animation are the most
// tracks the memory budget holds.
void BM_KeyedBonesPose(benchmark::State& state) {
    const auto last_frame = static_cast<std::int32_t>(state.range(1));
    const auto bytes = KeyedBonesFile(state.range(0), last_frame);
    platform::TStream stream(bytes);
    const auto mesh = TModel::LoadAnimB3D(stream, nullptr);
    for (auto _ : state) TAnimation::AnimateMesh(mesh, 1.5f, 0, last_frame);
    state.counters["last_keys_kept"] = BonesKeyedAt(*mesh, last_frame);
    TGlobal::ClearWorld(1, 1, 1);
}
BENCHMARK(BM_KeyedBonesPose)
    ->Args({60, kLastFrame})
    ->Args({100, kLastFrame})
    ->Args({145, kLastFrame})
    ->Args({2000, 1700})
    ->Unit(benchmark::kMillisecond);

// Copying that skeleton, as a show copies a model it places twice: every track is copied
// whole.
void BM_KeyedBonesCopy(benchmark::State& state) {
    const auto bytes = KeyedBonesFile(state.range(0), static_cast<std::int32_t>(state.range(1)));
    platform::TStream stream(bytes);
    const auto mesh = TModel::LoadAnimB3D(stream, nullptr);
    for (auto _ : state) {
        auto copy = mesh->CopyEntity(nullptr);
        state.PauseTiming();
        copy->FreeEntity();
        state.ResumeTiming();
    }
    TGlobal::ClearWorld(1, 1, 1);
}
BENCHMARK(BM_KeyedBonesCopy)->Args({100, kLastFrame})->Args({145, kLastFrame})->Unit(benchmark::kMillisecond);

}  // namespace
