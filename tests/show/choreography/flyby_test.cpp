#include <cmath>
#include <limits>

#include "show/choreography/choreography_fixture.h"
#include "show/choreography/flyby.h"

namespace korvelle_test {
namespace {

class FlyByTest : public ChoreographyTest {
protected:
    std::shared_ptr<TElement> first, second;
    void SetUp() override {
        ChoreographyTest::SetUp();
        first = MakeElement("tool1");
        second = MakeElement("tool2");
        show.program.ToolSet->sprites.AddLast(first);
        show.program.ToolSet->sprites.AddLast(second);
        host.clock.Set(1000);
    }

    // One frame of `ms` milliseconds for the flying picture, as the frame loop runs it.
    void Frame(int ms) {
        host.clock.Advance(ms);
        show.loop.tween = std::min(1.0f, static_cast<float>(ms) / 60.0f);
        if (show.choreography.ActiveFlyBy) show.choreography.ActiveFlyBy->Update(0);
    }
    // Frames until the stage changes (or the flight ends); their milliseconds.
    int RunStage(int ms) {
        const int stage = first->specialState;
        return RunWhile(ms, [&] { return first->specialState == stage && show.choreography.ActiveFlyBy == first; });
    }
    // Frames until the wait at a stage's end is over.
    int RunWait(int ms) {
        return RunWhile(ms, [&] { return first->changeTime > 0; });
    }
    template <class Condition>
    int RunWhile(int ms, Condition condition) {
        int elapsed = 0;
        while (condition() && elapsed < 60000) {
            Frame(ms);
            elapsed += ms;
        }
        return elapsed;
    }
};

TEST_F(FlyByTest, TheNextFlyByIsDueTwoToFourMinutesAheadAcrossTheClocksWrap) {
    host.clock.Set(std::numeric_limits<std::int32_t>::max() - 1000);
    host.draws = {240};
    ResetFlyByTime(show);
    EXPECT_EQ(host.asked, (std::vector<std::pair<int, int>>{{120, 240}}));
    EXPECT_EQ(platform::TimeDiff(show.choreography.flyByTime, host.MilliSecs()), 240000);
}

TEST_F(FlyByTest, WithoutToolsPicturesNoFlyByStarts) {
    show.program.ToolSet->sprites.Clear();
    StartFlyBy(show);
    EXPECT_FALSE(show.choreography.ActiveFlyBy);
    show.program.ToolSet = nullptr;
    StartFlyBy(show);
    EXPECT_FALSE(show.choreography.ActiveFlyBy);
}

TEST_F(FlyByTest, StartingTakesTheFirstToolsPictureInFromBesideTheCamera) {
    first->changeTime = 700;
    StartFlyBy(show);
    EXPECT_EQ(show.choreography.ActiveFlyBy, first);
    EXPECT_EQ(show.program.ToolSet->sprites.First(), second);  // the pictures take turns
    EXPECT_EQ(show.program.ToolSet->sprites.Last(), first);
    EXPECT_EQ(first->specialState, 1);
    EXPECT_EQ(first->changeTime, 0);
    EXPECT_EQ(first->sprite->order, -1);
    EXPECT_EQ(first->sprite->pick_mode, 0);
    EXPECT_EQ(first->sprite->Hidden(), 0);
    EXPECT_EQ(first->destination->GetParent(), show.scene.Camera);
    ExpectPlace(Local(first->destination), {0, 0, 1.8f});
    // Edge-on in the camera's own plane, 4 to the left and 1 below.
    EXPECT_EQ(first->sprite->GetParent(), show.scene.Camera);
    ExpectPlace(Local(first->sprite), {-4, -1, 0});
    EXPECT_NEAR(first->sprite->EntityYaw(0), 90.0f, 1e-3f);
    EXPECT_NEAR(first->stepDistance, std::sqrt(20.24f), 1e-4f);
}

TEST_F(FlyByTest, ThreeStagesInFrontLeavingAndFinishedOverRealTime) {
    StartFlyBy(show);
    RunStage(16);  // flies in
    EXPECT_EQ(first->specialState, 2);
    EXPECT_EQ(first->changeTime, 3000);
    EXPECT_LT(first->sprite->EntityDistance(first->destination), 0.1f);

    EXPECT_EQ(RunWait(16), 3008);  // 3 s in front, 16 ms a frame
    EXPECT_EQ(first->specialState, 2);
    EXPECT_EQ(first->destination->GetParent(), show.scene.Camera);
    ExpectPlace(Local(first->destination), {4, 1, 0});
    EXPECT_NEAR(first->destination->EntityYaw(0), -90.0f, 1e-3f);
    RunStage(16);  // off to the right
    EXPECT_EQ(first->specialState, 3);
    EXPECT_EQ(first->changeTime, 3000);

    host.draws = {130};
    EXPECT_EQ(RunWait(60), 3000);  // 3 s out of view, then over
    EXPECT_FALSE(show.choreography.ActiveFlyBy);
    EXPECT_EQ(first->sprite->Hidden(), 1);
    EXPECT_EQ(show.choreography.flyByTime, host.MilliSecs() + 130000);
}

TEST_F(FlyByTest, SentAwayWhileWaitingOutOfViewItArrivesAtOnceAndWaitsAgain) {
    StartFlyBy(show);
    RunStage(16);
    RunWait(16);
    RunStage(16);  // at the leaving point, stage 3 with its wait running
    ASSERT_EQ(first->specialState, 3);
    Frame(600);
    // What a mouse press does to a waiting fly-by.
    first->specialState = 2;
    first->changeTime = 0;
    first->NewDestination(1);
    Frame(16);
    EXPECT_EQ(first->specialState, 3);
    EXPECT_EQ(first->changeTime, 3000);
    EXPECT_EQ(show.choreography.ActiveFlyBy, first);
}

TEST_F(FlyByTest, StartingAgainDuringAFlightRestartsFromTheEntryPoint) {
    show.program.ToolSet->sprites.Remove(std::next(show.program.ToolSet->sprites.begin()));  // one tools picture
    StartFlyBy(show);
    for (int i = 0; i < 30; ++i) Frame(16);
    StartFlyBy(show);
    EXPECT_EQ(show.choreography.ActiveFlyBy, first);
    EXPECT_EQ(first->specialState, 1);
    ExpectPlace(Local(first->sprite), {-4, -1, 0});
    EXPECT_EQ(show.program.ToolSet->sprites.Count(), 1u);
}

}  // namespace
}  // namespace korvelle_test
