// Large photo libraries, as the launcher meets them: folders of 10,000 and 40,000 small
// JPEGs in sub-folders (written once into the build folder). Times the launcher's count of
// the folder, the shuffle of its pictures and the making of the generated sets up to the
// first set on show. The shuffle as it was first written, walking a linked list at every
// step, runs beside the present one as the baseline, alone and inside set generation.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "korvelle/sharedfunctions.h"
#include "library_folder.h"
#include "platform/clock.h"
#include "platform/list.h"
#include "platform/random.h"
#include "prismatek/prismatek.h"
#include "show/base/host.h"
#include "show/choreography/image_set.h"
#include "show/pictures/picture_files.h"
#include "show/loop/staging.h"
#include "show/programme/programme_plan.h"
#include "show/base/state.h"

namespace {

using namespace korvelle;

constexpr std::int32_t kShape = 1;  // "Circle": sets of up to 100 pictures
constexpr std::int32_t kSeconds = 30;

// The shuffle as first written: each step finds the member, the drawn place and the
// member there by walking the list.
template <class T>
void WalkingShuffle(platform::TList<T>& list, platform::TRandom& random) {
    if (list.Count() < 2) return;
    const std::vector<std::shared_ptr<T>> order(list.begin(), list.end());
    for (const auto& member : order) {
        RemoveFromList(list, member);
        const int count = static_cast<int>(list.Count());
        auto picked = list.begin();
        std::advance(picked, std::clamp(random.Rand(1, count), 1, count) - 1);
        list.InsertAfter(FindInList(list, *picked), member);
    }
}

platform::TList<std::string> PathList(const std::vector<std::string>& paths) {
    platform::TList<std::string> list;
    for (const std::string& path : paths) list.AddLast(std::make_shared<std::string>(path));
    return list;
}

std::vector<std::string> LibraryPaths(int count) {
    ScriptedHost host;
    ShowState show(host);
    return *GetPictureFileList(show, korvelle_bench::LibraryFolder(count), 1, 0, 0);
}

// A show without a display, loading on demand as the launcher's shows do.
struct LauncherShow {
    ScriptedHost host;
    ShowState show{host};
    LauncherShow() {
        prismatek::ResetEngine();
        show.settings.loadOnDemand = 1;
        show.program.ToolSet = std::make_shared<TImageSet>();
        show.settings.VRAMScope = std::int64_t{256} << 20;
    }
    ~LauncherShow() {
        for (const auto& set : show.program.SetList) set->Free(0);
        prismatek::ResetEngine();
    }
};

void BM_CountPictures(benchmark::State& state) {
    const std::string folder = korvelle_bench::LibraryFolder(static_cast<int>(state.range(0)));
    platform::RealClock clock;
    for (auto _ : state)
        benchmark::DoNotOptimize(CountPicturesInFolder(clock, folder, kWithSubFolders, kTopFolderDepth, kNewDeadline));
}

template <bool kWalking>
void BM_Shuffle(benchmark::State& state) {
    const auto paths = LibraryPaths(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        state.PauseTiming();
        auto list = PathList(paths);
        platform::TRandom random(7);
        state.ResumeTiming();
        if constexpr (kWalking) WalkingShuffle(list, random);
        else RandomizeList(&list, [&](int lo, int hi) { return random.Rand(lo, hi); });
        benchmark::DoNotOptimize(list.First());
    }
}

// The launcher's set generation: the folder listed, shuffled and dealt into sets, and the
// first set loaded.
void BM_SetGeneration(benchmark::State& state) {
    const std::string folder = korvelle_bench::LibraryFolder(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        state.PauseTiming();
        auto launched = std::make_unique<LauncherShow>();
        state.ResumeTiming();
        InitSetsFromPath(launched->show, folder, kShape, kSeconds);
        state.PauseTiming();
        state.counters["sets"] = static_cast<double>(launched->show.program.SetList.Count());
        launched.reset();
        state.ResumeTiming();
    }
}

// The same steps with the walking shuffle: listing, shuffle, dealing, the sets and the
// first set's load.
void BM_SetGenerationWalking(benchmark::State& state) {
    const std::string folder = korvelle_bench::LibraryFolder(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        state.PauseTiming();
        auto launched = std::make_unique<LauncherShow>();
        ShowState& show = launched->show;
        state.ResumeTiming();
        auto list = PathList(*GetPictureFileList(show, folder, 1, 0, 0));
        WalkingShuffle(list, launched->host.random);
        std::vector<std::string> paths;
        for (const auto& path : list) paths.push_back(*path);
        for (const auto& plan : DealGeneratedSets(paths, show.ShapeMin[kShape], show.ShapeMax[kShape], nullptr)) {
            auto set = std::make_shared<TImageSet>();
            for (const std::string& path : plan.paths) set->picturePath += path + '\0';
            set->ShapesQue.AddLast(intobject::NewValue(kShape));
            set->viewDuration = kSeconds * 1000;
            set->randomize = 1;
            set->name = plan.prefix + std::to_string(show.program.SetList.Count() + 1);
            show.program.SetList.AddLast(set);
        }
        AdvanceSet(show, kFirstSet);
        state.PauseTiming();
        launched.reset();
        state.ResumeTiming();
    }
}

void Sizes(benchmark::internal::Benchmark* b) { b->Arg(10000)->Arg(40000)->Unit(benchmark::kMillisecond); }

BENCHMARK(BM_CountPictures)->Apply(Sizes)->Iterations(3);
BENCHMARK(BM_Shuffle<false>)->Name("BM_Shuffle")->Apply(Sizes)->Iterations(3);
BENCHMARK(BM_Shuffle<true>)->Name("BM_ShuffleWalking")->Apply(Sizes)->Iterations(1);
BENCHMARK(BM_SetGeneration)->Apply(Sizes)->Iterations(3);
BENCHMARK(BM_SetGenerationWalking)->Apply(Sizes)->Iterations(1);

}  // namespace
