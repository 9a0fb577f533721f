#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "loop_fixture.h"
#include "prismatek/commands/prismatek.h"
#include "prismatek/core/global.h"
#include "show/choreography/camera_paths.h"
#include "support/case_names.h"

namespace korvelle_test {
namespace {

TEST_F(LoopTest, ShapeKeysActOneAFrameInTheirOrder) {
    ShowPictures(4);
    std::vector<int> modes;
    driver.Play({Tap(2, 'W'), Tap(2, '3')}, 4, [&](int) { modes.push_back(show.choreography.positionMode); });
    EXPECT_EQ(modes[1], 3);
    EXPECT_EQ(modes[2], 12);
}

// F5 (off) is asked after every sample key, F8 among them: pressed on one frame, F8's
// eight samples come on first and anti-aliasing goes off a frame later.
TEST_F(LoopTest, AntiAliasKeysActOneAFrameWithTheOffKeyAskedLast) {
    ShowPictures(1);
    std::vector<std::pair<int, int>> antiAliasing;  // on, samples
    driver.Play({Tap(2, platform::key::F1 + 4), Tap(2, platform::key::F1 + 7)}, 4,
                [&](int) { antiAliasing.emplace_back(prismatek::TGlobal::aa, prismatek::TGlobal::ACSIZE); });
    EXPECT_EQ(antiAliasing[1], std::make_pair(1, 8));
    EXPECT_EQ(antiAliasing[2].first, 0);
}

TEST_F(LoopTest, NLeavesATouchedPictureAloneButShiftNReleasesItAndBringsTheNextSet) {
    auto pictures = ShowPictures(3);
    pictures[1]->MakeActive(nullptr);
    show.loop.deactivatePictureTime = platform::TimeAfter(Now(), 1000000);
    const auto nextBackground = AddBackground(next);
    const auto first = show.sets.ActiveImageSet;
    std::vector<bool> shapeEnded, advanced, touched;
    driver.Play({Tap(2, 'N'),
                 {3,
                  [](ScriptedHost& h) {
                      h.input.KeyPressed(platform::key::RightShift);
                      h.input.TapKey('N');
                  }}},
                4, [&](int) {
                    advanced.push_back(NextSetOnShow());
                    shapeEnded.push_back(first->StepShapes.Empty());
                    touched.push_back(show.choreography.ActiveElement == pictures[1]);
                });
    EXPECT_EQ(shapeEnded, (std::vector<bool>{false, false, false, false}));  // N waited on the touch
    EXPECT_EQ(advanced, (std::vector<bool>{false, false, true, true}));
    EXPECT_EQ(touched, (std::vector<bool>{true, true, false, false}));
    EXPECT_TRUE(ListContains(show.program.BGActive, nextBackground));
}

TEST_F(LoopTest, FStartsAFlyByButNotASecondWhileOneRuns) {
    show.loop.phase = 1;  // no fly-by falls due by itself
    auto first = MakeElement("first");
    auto second = MakeElement("second");
    show.program.ToolSet->sprites.AddLast(first);
    show.program.ToolSet->sprites.AddLast(second);
    std::vector<std::shared_ptr<TElement>> flying;
    driver.Play({Tap(2, 'F'), Tap(3, 'F')}, 4, [&](int) { flying.push_back(show.choreography.ActiveFlyBy); });
    EXPECT_EQ(flying[0], nullptr);
    EXPECT_EQ(flying[1], first);
    EXPECT_EQ(flying[2], first);
}

struct ReleaseCase {
    const char* name;
    std::function<void(ScriptedHost&)> release;  // before frame 3
};

class PendingUnloadTest : public LoopTest, public ::testing::WithParamInterface<ReleaseCase> {};

// A camera path that ends while a picture is touched leaves its shape to the release.
TEST_P(PendingUnloadTest, TheShapeEndsWhenTheTouchedPictureIsReleased) {
    auto pictures = ShowPictures(3);
    pictures[0]->MakeActive(nullptr);
    show.loop.deactivatePictureTime = platform::TimeAfter(Now(), 20);
    show.loop.pendingUnload = 1;
    std::vector<bool> shapeEnded;
    driver.Play({{3, GetParam().release}}, 5, [&](int) { shapeEnded.push_back(ShapeEnded()); });
    EXPECT_EQ(shapeEnded, (std::vector<bool>{false, false, true, true, true}));
    EXPECT_EQ(show.choreography.positionMode, kNextShape);  // ended once: a second end would start the leaving
    EXPECT_EQ(show.choreography.ActiveElement, nullptr);
    EXPECT_EQ(show.loop.pendingUnload, 0);
}

INSTANTIATE_TEST_SUITE_P(
    Releases, PendingUnloadTest,
    ::testing::Values(ReleaseCase{"TimeOut", [](ScriptedHost&) {}},
                      ReleaseCase{"ClickOnNothing",
                                  [](ScriptedHost& h) {
                                      h.input.PointerMoved(0, 0);
                                      h.input.Click(platform::button::Left);
                                  }}),
    ByCaseName());

TEST_F(LoopTest, HeldButtonSendsAWaitingFlyByAwayAndKeepsALeavingTimedSetAMinute) {
    auto tool = MakeElement("tool");
    show.program.ToolSet->sprites.AddLast(tool);
    show.loop.phase = 1;
    const auto closeButton = AddButton(kCloseMenuButton);
    closeButton->state = 1;
    closeButton->alpha = 0.99f;  // on screen: the set stays leaving
    show.choreography.flyByTime = Now();
    show.sets.ActiveImageSet->viewDuration = 60000;
    show.sets.ActiveImageSet->timeLeft = 10;
    driver.Play({Tap(2, 'F'), {3, [](ScriptedHost& h) { h.input.ButtonPressed(platform::button::Left); }}}, 4);
    EXPECT_EQ(tool->specialState, 2);
    EXPECT_EQ(show.sets.ActiveImageSet->timeLeft, 60000);
    EXPECT_GE(platform::TimeDiff(show.choreography.flyByTime, Now()), 120000 - 64);  // the next fly-by waits again
}

}  // namespace
}  // namespace korvelle_test

