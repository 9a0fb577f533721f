#include <gtest/gtest.h>

#include <limits>

#include "loop_fixture.h"

namespace korvelle_test {
namespace {

TEST_F(LoopTest, EveryFrameRunsItsStepsInOrderAndALeavingSetAdvancesWhenDone) {
    show.phase = 1;
    show.ActiveImageSet->viewDuration = show.ActiveImageSet->timeLeft = 1000;
    show.hideMenusTime = platform::TimeAfter(Now(), -5);
    std::vector<float> tweens;
    EXPECT_EQ(driver.Play({}, 2, [&](int) { tweens.push_back(show.tween); }), 2);
    EXPECT_EQ(calls, (std::vector<std::string>{"advance set", "menus", "hide menus", "menus"}));
    // The set that came on in the first frame already counted that frame's time.
    EXPECT_EQ(show.ActiveImageSet->timeLeft, 1000 - 2 * 16);
    EXPECT_EQ(tweens, (std::vector<float>{static_cast<float>(16 / 60.0), static_cast<float>(16 / 60.0)}));
    EXPECT_NEAR(show.ossilator, 2 * 0.02f * 16 / 60.0f, 1e-6f);
}

TEST_F(LoopTest, ALeavingSetWaitsForTheButtonsToFadeOut) {
    show.phase = 1;
    float alpha = 0.5f;
    show.seams.GetOSDButtonAlpha = [&](ShowState&, int button) { return button == 6 ? alpha : 0.0f; };
    driver.Play({{3, [&](ScriptedHost&) { alpha = 0.0f; }}}, 3);
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "advance set"), 1);
    EXPECT_EQ(show.phase, 0);
}

struct EndKeyCase {
    const char* name;
    int key;
};

class EndKeyTest : public LoopTest, public ::testing::WithParamInterface<EndKeyCase> {};

TEST_P(EndKeyTest, EndsTheLoopOnceItsFrameHasRunToTheEnd) {
    ShowPictures(3);
    const int frames = driver.Play({Tap(3, GetParam().key), Tap(3, '2')}, 50);
    EXPECT_EQ(frames, 3);
    EXPECT_EQ(host.base.presents, 3);
    EXPECT_EQ(show.positionMode, 2);  // the keys of the last frame still acted
    EXPECT_EQ(show.GameRun, 0);
}

INSTANTIATE_TEST_SUITE_P(Keys, EndKeyTest,
                         ::testing::Values(EndKeyCase{"Escape", platform::key::Escape},
                                           EndKeyCase{"End", platform::key::End}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(LoopTest, RunsAcrossTheClockWrapWithEvenFramesAndDeadlinesThatStillFall) {
    host.base.clock.Set(std::numeric_limits<std::int32_t>::max() - 40);
    show.lastFrame = platform::TimeAfter(Now(), -16);
    show.flyByTime = platform::TimeAfter(Now(), 60);  // falls after the wrap
    auto tool = MakeElement("tool");
    show.ToolSet->sprites.AddLast(tool);
    show.ActiveImageSet->viewDuration = show.ActiveImageSet->timeLeft = 100000;
    std::vector<int> flyingFrom;
    std::vector<float> tweens;
    driver.Play({}, 8, [&](int frame) {
        if (show.ActiveFlyBy && flyingFrom.empty()) flyingFrom.push_back(frame);
        tweens.push_back(show.tween);
    });
    EXPECT_EQ(tweens, std::vector<float>(8, static_cast<float>(16 / 60.0)));
    EXPECT_EQ(show.ActiveImageSet->timeLeft, 100000 - 8 * 16);
    EXPECT_EQ(flyingFrom, std::vector<int>{5});
    EXPECT_FALSE(host.base.input.PointerVisible());  // the loading's pointer period ended across the wrap too
}

TEST_F(LoopTest, WithNoSetOnShowTheFrameRunsWithoutItsSetSteps) {
    show.ActiveImageSet = nullptr;
    show.phase = 1;
    EXPECT_EQ(driver.Play({Tap(2, platform::key::Tilde), Tap(3, 'N')}, 4), 4);
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "advance set"), 0);
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "unload"), 0);  // N finds no shape to end
}

}  // namespace
}  // namespace korvelle_test
