#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "platform/draw2d.h"
#include "show/base/progress_bar.h"
#include "show/base/state.h"
#include "support/freed_heap_pages.h"

namespace korvelle_test {
namespace {

TEST(ProgressBarLayout, CentredNinetyPercentDownWithTheCaptionAbove) {
    const auto at = korvelle::LayoutProgressBar(1024, 768, 800);
    EXPECT_EQ(at.x, 112);
    EXPECT_FLOAT_EQ(at.y, 691.2f);
    EXPECT_FLOAT_EQ(at.captionY, 626.2f);
    // Both halves are truncated: 512 - 400.
    EXPECT_EQ(korvelle::LayoutProgressBar(1025, 768, 801).x, 112);
    // On a display narrower than the bar it starts left of the screen.
    EXPECT_EQ(korvelle::LayoutProgressBar(640, 480, 800).x, -80);
}

// Frames of 10 ms; each presented frame records the 2D alpha it was drawn with.
class ProgressBarTimingTest : public ::testing::Test {
protected:
    void SetUp() override {
        host.frameMilliSecs = 10;
        host.onPresent = [this] { alphas.push_back(platform::GetAlpha()); };
    }

    korvelle::ScriptedHost host;
    korvelle::ShowState show{host};
    std::vector<float> alphas;
};

TEST_F(ProgressBarTimingTest, TheFirstLoadingFrameOfARunFadesTheBarInFirst) {
    korvelle::DrawProgressBar(show, 0.5f, 1, 1, 1);
    EXPECT_EQ(show.progressBar.loadingBarVisible, 1);
    ASSERT_EQ(alphas.size(), 71u);  // 700 ms of fade-in, then the frame asked for
    EXPECT_FLOAT_EQ(alphas.front(), 0);
    EXPECT_FLOAT_EQ(alphas[35], 0.5f);
    EXPECT_FLOAT_EQ(alphas.back(), 1);
    for (std::size_t i = 1; i + 1 < alphas.size(); ++i) EXPECT_GT(alphas[i], alphas[i - 1]);

    alphas.clear();
    korvelle::DrawProgressBar(show, 0.75f, 1, 1, 1);
    EXPECT_EQ(alphas.size(), 1u);  // visible now: no second fade
}

TEST_F(ProgressBarTimingTest, AFadeOutEndsWithAHundredTransparentMilliseconds) {
    show.progressBar.loadingBarVisible = 1;
    host.clock.Set(2147483000);  // the fade runs across the clock's wrap
    korvelle::FadeProgressBar(show, 1, 700);
    ASSERT_EQ(alphas.size(), 80u);
    EXPECT_FLOAT_EQ(alphas.front(), 1);
    for (std::size_t i = 70; i < 80; ++i) EXPECT_FLOAT_EQ(alphas[i], 0) << i;
    EXPECT_EQ(show.progressBar.loadingBarVisible, 1);
    EXPECT_FLOAT_EQ(platform::GetAlpha(), 1);
}

TEST_F(ProgressBarTimingTest, AFadeOfNoTimeStillEnds) {
    show.progressBar.loadingBarVisible = 1;
    korvelle::FadeProgressBar(show, 0, 0);
    EXPECT_TRUE(alphas.empty());
    korvelle::FadeProgressBar(show, 1, 0);
    EXPECT_EQ(alphas.size(), 10u);
    for (float a : alphas) EXPECT_FLOAT_EQ(a, 0);
}

// A loading run on the scripted clock: steps come at given times and each frame drawn
// records which step it belongs to.
class LoadingRunTest : public ::testing::Test {
protected:
    void SetUp() override { host.refreshMilliSecs = 16; }

    void StepAt(korvelle::LoadingRun& run, std::int32_t at, int step) {
        host.clock.Set(at);
        run.Step([this, step] { drawn.push_back(step); });
    }

