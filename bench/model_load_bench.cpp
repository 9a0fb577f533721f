// Loading model files from memory: the time of a mesh of many triangle runs against one
// run of the same triangles, the managed memory that bare bone chunks under the longest
// animation make the loader hold, and the time, memory and kept keys of well-formed
// skeletons keyed over long animations, or keyed from frame 1 as exporters key them, with
// the time of posing and copying them. Files come from the tests' model writer.

#include <benchmark/benchmark.h>

#include <algorithm>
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

// Where a skeleton's bones are keyed: an animation of `frames` frames, and keys at `first`,
// first + step ... up to `last`.
struct Keying {
    std::int32_t frames, first, step, last;
};

// Keys at frame 0 and at the animation's last frame.
Keying FirstAndLast(std::int32_t last_frame) { return {last_frame, 0, std::max(last_frame, 1), last_frame}; }

// A mesh with `bones` sibling bones under the keying's animation, each weighting a vertex of
// its own and keyed (position, scale and rotation) where the keying says.
std::vector<std::uint8_t> KeyedBonesFile(std::int64_t bones, const Keying& keying) {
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
    file.Begin("ANIM").Int(0).Int(keying.frames).Float(30).End();
    for (std::int32_t bone = 0; bone < bones; ++bone) {
        file.Begin("NODE").Node("bone");
        file.Begin("BONE").Int(bone).Float(1).End();
        file.Begin("KEYS").Int(7);
        for (std::int32_t frame = keying.first; frame <= keying.last; frame += keying.step)
            file.Int(frame).Floats({0, static_cast<float>(frame), 0, 1, 1, 1, 1, 0, 0, 0});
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

std::int64_t KeysHeld(const TMesh& mesh) {
    std::int64_t held = 0;
    for (const auto& bone : mesh.bones)
        if (bone && bone->keys)
            for (const int flags : bone->keys->flags) held += flags != 0;
    return held;
}

// Loads `bytes` once an iteration: the time, the managed bytes held, and the mesh's figure
// `count` gives, as the counter `name`.
template <class Count>
void TimeKeyedLoads(benchmark::State& state, const std::vector<std::uint8_t>& bytes, const char* name, Count count) {
    std::int64_t held = 0;
    std::int64_t counted = 0;
    for (auto _ : state) {
        const std::int64_t before = platform::ManagedBytes();
        platform::TStream stream(bytes);
        const auto mesh = TModel::LoadAnimB3D(stream, nullptr);
        held = platform::ManagedBytes() - before;
        state.PauseTiming();
        counted = mesh ? count(*mesh) : 0;
        TGlobal::ClearWorld(1, 1, 1);
        state.ResumeTiming();
    }
    state.counters["file_bytes"] = static_cast<double>(bytes.size());
    state.counters["held_MB"] = static_cast<double>(held) / (1 << 20);
    state.counters[name] = static_cast<double>(counted);
}

// Loading a well-formed skeleton of range(0) bones keyed at frame 0 and range(1): the
// time, the managed bytes held, and how many bones kept their last key.
void BM_KeyedBonesLoad(benchmark::State& state) {
    const auto last_frame = static_cast<std::int32_t>(state.range(1));
    TimeKeyedLoads(state, KeyedBonesFile(state.range(0), FirstAndLast(last_frame)), "last_keys_kept",
                   [last_frame](const TMesh& mesh) { return BonesKeyedAt(mesh, last_frame); });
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

// Loading a skeleton of range(0) bones under an animation of range(1) frames, keyed as
// exporters that number frames from 1 key it: every range(2)-th frame from 1 to one past
// the frame count, so every track grows by its last key. The time, the managed bytes held
// and the keys lost, of range(0) x (range(1) / range(2) + 1) written.
void BM_KeyedFromOneLoad(benchmark::State& state) {
    const auto frames = static_cast<std::int32_t>(state.range(1));
    const auto step = static_cast<std::int32_t>(state.range(2));
    const std::int64_t written = state.range(0) * (frames / step + 1);
    TimeKeyedLoads(state, KeyedBonesFile(state.range(0), {frames, 1, step, frames + 1}), "keys_lost",
                   [written](const TMesh& mesh) { return written - KeysHeld(mesh); });
}
// Skeletons whose tracks take 100 to 126 MiB.
BENCHMARK(BM_KeyedFromOneLoad)
    ->Args({2000, 1500, 100})
    ->Args({1200, 2000, 100})
    ->Args({120, 20000, 10})
    ->Iterations(3)
    ->Unit(benchmark::kMillisecond);

// Posing that skeleton once at an early time: each bone finds the keys around the time,
// walking its track up to the last key. 145 bones over the longest animation are the most
// tracks the memory budget holds.
void BM_KeyedBonesPose(benchmark::State& state) {
    const auto last_frame = static_cast<std::int32_t>(state.range(1));
    const auto bytes = KeyedBonesFile(state.range(0), FirstAndLast(last_frame));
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
    const auto bytes = KeyedBonesFile(state.range(0), FirstAndLast(static_cast<std::int32_t>(state.range(1))));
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
