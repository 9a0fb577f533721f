/*
 * These tests check how SetScreenScaleFactors turns a display's width and height into the scene's
 * scale factors. They also check that the camera far planes derived from the main factor stay deep
 * enough for every display shape tried.
 */
#include <gtest/gtest.h>

#include "show/programme/start_end.h"
#include "show/base/state.h"

namespace korvelle_test {
namespace {

// modX is 2*width/height, modY is 2*height/width, and mod is the larger of the two. For 1024x768
// that gives 2*1024/768 = 2.667 and 2*768/1024 = 1.5. For 5120x1440 it gives 7.111 and 0.5625, and
// a square display gives 2 for all three.
TEST(ScreenScaleFactors, TheLongerSideOverTheShorterTwice) {
    const struct {
        int width, height;
        float mod, modX, modY;
    } cases[] = {
        {1024, 768, 2.6666667f, 2.6666667f, 1.5f},
        {768, 1024, 2.6666667f, 1.5f, 2.6666667f},
        {600, 600, 2, 2, 2},
        {5120, 1440, 7.1111112f, 7.1111112f, 0.5625f},
    };
    korvelle::ScriptedHost host;
    for (const auto& c : cases) {
        korvelle::ShowState show(host);
        korvelle::SetScreenScaleFactors(show, c.width, c.height);
        EXPECT_FLOAT_EQ(show.scene.screenScaleMod, c.mod) << c.width << "x" << c.height;
        EXPECT_FLOAT_EQ(show.scene.screenScaleModX, c.modX) << c.width << "x" << c.height;
        EXPECT_FLOAT_EQ(show.scene.screenScaleModY, c.modY) << c.width << "x" << c.height;
    }
}

// A 0x0 size leaves the factors from the previous call as they were.
TEST(ScreenScaleFactors, ADisplayOfNoSizeLeavesThem) {
    korvelle::ScriptedHost host;
    korvelle::ShowState show(host);
    korvelle::SetScreenScaleFactors(show, 1024, 768);
    korvelle::SetScreenScaleFactors(show, 0, 0);
    EXPECT_FLOAT_EQ(show.scene.screenScaleMod, 2.6666667f);
}

// Each plane has to exceed a multiple of mod as well as keep its floor. At mod 7.111 the scene
// plane must pass 250*7.111 = 1778, and at 4:3 that multiple is only 667, so the floor of 1000
// holds.
TEST(CameraFarPlanes, ReachTheBackgroundsAndMenusOnEveryDisplay) {
    for (float mod : {2.0f, 2.6666667f, 4.6666665f, 7.1111112f}) {
        EXPECT_GE(korvelle::SceneCameraFar(mod), 1000) << mod;
        EXPECT_GT(korvelle::SceneCameraFar(mod), 250 * mod) << mod;
        EXPECT_GE(korvelle::HUDCameraFar(mod), 20) << mod;
        EXPECT_GT(korvelle::HUDCameraFar(mod), 5 * mod) << mod;
    }
    // A 4:3 display keeps the planes it always had.
    EXPECT_EQ(korvelle::SceneCameraFar(2.6666667f), 1000);
    EXPECT_EQ(korvelle::HUDCameraFar(2.6666667f), 20);
}

}  // namespace
}  // namespace korvelle_test
