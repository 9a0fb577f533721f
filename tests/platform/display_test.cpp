#include "platform/display.h"

#include <gtest/gtest.h>

#include <chrono>
#include <vector>

#include "support/gl_fixture.h"

namespace korvelle_test {
namespace {

using platform::DisplayMode;

TEST(ChooseFullScreenMode, NeedsTheSizeAndPrefersTheRate) {
    const std::vector<DisplayMode> modes = {
        {1024, 768, 32, 60}, {1280, 720, 32, 50}, {1280, 720, 32, 75}, {1280, 720, 32, 60}, {1920, 1080, 32, 60},
    };
    struct Case {
        int width, height, rate;
        std::optional<int> chosenRate;  // nothing: no mode, the display cannot be set
    };
    const Case cases[] = {
        {1280, 720, 60, 60},            // the exact mode
        {1280, 720, 0, 75},             // any rate: the fastest
        {1280, 720, 144, 75},           // a rate the size lacks: the fastest of the size
        {1366, 768, 60, std::nullopt},  // a size the display lacks
        {0, 0, 0, std::nullopt},
    };
    for (const Case& c : cases) {
        const auto chosen = platform::ChooseFullScreenMode(modes, c.width, c.height, c.rate);
        ASSERT_EQ(chosen.has_value(), c.chosenRate.has_value()) << c.width << "x" << c.height << "@" << c.rate;
        if (!chosen) continue;
        EXPECT_EQ(chosen->width, c.width);
        EXPECT_EQ(chosen->height, c.height);
        EXPECT_EQ(chosen->rate, *c.chosenRate);
    }
}

// A display paced to 1 Hz, where a paced frame waits out a whole second.
class PacedDisplay : public GLTest {
protected:
    platform::DisplayRequest Request() const override { return {.width = 64, .height = 64, .rate = 1}; }

    template <class Step>
    static std::chrono::milliseconds Timed(Step step) {
        const auto start = std::chrono::steady_clock::now();
        step();
        return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start);
    }
};

// Unpaced frames are shown at once, and a paced frame after them waits for its period again.
TEST_F(PacedDisplay, UnpacedFramesWaitForNothingAndLeavePacingAsItWas) {
    ASSERT_EQ(platform::DisplayRate(), 1);
    const auto unpaced = Timed([] {
        for (int i = 0; i < 3; ++i) platform::Present(platform::PresentMode::Unpaced);
    });
    EXPECT_LT(unpaced.count(), 900) << "three periods would be 3000 ms";
    const auto paced = Timed([] { platform::Present(platform::PresentMode::Paced); });
    EXPECT_GE(paced.count(), 900);
}

}  // namespace
}  // namespace korvelle_test
