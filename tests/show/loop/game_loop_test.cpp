#include <gtest/gtest.h>

#include <limits>

#include "loop_fixture.h"
#include "show/loop/staging.h"
#include "show/choreography/image_set.h"
#include "support/case_names.h"

namespace korvelle_test {
namespace {

constexpr float kFadeStep = 0.05f * 16 / 60.0f;  // a button's fade in a 16 ms frame

// The frame: the next set comes on (and switches the Show Menus button on), then the menus
// and buttons take their step, then the menus hide when their time has passed.
TEST_F(LoopTest, EveryFrameRunsItsStepsInOrderAndALeavingSetAdvancesWhenDone) {
    const auto menu = AddMenu({1.0f});
    AddShowButtons();  // all faded out and off
    show.loop.phase = 1;
    next->viewDuration = 1000;
    show.loop.hideMenusTime = platform::TimeAfter(Now(), -5);
    const float stackX = menu->topElement->sprite->EntityX(0);
    std::vector<float> tweens, showButtonAlphas, topXs;
    std::vector<bool> advanced;
    EXPECT_EQ(driver.Play({}, 2,
                          [&](int) {
                              tweens.push_back(show.loop.tween);
                              advanced.push_back(NextSetOnShow());
                              showButtonAlphas.push_back(GetOSDButtonAlpha(show, kShowMenusButton));
                              topXs.push_back(menu->topElement->sprite->EntityX(0));
                          }),
              2);
    EXPECT_EQ(advanced, (std::vector<bool>{true, true}));
    // The set's load sets the frame clock 16 ms back, so the second frame counts 32 ms.
    const float tween2 = static_cast<float>(32 / 60.0);
    EXPECT_EQ(tweens, (std::vector<float>{static_cast<float>(16 / 60.0), tween2}));
    EXPECT_NEAR(showButtonAlphas[0], kFadeStep, 1e-6f);  // the set came on before the buttons' step
    EXPECT_NEAR(showButtonAlphas[1], kFadeStep + 0.05f * tween2, 1e-6f);
    // Hidden after the menus' step: the stack starts for its hidden place a frame later.
    EXPECT_EQ(show.loop.hideMenusTime, 0);
    EXPECT_FLOAT_EQ(topXs[0], stackX);
    EXPECT_LT(topXs[1], stackX);
    // The set that came on in the first frame already counted that frame's time.
    EXPECT_EQ(show.sets.ActiveImageSet->timeLeft, 1000 - 16 - 32);
    EXPECT_NEAR(show.loop.ossilator, 0.02f * 48 / 60.0f, 1e-6f);
}

TEST_F(LoopTest, ALeavingSetWaitsForTheButtonsToFadeOut) {
    show.loop.phase = 1;
    AddButton(kHideMenusButton)->alpha = 1.5f * kFadeStep;  // gone in the second frame's step
    std::vector<bool> advanced;
    driver.Play({}, 3, [&](int) { advanced.push_back(NextSetOnShow()); });
    EXPECT_EQ(advanced, (std::vector<bool>{false, false, true}));
    EXPECT_EQ(show.loop.phase, 0);
}

// While a set leaves, the Show Menus button goes off and fades out; the Hide Menus button
// stays off, so nothing holds the next set once the fade is over.
TEST_F(LoopTest, ASetLeavingWhileTheMenusAreAwayAdvancesOnceTheShowMenusButtonHasFaded) {
    AddMenu({1.0f});
    AddShowButtons();
    HideMenus(show, 1);
    FindButton(kShowMenusButton).alpha = 0.99f;
    show.sets.ActiveImageSet->StepShapes.Clear();
    UnloadSet(show);
    std::vector<float> showButtonAlphas{0.99f};
    std::size_t cameAt = 0;
    bool hideButtonCameOn = false;
    driver.Play({}, 100, [&](int frame) {
        if (NextSetOnShow() && cameAt == 0) cameAt = static_cast<std::size_t>(frame);
        showButtonAlphas.push_back(GetOSDButtonAlpha(show, kShowMenusButton));
        hideButtonCameOn = hideButtonCameOn || GetOSDButtonState(show, kHideMenusButton) != 0;
    });
    ASSERT_GT(cameAt, 70u);  // a fade of 0.99 takes some 75 frames
    EXPECT_EQ(showButtonAlphas[cameAt - 1], 0.0f);
    EXPECT_GT(showButtonAlphas[cameAt - 2], 0.0f);
    EXPECT_FALSE(hideButtonCameOn);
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
    EXPECT_EQ(host.presents, 3);
    EXPECT_EQ(show.choreography.positionMode, 2);  // the keys of the last frame still acted
    EXPECT_EQ(show.loop.GameRun, 0);
}

INSTANTIATE_TEST_SUITE_P(Keys, EndKeyTest,
                         ::testing::Values(EndKeyCase{"Escape", platform::key::Escape},
                                           EndKeyCase{"End", platform::key::End}),
                         ByCaseName());

TEST_F(LoopTest, RunsAcrossTheClockWrapWithEvenFramesAndDeadlinesThatStillFall) {
    host.clock.Set(std::numeric_limits<std::int32_t>::max() - 40);
    show.loop.lastFrame = platform::TimeAfter(Now(), -16);
    show.choreography.flyByTime = platform::TimeAfter(Now(), 60);  // falls after the wrap
    auto tool = MakeElement("tool");
    show.program.ToolSet->sprites.AddLast(tool);
    show.sets.ActiveImageSet->viewDuration = show.sets.ActiveImageSet->timeLeft = 100000;
    std::vector<int> flyingFrom;
    std::vector<float> tweens;
    driver.Play({}, 8, [&](int frame) {
        if (show.choreography.ActiveFlyBy && flyingFrom.empty()) flyingFrom.push_back(frame);
        tweens.push_back(show.loop.tween);
    });
    EXPECT_EQ(tweens, std::vector<float>(8, static_cast<float>(16 / 60.0)));
    EXPECT_EQ(show.sets.ActiveImageSet->timeLeft, 100000 - 8 * 16);
    EXPECT_EQ(flyingFrom, std::vector<int>{5});
    EXPECT_FALSE(host.input.PointerVisible());  // the loading's pointer period ended across the wrap too
}

TEST_F(LoopTest, WithNoSetOnShowTheFrameRunsWithoutItsSetSteps) {
    show.sets.ActiveImageSet = nullptr;
    show.loop.phase = 1;
    show.choreography.positionMode = 4;
    EXPECT_EQ(driver.Play({Tap(2, platform::key::Tilde), Tap(3, 'N')}, 4), 4);
    EXPECT_EQ(show.sets.ActiveImageSet, nullptr);  // no next set came
    EXPECT_EQ(show.choreography.positionMode, 4);          // N found no shape to end
}

}  // namespace
}  // namespace korvelle_test
