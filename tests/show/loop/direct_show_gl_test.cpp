// The program's whole run over a show folder on the virtual display: settings, a tools
// set, two sets that follow one another, menus and real picture files, all loaded as the
// program loads them, on a scripted clock that starts shortly before its wrap. Escape is
// pressed after some seconds of show time; the show must end by itself and cleanly,
// having shown the pictures of both sets.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "platform/display.h"
#include "platform/keycodes.h"
#include "platform/memory.h"
#include "show/choreography/image_set.h"
#include "show/base/log.h"
#include "support/gl_fixture.h"
#include "support/pixels.h"
#include "support/show_folder.h"
#include "support/show_test.h"

namespace korvelle_test {
namespace {

constexpr int kWidth = 320, kHeight = 240;
constexpr int kPictureWidth = 128, kPictureHeight = 96;
constexpr std::int32_t kFrameMilliSecs = 50;
constexpr std::int32_t kShowMilliSecs = 40000;
constexpr std::int32_t kBeforeWrapMilliSecs = 5000;
constexpr int kSampleEvery = 4;  // frames between two looks at the screen

constexpr Rgba kRed{230, 40, 40, 255}, kGreen{40, 210, 50, 255}, kSky{20, 30, 110, 255};

bool IsRed(const Rgb& p) { return p[0] > 150 && p[1] < 90 && p[2] < 90; }
bool IsGreen(const Rgb& p) { return p[1] > 140 && p[0] < 90 && p[2] < 100; }

// A picture of one colour with a dark frame, so each reads as a picture of its own.
FolderPixelFn Framed(Rgba colour) {
    return [colour](int, int x, int y) {
        const bool edge = x < 4 || y < 4 || x >= kPictureWidth - 4 || y >= kPictureHeight - 4;
        return WithGrain(edge ? Rgba{40, 40, 40, 255} : colour, x, y);
    };
}

class DirectShowTest : public ShowTest {
protected:
    void SetUp() override {
        UseTestRenderer();
        logFile = korvelle::LogFileName(kLogTime);
        const std::filesystem::path root = folder.Path();
        // A window, 64 MiB of video memory, pictures loaded when their set comes on.
        WriteShowBase(root, {"4", "0", std::to_string(kWidth), std::to_string(kHeight), "60", "64", "1", "0", "64"});
        WritePictureFolder(root / "Pictures/Reds", 6, kPictureWidth, kPictureHeight, Framed(kRed));
        WritePictureFolder(root / "Pictures/Greens", 6, kPictureWidth, kPictureHeight, Framed(kGreen));
        WritePictureFolder(root / "Pictures/Skies", 1, 256, 128,
                           [](int, int x, int y) { return WithGrain(kSky, x, y); });
        WritePictureFolder(root / "Menus/Greens", 2, kPictureWidth, kPictureHeight, Framed(kGreen));
        WriteShowSet(root, "Tools", {"", "Skies", "", "0", "Reds", "0"});
        WriteShowSet(root, "Reds", {"Reds", "Skies", "1", "6", "Greens", "0"});
        WriteShowSet(root, "Greens", {"Greens", "Skies", "8", "6", "Reds", "0"});
    }
    void TearDown() override {
        if (platform::DisplayIsOpen()) platform::CloseDisplay();
    }

    // Whether a display opens here; a test that cannot have one is skipped by the caller.
    static bool DisplayOpens() {
        const bool opened = platform::OpenDisplay({.width = kWidth, .height = kHeight});
        if (opened) platform::CloseDisplay();
        else if (DisplayPromised()) ADD_FAILURE() << "the virtual display could not be opened";
        return opened;
    }

    InFolder in{folder.Path()};
};

TEST_F(DirectShowTest, PlaysTheFolderAcrossTheClockWrapAndEndsCleanly) {
    if (!DisplayOpens()) GTEST_SKIP() << "no display can be opened here";
    host.clock.Set(korvelle::ClockAfter(std::numeric_limits<std::int32_t>::max(), -kBeforeWrapMilliSecs));
    host.frameMilliSecs = kFrameMilliSecs;
    std::int32_t shown = 0;
    int redFrames = 0, greenFrames = 0;
    std::vector<std::int32_t> setChanges;  // the clock when a new set was first on show
    const std::int64_t managedBefore = platform::ManagedBytes();
    {
        // The program's own state, gone before the managed memory is counted again.
        korvelle::ShowState show(host);
        const korvelle::TImageSet* onShow = nullptr;
        host.onPresent = [&] {
            shown += kFrameMilliSecs;
            if (show.sets.ActiveImageSet.get() != onShow && show.loop.phase == 0) {
                onShow = show.sets.ActiveImageSet.get();
                setChanges.push_back(host.MilliSecs());
            }
            if (host.presents % kSampleEvery == 0 && show.loop.GameRun != 0) {
                const auto pixels = ReadPixels(0, 0, kWidth, kHeight);
                redFrames += std::count_if(pixels.begin(), pixels.end(), IsRed) > 200;
                greenFrames += std::count_if(pixels.begin(), pixels.end(), IsGreen) > 200;
            }
            if (shown >= kShowMilliSecs) host.input.TapKey(platform::key::Escape);
        };
        EXPECT_EQ(RunProgram(show), 0);
        host.onPresent = nullptr;
    }

    EXPECT_FALSE(platform::DisplayIsOpen());
    EXPECT_LT(shown, kShowMilliSecs + 10 * kFrameMilliSecs) << "the show went on after Escape";
    EXPECT_EQ(platform::ManagedBytes(), managedBefore) << "the show left managed objects behind";
    const auto messages = Messages();
    for (const char* line : {"Loading set display for: Reds", "Loading set display for: Greens", "Ended Play Loop",
                             " - Exited Cleanly"})
        EXPECT_THAT(messages, ::testing::Contains(line));
    EXPECT_GT(redFrames, 0) << "the first set's pictures were never on screen";
    EXPECT_GT(greenFrames, 0) << "the second set's pictures were never on screen";
    // The show came round to its first set again; the clock wrapped on the way, and sets
    // still came on after it.
    ASSERT_GE(setChanges.size(), 3u) << "the show did not come round to its first set again";
    EXPECT_GT(setChanges.front(), 0);
    EXPECT_LT(setChanges.back(), 0) << "no set came on after the clock wrapped";
}

}  // namespace
}  // namespace korvelle_test
