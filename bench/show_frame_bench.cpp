// One whole show frame (the loop's logic, the render pass and the present) on a 1280 x 720
// display, with 500 pictures of 1024 x 1024 texels in a formation of the show, its camera
// rig settled on them. Frames are presented at once, without waiting for a sync or a
// refresh period, so the figure is what the frame itself costs.
//
// Run by hand, under a display; the software renderer makes the figures comparable:
//   LIBGL_ALWAYS_SOFTWARE=1 xvfb-run -a -s "-screen 0 1280x720x24" build/bench/show_frame_bench
// The textures take about 2 GB of memory.

#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <vector>

#include "platform/display.h"
#include "platform/pixmap.h"
#include "prismatek/commands/prismatek.h"
#include "show/choreography/camera_paths.h"
#include "show/choreography/element.h"
#include "show/base/host.h"
#include "show/loop/game_loop.h"
#include "show/choreography/image_set.h"
#include "show/loop/staging.h"
#include "show/programme/start_end.h"
#include "show/base/state.h"

namespace {

using namespace korvelle;

constexpr int kWidth = 1280;
constexpr int kHeight = 720;
constexpr int kPictures = 500;
constexpr int kSide = 1024;
constexpr int kPatterns = 8;        // distinct pictures; every element has a texture of its own
constexpr int kSettleFrames = 300;  // the rig eases onto the formation before the timing
constexpr std::int32_t kFrameMilliSecs = 16;

// The scripted host, but every frame is presented at once on the open display and moves
// the clock on by a 60 Hz frame, so the show's motion is the same on every run.
class UnpacedHost final : public ShowHost {
public:
    std::int32_t MilliSecs() override { return base.MilliSecs(); }
    std::time_t WallClock() override { return base.WallClock(); }
    platform::TInput& Input() override { return base.Input(); }
    void Present(platform::PresentMode) override {
        platform::Present(platform::PresentMode::Unpaced);
        base.clock.Advance(kFrameMilliSecs);
    }
    std::int64_t ManagedBytes() override { return base.ManagedBytes(); }
    void SeedRandom(std::uint32_t seed) override { base.SeedRandom(seed); }
    int Rand(int lo, int hi) override { return base.Rand(lo, hi); }
    TVramQuery& VideoMemory() override { return base.VideoMemory(); }

    ScriptedHost base;
};

// Smooth colour ramps with a pattern of its own for each of kPatterns pictures.
std::shared_ptr<platform::TPixmap> Picture(int pattern) {
    auto pixmap = platform::TPixmap::Create(kSide, kSide, platform::PixelFormat::RGBA8888);
    for (int y = 0; y < kSide; ++y) {
        std::uint8_t* texel = pixmap->PixelPtr(0, y);
        for (int x = 0; x < kSide; ++x, texel += 4) {
            texel[0] = static_cast<std::uint8_t>(x / 4 + pattern * 29);
            texel[1] = static_cast<std::uint8_t>(y / 4 + pattern * 53);
            texel[2] = static_cast<std::uint8_t>((x ^ y) * (pattern + 1));
            texel[3] = 255;
        }
    }
    return pixmap;
}

// A show on the display with the pictures as the set on show. Made once: uploading the
// textures takes seconds.
class BenchShow {
public:
    UnpacedHost host;
    ShowState show{host};
    LoopMemory memory;

    BenchShow() {
        setenv("LIBGL_ALWAYS_SOFTWARE", "1", 0);
        prismatek::Graphics3D(kWidth, kHeight, 32, 2, 60);
        if (!platform::DisplayIsOpen()) return;
        SetScreenScaleFactors(show, platform::DisplayWidth(), platform::DisplayHeight());
        InitGame(show);
        AddPictures();
        show.choreography.flyByTime = ClockAfter(host.MilliSecs(), 1 << 30);  // no fly-by interrupts the frames
        show.loop.lastFrame = ClockAfter(host.MilliSecs(), -kFrameMilliSecs);
        BeginLoop(show, memory);
    }
    ~BenchShow() {
        if (platform::DisplayIsOpen()) End3D(show);
    }

    bool Ready() const { return platform::DisplayIsOpen(); }

    // The formation `mode`, every picture snapped to its place and the rig eased onto it.
    void Arrange(int mode) {
        SetPositionMode(show, mode);
        for (const auto& element : show.sets.ActiveImageSet->sprites) element->Update(kSnapToPlace);
        for (int i = 0; i < kSettleFrames; ++i) RunFrame(show, memory);
    }

private:
    void AddPictures() {
        show.sets.ActiveImageSet = std::make_shared<TImageSet>();
        auto& set = *show.sets.ActiveImageSet;
        std::vector<std::shared_ptr<platform::TPixmap>> patterns;
        for (int p = 0; p < kPatterns; ++p) patterns.push_back(Picture(p));
        for (int i = 0; i < kPictures; ++i) {
            auto element = std::make_shared<TElement>(show);
            if (!element->init(patterns[static_cast<std::size_t>(i % kPatterns)], "picture")) continue;
            element->sprite->ShowEntity();
            set.sprites.AddLast(element);
        }
        // The ring radius a loaded set gives itself.
        set.displayRadius = static_cast<float>(set.sprites.Count()) / 3.14159265f;
    }
};

BenchShow& Show() {
    static BenchShow show;
    return show;
}

// Three of the show's shapes: 8 the centred wall (every picture small, all in view), 14
// the six-faced cube (pictures of a middle size over one another), 4 the randomized flats
// with the rig among them (near pictures fill much of the display).
void BM_ShowFrame(benchmark::State& state) {
    BenchShow& b = Show();
    if (!b.Ready()) {
        state.SkipWithError("no display can be opened");
        return;
    }
    b.Arrange(static_cast<int>(state.range(0)));
    for (auto _ : state) RunFrame(b.show, b.memory);
    state.counters["pictures"] = static_cast<double>(b.show.sets.ActiveImageSet->sprites.Count());
}
BENCHMARK(BM_ShowFrame)
    ->ArgName("mode")
    ->Arg(8)
    ->Arg(14)
    ->Arg(4)
    ->Iterations(300)
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace
