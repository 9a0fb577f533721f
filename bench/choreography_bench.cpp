// The frame's picture motion, the walk over a menu's chain of pictures and the formation switch, for sets of 1,000 and
// 4,000 pictures on a 16:9 and a 32:9 display. The circle (mode 1) places every picture without a search: it is the
// baseline the refusing formations (4, 13 to 16) compare with.

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "prismatek/core/global.h"
#include "prismatek/meshes/sprite.h"
#include "prismatek/prismatek.h"
#include "show/choreography/camera_paths.h"
#include "show/choreography/element.h"
#include "show/base/host.h"
#include "show/choreography/image_set.h"
#include "show/base/state.h"

namespace {

using namespace korvelle;

// A show of n pictures without a display: the scene objects and a set on show.
struct BenchShow {
    ScriptedHost host;
    ShowState show{host};
    std::vector<std::shared_ptr<TElement>> elements;

    // `wide`: a 32:9 display (3840 x 1080), else 16:9 (1920 x 1080).
    explicit BenchShow(int n, bool wide = false) {
        prismatek::ResetEngine();
        prismatek::TGlobal::width = wide ? 3840 : 1920;
        prismatek::TGlobal::height = 1080;
        show.scene.CameraPivot = prismatek::TPivot::CreatePivot(nullptr);
        show.scene.Camera = prismatek::TCamera::CreateCamera(show.scene.CameraPivot);
        show.scene.CameraPivot->PositionEntity(0, 0, 10, 0);
        show.scene.CentralPivot = prismatek::TPivot::CreatePivot(nullptr);
        show.scene.TextPivot = prismatek::TPivot::CreatePivot(nullptr);
        show.sets.ActiveImageSet = std::make_shared<TImageSet>();
        show.loop.tween = 1.0f;
        auto pixmap = platform::TPixmap::Create(4, 4, platform::PixelFormat::RGBA8888);
        pixmap->Clear(0xFFFFFFFF);
        for (int i = 0; i < n; ++i) {
            auto element = std::make_shared<TElement>(show);
            element->init(pixmap, "picture");
            show.sets.ActiveImageSet->sprites.AddLast(element);
            elements.push_back(element);
        }
        show.sets.ActiveImageSet->displayRadius = static_cast<float>(n) / 3.14159265f;
    }
    ~BenchShow() { prismatek::TGlobal::ClearWorld(1, 1, 1); }

};

// One frame of Update for every picture, each far from its destination.
void BM_UpdateMovingElements(benchmark::State& state) {
    BenchShow b(static_cast<int>(state.range(0)));
    for (auto& element : b.elements) {
        element->destination->PositionEntity(0, 0, 1.0e6f, 0);
        element->UpdateStepValues(kResetStep, 0);
        element->AllowNewDestination = 0;
    }
    for (auto _ : state)
        for (auto& element : b.elements) element->Update(kGlideToPlace);
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_UpdateMovingElements)->Arg(1000)->Unit(benchmark::kMicrosecond);

// What the render pass asks of every picture of a menu each frame: is it hidden, and its
// global scale (culling). A menu hangs each picture under the one before; with `chained` 0
// the same pictures stand alone, the baseline.
void BM_MenuChainRenderAnswers(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    BenchShow b(n);
    if (state.range(1) != 0)
        for (int i = 1; i < n; ++i)
            for (prismatek::TEntity* e : {static_cast<prismatek::TEntity*>(b.elements[i]->destination.get()),
                                          static_cast<prismatek::TEntity*>(b.elements[i]->sprite.get())}) {
                e->EntityParent(b.elements[i - 1]->sprite, 1);
                e->PositionEntity(0, 0, -0.01f, 0);
            }
    for (auto _ : state) {
        float sum = 0;
        for (const auto& element : b.elements) {
            const prismatek::TEntity& sprite = *element->sprite;
            sum += static_cast<float>(sprite.Hidden()) + sprite.EntityScaleX(1) + sprite.EntityScaleY(1) +
                   sprite.EntityScaleZ(1);
        }
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(BM_MenuChainRenderAnswers)
    ->ArgNames({"n", "chained"})
    ->ArgsProduct({{300, 1000, 3000}, {0, 1}})
    ->Unit(benchmark::kMicrosecond);

// The display widths of the formation benchmarks.
void Displays(benchmark::internal::Benchmark* b, const std::vector<int>& modes) {
    b->ArgNames({"mode", "n", "wide"});
    for (int n : {1000, 4000})
        for (int wide : {0, 1})
            for (int mode : modes) b->Args({mode, n, wide});
}

// The switch from the circle to the mode: every picture re-targeted, the path built.
void BM_FormationSwitch(benchmark::State& state) {
    BenchShow b(static_cast<int>(state.range(1)), state.range(2) != 0);
    for (auto _ : state) {
        state.PauseTiming();
        SetPositionMode(b.show, 1);
        state.ResumeTiming();
        SetPositionMode(b.show, static_cast<int>(state.range(0)));
    }
    state.SetItemsProcessed(state.iterations() * state.range(1));
}
BENCHMARK(BM_FormationSwitch)
    ->Apply([](auto* b) { Displays(b, {1, 8, 4, 14, 10, 16, 13}); })
    ->Unit(benchmark::kMillisecond);

// The same formation switched to again: every place the set held is taken.
void BM_FormationRedraw(benchmark::State& state) {
    BenchShow b(static_cast<int>(state.range(1)), state.range(2) != 0);
    for (auto _ : state) SetPositionMode(b.show, static_cast<int>(state.range(0)));
    state.SetItemsProcessed(state.iterations() * state.range(1));
}
BENCHMARK(BM_FormationRedraw)->Apply([](auto* b) { Displays(b, {1, 4, 14, 13}); })->Unit(benchmark::kMillisecond);

}  // namespace