    korvelle::ScriptedHost host;
    korvelle::ShowState show{host};
    std::vector<int> drawn;
};

TEST_F(LoadingRunTest, DrawsTheFirstStepEachRefreshPeriodAndTheLastHeldBack) {
    struct Case {
        std::string name;
        std::vector<std::int32_t> times;  // of steps 0, 1, 2, ...
        std::vector<int> drawn;
    };
    const std::vector<Case> cases{
        {"steps far faster than the display", {100, 101, 102, 103, 104}, {0, 4}},
        {"a period passes between some", {100, 110, 116, 120, 132, 140}, {0, 2, 4, 5}},
        {"the last one was drawn in its time", {100, 105, 116}, {0, 2}},
        {"one step", {100}, {0}},
        {"across the clock's wrap", {2147483640, 2147483647, -2147483640, -2147483639}, {0, 2, 3}},
    };
    for (const Case& c : cases) {
        drawn.clear();
        {
            korvelle::LoadingRun run(show);
            for (std::size_t i = 0; i < c.times.size(); ++i) StepAt(run, c.times[i], static_cast<int>(i));
        }
        EXPECT_EQ(drawn, c.drawn) << c.name;
        EXPECT_EQ(show.progressBar.loadingPace.depth, 0) << c.name;
    }
}

TEST_F(LoadingRunTest, AFrameSlowerThanAPeriodIsFollowedByFourTimesAsLongALoad) {
    // Each frame takes 40 ms to draw, a step comes every 10 ms of loading.
    {
        korvelle::LoadingRun run(show);
        std::int32_t now = 100;
        for (int step = 0; step < 20; ++step) {
            host.clock.Set(now);
            run.Step([this, step] {
                drawn.push_back(step);
                host.clock.Advance(40);
            });
            now = host.MilliSecs() + 10;
        }
    }
    // Drawn at 100 (to 140), then 160 ms of steps: 150 .. 300 draws (to 340), and the
    // last one held back.
    EXPECT_EQ(drawn, (std::vector<int>{0, 16, 19}));
}

TEST_F(LoadingRunTest, NestedLoadsShareTheOutermostRun) {
    {
        korvelle::LoadingRun outer(show);
        StepAt(outer, 100, 0);
        for (int load = 0; load < 3; ++load) {
            // Each inner load's first and last steps are held back like any other.
            korvelle::LoadingRun inner(show);
            StepAt(inner, 101 + 2 * load, 1 + 2 * load);
            StepAt(inner, 102 + 2 * load, 2 + 2 * load);
        }
        EXPECT_EQ(drawn, (std::vector<int>{0}));
        StepAt(outer, 120, 7);
        {
            korvelle::LoadingRun inner(show);
            StepAt(inner, 121, 8);
        }
    }
    EXPECT_EQ(drawn, (std::vector<int>{0, 7, 8}));

    // The next run draws its first step at once.
    korvelle::LoadingRun next(show);
    StepAt(next, 122, 9);
    EXPECT_EQ(drawn, (std::vector<int>{0, 7, 8, 9}));
}

TEST_F(LoadingRunTest, WithoutARefreshPeriodEveryStepIsDrawn) {
    host.refreshMilliSecs = 0;
    {
        korvelle::LoadingRun run(show);
        for (int step = 0; step < 4; ++step) StepAt(run, 100, step);
    }
    EXPECT_EQ(drawn, (std::vector<int>{0, 1, 2, 3}));
}

// A load whose first frame brings the bar's fade-in: each step takes loadMilliSecs of
// loading, each frame presented 10 ms. Every present records its 2D alpha and the step in
// hand.
class FadeInBetweenStepsTest : public ::testing::Test {
protected:
    void SetUp() override {
        host.refreshMilliSecs = 16;
        host.frameMilliSecs = 10;
        host.onPresent = [this] { presents.push_back({platform::GetAlpha(), step, host.MilliSecs()}); };
    }

    void Load(int steps, std::int32_t loadMilliSecs) {
        korvelle::LoadingRun run(show);
        for (step = 0; step < steps; ++step) {
            run.Step([this, fraction = static_cast<float>(step + 1) / static_cast<float>(steps)] {
                korvelle::DrawProgressBar(show, fraction, 1, 1, 1);
            });
            host.clock.Advance(loadMilliSecs);
        }
        step = steps;  // the frames the run's end draws
    }