namespace korvelle_test {
namespace {

// Clicks at the picture's place as the scene camera sees it now.
ShowEvent ClickOn(int frame, ShowState& show, const std::shared_ptr<TElement>& element) {
    return {frame, [&show, element](ScriptedHost& h) {
                show.scene.Camera->Update();
                const auto& s = element->sprite;
                prismatek::CameraProject(show.scene.Camera, s->EntityX(1), s->EntityY(1), s->EntityZ(1));
                h.input.PointerMoved(static_cast<int>(prismatek::ProjectedX()),
                                     static_cast<int>(prismatek::ProjectedY()));
                h.input.Click(platform::button::Left);
            }};
}

TEST_F(LoopTest, AClickTouchesAPictureWithSparksAndASecondClickReleasesIt) {
    StartEngine();  // picking
    show.scene.Camera->CameraViewport(0, 0, 1280, 720);
    show.scene.CameraPivot->PositionEntity(0, 0, -10, 0);  // facing the picture
    auto pictures = ShowPictures(1);
    pictures[0]->sprite->ShowEntity();
    std::vector<bool> touched;
    driver.Play({ClickOn(3, show, pictures[0]), ClickOn(6, show, pictures[0])}, 7, [&](int) {
        touched.push_back(show.choreography.ActiveElement == pictures[0]);
    });
    EXPECT_EQ(touched, (std::vector<bool>{false, false, true, true, true, false, false}));
}

// The overlay is asked first: a button drawn over a picture takes the click, and the
// picture behind it is not touched.
TEST_F(LoopTest, AButtonInFrontOfAPictureTakesTheClick) {
    StartEngine();  // picking
    show.scene.Camera->CameraViewport(0, 0, 1280, 720);
    show.scene.HUDCamera->CameraViewport(0, 0, 1280, 720);
    show.scene.CameraPivot->PositionEntity(0, 0, -10, 0);  // facing the picture
    auto pictures = ShowPictures(1);
    pictures[0]->sprite->ShowEntity();
    AddMenu({0.5f});  // the buttons hide while there is no menu
    AddShowButtons();
    TOSDItem& hide = FindButton(kHideMenusButton);
    hide.sprite->EntityPickMode(3, 1);  // picked by its box, as the show's buttons are
    hide.sprite->EntityBox(-5, -5, -0.05f, 10, 10, 0.1f);
    hide.sprite->PositionEntity(0, 0, 2, 0);  // over the whole view
    hide.state = 1;  // fully faded in and staying so
    hide.alpha = 1;
    show.loop.hideMenusTime = platform::TimeAfter(Now(), 1000000);
    driver.Play({ClickOn(3, show, pictures[0])}, 4);
    EXPECT_EQ(show.choreography.ActiveElement, nullptr);
    EXPECT_LE(platform::TimeDiff(show.loop.hideMenusTime, Now()), 0);  // Hide Menus was pressed
}

}  // namespace
}  // namespace korvelle_test

namespace korvelle_test {
namespace {

TEST_F(LoopTest, NEndsTheShapeOnShow) {
    ShowPictures(2);
    std::vector<bool> shapeEnded;
    driver.Play({Tap(2, 'N')}, 3, [&](int) { shapeEnded.push_back(ShapeEnded()); });
    EXPECT_EQ(shapeEnded, (std::vector<bool>{false, true, true}));
    EXPECT_EQ(show.choreography.positionMode, kNextShape);
}

TEST_F(LoopTest, JBringsTheMenusInAndHSendsThemAway) {
    const auto menu = AddMenu({1.0f});
    AddShowButtons();
    HideMenus(show, 1);
    struct Seen {
        std::int32_t hideIn, showButton, hideButton;
        float topX;
    };
    std::vector<Seen> seen;
    driver.Play({Tap(2, 'J'), Tap(3, 'H')}, 3, [&](int) {
        seen.push_back({show.loop.hideMenusTime == 0 ? 0 : platform::TimeDiff(show.loop.hideMenusTime, Now()),
                        GetOSDButtonState(show, kShowMenusButton), GetOSDButtonState(show, kHideMenusButton),
                        menu->topElement->destination->EntityX(0)});
    });
    const float hiddenX = -6 * show.scene.screenScaleModX - menu->anchor->EntityX(0);
    ASSERT_EQ(seen.size(), 3u);
    EXPECT_FLOAT_EQ(seen[0].topX, hiddenX);
    EXPECT_NEAR(seen[1].hideIn, 120000, 16);
    EXPECT_EQ(seen[1].showButton, 0);
    EXPECT_EQ(seen[1].hideButton, 1);
    EXPECT_FLOAT_EQ(seen[1].topX, 0.0f);  // back on its closed stack
    EXPECT_EQ(seen[2].hideIn, 0);
    EXPECT_EQ(seen[2].showButton, 1);
    EXPECT_EQ(seen[2].hideButton, 0);
    EXPECT_FLOAT_EQ(seen[2].topX, hiddenX);
}

}  // namespace
}  // namespace korvelle_test
