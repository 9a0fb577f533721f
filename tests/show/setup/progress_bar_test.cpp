#include <gtest/gtest.h>

#include <vector>

#include "platform/draw2d.h"
#include "show/setup/progress_bar.h"
#include "show/state.h"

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
    korvelle::ShowState state{host};
    std::vector<float> alphas;
};

TEST_F(ProgressBarTimingTest, TheFirstLoadingFrameOfARunFadesTheBarInFirst) {
    korvelle::DrawProgressBar(state, 0.5f, 1, 1, 1);
    EXPECT_EQ(state.loadingBarVisible, 1);
    ASSERT_EQ(alphas.size(), 71u);  // 700 ms of fade-in, then the frame asked for
    EXPECT_FLOAT_EQ(alphas.front(), 0);
    EXPECT_FLOAT_EQ(alphas[35], 0.5f);
    EXPECT_FLOAT_EQ(alphas.back(), 1);
    for (std::size_t i = 1; i + 1 < alphas.size(); ++i) EXPECT_GT(alphas[i], alphas[i - 1]);

    alphas.clear();
    korvelle::DrawProgressBar(state, 0.75f, 1, 1, 1);
    EXPECT_EQ(alphas.size(), 1u);  // visible now: no second fade
}

TEST_F(ProgressBarTimingTest, AFadeOutEndsWithAHundredTransparentMilliseconds) {
    state.loadingBarVisible = 1;
    host.clock.Set(2147483000);  // the fade runs across the clock's wrap
    korvelle::FadeProgressBar(state, 1, 700);
    ASSERT_EQ(alphas.size(), 80u);
    EXPECT_FLOAT_EQ(alphas.front(), 1);
    for (std::size_t i = 70; i < 80; ++i) EXPECT_FLOAT_EQ(alphas[i], 0) << i;
    EXPECT_EQ(state.loadingBarVisible, 1);
    EXPECT_FLOAT_EQ(platform::GetAlpha(), 1);
}

TEST_F(ProgressBarTimingTest, AFadeOfNoTimeStillEnds) {
    state.loadingBarVisible = 1;
    korvelle::FadeProgressBar(state, 0, 0);
    EXPECT_TRUE(alphas.empty());
    korvelle::FadeProgressBar(state, 1, 0);
    EXPECT_EQ(alphas.size(), 10u);
    for (float a : alphas) EXPECT_FLOAT_EQ(a, 0);
}

}  // namespace
}  // namespace korvelle_test