    // The presents drawn at alpha 1 from the first one on: the figures after the fade.
    std::size_t FadeFrames() const {
        std::size_t fade = 0;
        while (fade < presents.size() && presents[fade].alpha < 1) ++fade;
        return fade;
    }

    struct Present {
        float alpha;
        int step;
        std::int32_t at;
    };
    korvelle::ScriptedHost host;
    korvelle::ShowState show{host};
    int step = 0;
    std::vector<Present> presents;
};

TEST_F(FadeInBetweenStepsTest, TheLoadGoesOnWhileTheBarFadesIn) {
    host.clock.Set(1000);
    Load(400, 5);
    const std::size_t fade = FadeFrames();
    ASSERT_GT(fade, 1u);
    ASSERT_LT(fade, presents.size());
    // The fade rises from transparent over 700 ms at the display's pace...
    EXPECT_FLOAT_EQ(presents.front().alpha, 0);
    for (std::size_t i = 1; i < fade; ++i) {
        EXPECT_GT(presents[i].alpha, presents[i - 1].alpha) << i;
        EXPECT_GE(presents[i].at - presents[i - 1].at, 16) << i;
    }
    EXPECT_GE(presents[fade].at - presents.front().at, 700);
    // ...while steps are taken: each fade frame comes in a later step than the one before.
    for (std::size_t i = 1; i < fade; ++i) EXPECT_GT(presents[i].step, presents[i - 1].step) << i;
    // The figures follow at alpha 1, the last step's drawn at the end.
    for (std::size_t i = fade; i < presents.size(); ++i) EXPECT_FLOAT_EQ(presents[i].alpha, 1) << i;
    EXPECT_EQ(presents.back().step, 400);
    EXPECT_EQ(show.progressBar.loadingBarVisible, 1);
    EXPECT_FALSE(show.progressBar.loadingPace.fadingIn);
}

TEST_F(FadeInBetweenStepsTest, ALoadShorterThanTheFadeWaitsItOutBeforeItsLastFigure) {
    host.clock.Set(1000);
    Load(3, 5);
    const std::size_t fade = FadeFrames();
    ASSERT_EQ(fade + 1, presents.size());  // the fade, then the last figure alone
    for (std::size_t i = 1; i < fade; ++i) EXPECT_GT(presents[i].alpha, presents[i - 1].alpha) << i;
    EXPECT_GE(presents.back().at - presents.front().at, 700);
    EXPECT_EQ(presents.back().step, 3);
    EXPECT_FLOAT_EQ(platform::GetAlpha(), 1);
}

TEST_F(FadeInBetweenStepsTest, WhereEveryStepIsDrawnTheFadeComesFirstAsAlone) {
    host.refreshMilliSecs = 0;
    host.clock.Set(1000);
    Load(3, 5);
    ASSERT_EQ(presents.size(), 73u);  // 70 fade frames in the first step, then one a step
    for (std::size_t i = 0; i < 71; ++i) EXPECT_EQ(presents[i].step, 0) << i;
    EXPECT_FLOAT_EQ(presents[70].alpha, 1);
}

// A load inside the run leaves them for the run's next load, which would otherwise fault
// them in afresh, page by page.
TEST(LoadingRunEnd, GivesThePagesTheCLibraryHoldsFreedBackAtTheRunsEndAlone) {
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
    GTEST_SKIP() << "the sanitizer's allocator stands in for the C library's";
#endif
    korvelle::ScriptedHost host;
    korvelle::ShowState show{host};
    std::optional<FreedHeapPages> freed;
    {
        const korvelle::LoadingRun run(show);
        {
            const korvelle::LoadingRun load(show);
            freed.emplace();
            ASSERT_TRUE(freed->Resident());
        }
        EXPECT_TRUE(freed->Resident());
    }
    EXPECT_FALSE(freed->Resident());
}

}  // namespace
}  // namespace korvelle_test
