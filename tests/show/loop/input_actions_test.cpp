#include <gtest/gtest.h>

#include "loop_fixture.h"
#include "prismatek/commands/prismatek.h"
#include "show/choreography/camera_paths.h"

namespace korvelle_test {
namespace {

TEST_F(LoopTest, ShapeKeysActOneAFrameInTheirOrder) {
    ShowPictures(4);
    std::vector<int> modes;
    driver.Play({Tap(2, 'W'), Tap(2, '3')}, 4, [&](int) { modes.push_back(show.positionMode); });
    EXPECT_EQ(modes[1], 3);
    EXPECT_EQ(modes[2], 12);
}

TEST_F(LoopTest, NLeavesATouchedPictureAloneButShiftNReleasesItBeforeTheNextSet) {
    auto pictures = ShowPictures(3);
    pictures[1]->MakeActive(nullptr);
    show.deactivatePictureTime = platform::TimeAfter(Now(), 1000000);
    bool touchedAtAdvance = true;
    show.seams.SwitchToNextSet = [&](ShowState& s, const std::shared_ptr<TImageSet>&) {
        calls.push_back("advance set");
        touchedAtAdvance = s.ActiveElement != nullptr;
        return true;
    };
    driver.Play({Tap(2, 'N'),
                 {3,
                  [](ScriptedHost& h) {
                      h.input.KeyPressed(platform::key::RightShift);
                      h.input.TapKey('N');
                  }}},
                4);
    std::vector<std::string> keyed;
    for (const auto& c : calls) {
        if (c == "unload" || c == "advance set" || c == "advance bg") keyed.push_back(c);
    }
    EXPECT_EQ(keyed, (std::vector<std::string>{"advance set", "advance bg"}));
    EXPECT_FALSE(touchedAtAdvance);
    EXPECT_EQ(show.ActiveElement, nullptr);
}

TEST_F(LoopTest, FStartsAFlyByButNotASecondWhileOneRuns) {
    show.phase = 1;  // no fly-by falls due by itself
    auto first = MakeElement("first");
    auto second = MakeElement("second");
    show.ToolSet->sprites.AddLast(first);
    show.ToolSet->sprites.AddLast(second);
    std::vector<std::shared_ptr<TElement>> flying;
    driver.Play({Tap(2, 'F'), Tap(3, 'F')}, 4, [&](int) { flying.push_back(show.ActiveFlyBy); });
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
    show.deactivatePictureTime = platform::TimeAfter(Now(), 20);
    show.pendingUnload = 1;
    std::vector<std::size_t> unloads;
    driver.Play({{3, GetParam().release}}, 5, [&](int) {
        unloads.push_back(static_cast<std::size_t>(std::count(calls.begin(), calls.end(), "unload")));
    });
    EXPECT_EQ(unloads, (std::vector<std::size_t>{0, 0, 1, 1, 1}));
    EXPECT_EQ(show.ActiveElement, nullptr);
    EXPECT_EQ(show.pendingUnload, 0);
}

INSTANTIATE_TEST_SUITE_P(
    Releases, PendingUnloadTest,
    ::testing::Values(ReleaseCase{"TimeOut", [](ScriptedHost&) {}},
                      ReleaseCase{"ClickOnNothing",
                                  [](ScriptedHost& h) {
                                      h.input.PointerMoved(0, 0);
                                      h.input.Click(platform::button::Left);
                                  }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(LoopTest, HeldButtonSendsAWaitingFlyByAwayAndKeepsALeavingTimedSetAMinute) {
    auto tool = MakeElement("tool");
    show.ToolSet->sprites.AddLast(tool);
    show.phase = 1;
    show.seams.GetOSDButtonAlpha = [](ShowState&, int) { return 1.0f; };  // the set stays leaving
    show.flyByTime = Now();
    show.ActiveImageSet->viewDuration = 60000;
    show.ActiveImageSet->timeLeft = 10;
    driver.Play({Tap(2, 'F'), {3, [](ScriptedHost& h) { h.input.ButtonPressed(platform::button::Left); }}}, 4);
    EXPECT_EQ(tool->specialState, 2);
    EXPECT_EQ(show.ActiveImageSet->timeLeft, 60000);
    EXPECT_GE(platform::TimeDiff(show.flyByTime, Now()), 120000 - 64);  // the next fly-by waits again
}

}  // namespace
}  // namespace korvelle_test

namespace korvelle_test {
namespace {

// Clicks at the picture's place as the scene camera sees it now.
ShowEvent ClickOn(int frame, ShowState& show, const std::shared_ptr<TElement>& element) {
    return {frame, [&show, element](ScriptedHost& h) {
                show.Camera->Update();
                const auto& s = element->sprite;
                prismatek::CameraProject(show.Camera, s->EntityX(1), s->EntityY(1), s->EntityZ(1));
                h.input.PointerMoved(static_cast<int>(prismatek::ProjectedX()),
                                     static_cast<int>(prismatek::ProjectedY()));
                h.input.Click(platform::button::Left);
            }};
}

TEST_F(LoopTest, AClickTouchesAPictureWithSparksAndASecondClickReleasesIt) {
    StartEngine();  // picking
    show.Camera->CameraViewport(0, 0, 1280, 720);
    show.CameraPivot->PositionEntity(0, 0, -10, 0);  // facing the picture
    auto pictures = ShowPictures(1);
    pictures[0]->sprite->ShowEntity();
    std::vector<bool> touched;
    driver.Play({ClickOn(3, show, pictures[0]), ClickOn(6, show, pictures[0])}, 7, [&](int) {
        touched.push_back(show.ActiveElement == pictures[0]);
    });
    EXPECT_EQ(touched, (std::vector<bool>{false, false, true, true, true, false, false}));
}

}  // namespace
}  // namespace korvelle_test

namespace korvelle_test {
namespace {

TEST_F(LoopTest, NEndsTheShapeOnShow) {
    ShowPictures(2);
    driver.Play({Tap(2, 'N')}, 3);
    EXPECT_EQ(calls, (std::vector<std::string>{"menus", "menus", "unload", "menus"}));
}

}  // namespace
}  // namespace korvelle_test
