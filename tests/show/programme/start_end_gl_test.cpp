#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "platform/display.h"
#include "platform/fatal.h"
#include "show/programme/start_end.h"
#include "support/settings_file.h"
#include "support/show_display_test.h"

namespace korvelle_test {
namespace {

using ShowStartEndTest = ShowDisplayTest;

// A window wider than the display can open (or a mistyped size) is opened once more at
// the largest size the display offers.
TEST_F(ShowStartEndTest, AWindowTheDisplayCannotOpenIsOpenedAtTheLargestSizeItOffers) {
    WriteSettingsFile(folder, WindowSettings(16385, 600, 60));
    if (!StartShow()) GTEST_SKIP() << "no display can be opened here";
    const platform::DisplayMode largest = platform::LargestDisplayMode();
    EXPECT_EQ(platform::DisplayWidth(), largest.width);
    EXPECT_EQ(platform::DisplayHeight(), largest.height);
    EXPECT_FLOAT_EQ(state.scene.screenScaleModX, 2.0f * largest.width / largest.height);
    const std::string tried = "Unable to open a window of 16385 x 600, trying " + std::to_string(largest.width) +
                              " x " + std::to_string(largest.height);
    EXPECT_THAT(Messages(), ::testing::Contains(tried));
}

// Without any display the show does not run on unseen: the program ends as it does when
// full screen cannot be set. The check runs in a fresh process, whose display system has
// not started, with no X display to reach.
TEST_F(ShowStartEndTest, WhenNoWindowOpensTheProgramEndsWithTheDisplayModeError) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            unsetenv("DISPLAY");
            try {
                korvelle::Start3D(state);
            } catch (const platform::FatalError& error) {
                std::fprintf(stderr, "%s\n", error.what());
                std::_Exit(1);
            }
            std::_Exit(0);
        },
        ::testing::ExitedWithCode(1), "Unable to set display mode");
}

}  // namespace
}  // namespace korvelle_test
