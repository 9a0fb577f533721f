/*
 * Tests how the frame rate is read from the loop's stored tween and which text lines, at which
 * places, the statistics overlay builds from the show's state. They use the LoopTest fixture's
 * show, host clock and helpers. Most tests set show fields directly and compare the exact strings.
 * A parameterised fixture repeats the frame-rate and pointer-period checks with clocks that start
 * below zero or close to the 32-bit limit.
 */
#include "show/loop/stats_overlay.h"

#include <gtest/gtest.h>

#include <limits>

#include "loop_fixture.h"
#include "prismatek/commands/prismatek.h"
#include "support/case_names.h"

namespace korvelle_test {
namespace {

TEST(FrameRateTest, IsTheRateOfTheFrameCutDownFromItsStoredTween) {
    // Pairs of frame length in ms and expected rate. The tween is ms / 60, capped at 1. So 16 ms
    // gives about 0.267 and a rate of 62 (1000 / 16 = 62.5, cut down). 120 ms caps at 1 and reads
    // like 60 ms, 16. The 10 ms case expects 99, not 100.
    const std::vector<std::pair<int, int>> cases{{16, 62}, {17, 58}, {10, 99}, {20, 49},
                                                 {25, 40}, {40, 24}, {60, 16}, {120, 16}};
    for (const auto& [ms, rate] : cases) {
        const float tween = std::min(1.0f, static_cast<float>(ms / 60.0));
        EXPECT_EQ(korvelle::FrameRate(tween), rate) << ms << " ms";
    }
    // A tween of zero gives no rate at all.
    EXPECT_EQ(korvelle::FrameRate(0.0f), std::nullopt);
}

TEST_F(LoopTest, AFrameOfNoLengthKeepsTheRateShownBefore) {
    LoopMemory memory;
    memory.fpsText = "49";
    show.loop.tween = 0.0f;
    CloseFrame(show, memory, FrameFigures{});
    EXPECT_EQ(memory.fpsText, "49");
    // 25 ms gives 1000 / 25 = 40, which replaces the kept text.
    show.loop.tween = static_cast<float>(25 / 60.0);
    CloseFrame(show, memory, FrameFigures{});
    EXPECT_EQ(memory.fpsText, "40");
}

TEST_F(LoopTest, TheOverlayLinesReadTheShowAsItStands) {
    ShowPictures(3);
    auto& set = *show.sets.ActiveImageSet;
    set.name = "Summer";
    set.timeLeft = -999;
    show.choreography.positionMode = 5;
    show.choreography.flyByTime = platform::TimeAfter(Now(), -1500);
    show.road.TotalSprites = 7;
    // Worked numbers for the expected lines: 3 << 20 bytes shows as 3 and 5 << 30 as 5120 mb. A
    // loaded size of 5.5 MB shows as 5mb, 21480 managed bytes as 20kB, a timeLeft of -999 as 0,
    // and a fly-by 1500 ms past as -1.
    show.settings.reservedVram = 3 << 20;
    show.settings.VRAMScope = std::int64_t{5} << 30;
    show.road.totalLoadedSize = (11 << 20) / 2;
    host.managedBytes = 20 * 1024 + 1000;
    LoopMemory memory;
    memory.fpsText = "62";
    FrameFigures frame;
    frame.inPosition = 2;
    frame.frameVram = (1 << 20) - 1;
    std::vector<std::string> texts;
    std::vector<std::pair<int, int>> places;
    for (const auto& line : OverlayLines(show, memory, frame, 720)) {
        texts.push_back(line.text);
        places.emplace_back(line.x, line.y);
    }
    EXPECT_EQ(texts, (std::vector<std::string>{
                         "FPS: 62     Pics: 3     In Position: 2",
                         "Position Mode: 5     FlyTime: -1",
                         "Current Set: Summer     Time Left: 0",
                         "Active Set BG Count: 0",
                         "Total Loaded Pics: 7     Sparks: 0",
                         "VRam: 3/5120mb - Managed Memory: 20kB - Pools File Size: 5mb",
                     }));
    // The first four lines sit near the top at x 15. The last two are placed from the bottom of
    // the 720-pixel height: 720 - 45 = 675 and 720 - 30 = 690.
    EXPECT_EQ(places, (std::vector<std::pair<int, int>>{{15, 15}, {15, 35}, {15, 50}, {15, 65}, {15, 675}, {15, 690}}));
}

TEST_F(LoopTest, TheTouchedPictureIsLabelledByItsFileNameAboveIt) {
    auto element = MakeElement("Summer/beach.jpg");
    show.sets.ActiveImageSet->sprites.AddLast(element);
    show.choreography.ActiveElement = element;
    // The label follows TextPivot's screen projection, 25 px left of it and 15 px above. It shows
    // the file name without folder or extension.
    show.scene.TextPivot->PositionEntity(0.3f, 1, 0, 0);
    prismatek::CameraProject(show.scene.Camera, show.scene.TextPivot->EntityX(1), show.scene.TextPivot->EntityY(1),
                             show.scene.TextPivot->EntityZ(1));
    const float px = prismatek::ProjectedX(), py = prismatek::ProjectedY();
    const auto lines = OverlayLines(show, LoopMemory{}, FrameFigures{}, 720);
    ASSERT_EQ(lines.size(), 7u);
    EXPECT_EQ(lines.back().text, "beach");
    EXPECT_EQ(lines.back().x, static_cast<int>(px - 25.0));
    EXPECT_EQ(lines.back().y, static_cast<int>(py - 15.0));
}

TEST_F(LoopTest, TheKeyLeftOfOneOpensAndEndsAHalfHourPointerPeriod) {
    const auto periodLeft = PointerPeriodOverTwoTaps();
    EXPECT_LE(periodLeft[0], 0);
    // 1800000 ms is half an hour. The next reading is 16 ms less.
    EXPECT_EQ(periodLeft[1], 1800000);
    EXPECT_EQ(periodLeft[2], 1800000 - 16);
    EXPECT_LE(periodLeft[3], 0);
}

// The clock is a 32-bit count of milliseconds: for half of every 49.7 days it reads below 0,
// and a show started then must behave as one started at any other time.
class NegativeClockTest : public LoopTest, public ::testing::WithParamInterface<std::int32_t> {
protected:
    void SetUp() override {
        LoopTest::SetUp();
        host.clock.Set(GetParam());
        // The previous frame lies 16 ms back, so the first frame's rate is 1000 / 16 cut to 62.
        // The fly-by is set far ahead.
        show.loop.lastFrame = platform::TimeAfter(Now(), -16);
        show.choreography.flyByTime = platform::TimeAfter(Now(), 1000000);
    }
};

TEST_P(NegativeClockTest, TheFirstFrameShowsTheFrameRate) {
    LoopMemory memory;
    BeginLoop(show, memory);
    RunFrame(show, memory);
    EXPECT_EQ(memory.fpsText, "62");
}

TEST_P(NegativeClockTest, TheKeyLeftOfOneEndsThePointerPeriodItOpened) {
    const auto periodLeft = PointerPeriodOverTwoTaps();
    EXPECT_EQ(periodLeft[1], 1800000);
    EXPECT_LE(periodLeft[3], 0);
    EXPECT_LE(periodLeft[4], 0);
}

// The starts are far below zero, just above the smallest value, just below zero, and 40 ms below
// the largest value. From the last one, times computed ahead wrap past the limit.
INSTANTIATE_TEST_SUITE_P(ClockStarts, NegativeClockTest,
                         ::testing::Values(-1000000000, std::numeric_limits<std::int32_t>::min() + 5, -17,
                                           std::numeric_limits<std::int32_t>::max() - 40),
                         ByValue());

}  // namespace
}  // namespace korvelle_test
