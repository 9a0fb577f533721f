#include <gtest/gtest.h>

#include <signal.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "platform/display.h"
#include "platform/fatal.h"
#include "platform/memory.h"
#include "prismatek/commands/prismatek.h"
#include "prismatek/core/hardware.h"
#include "prismatek/prismatek.h"
#include "prismatek/surfaces/texture.h"
#include "show/loop/entry_paths.h"
#include "show/base/host.h"
#include "show/program.h"
#include "show/base/progress_bar.h"
#include "show/loop/staging.h"
#include "support/freed_heap_pages.h"
#include "support/pixels.h"
#include "support/show_display_test.h"

namespace korvelle_test {
namespace {

using prismatek::TEntity;
using prismatek::TTexture;

// The display system reports no video memory.
class ShowStartEndTest : public ShowDisplayTest {
protected:
    bool Start() {
        maxTexSizeBefore = prismatek::THardwareInfo::MaxTexSize;
        return StartShow();
    }

    // Everything a show made is gone.
    void ExpectNothingLeft() {
        EXPECT_FALSE(platform::DisplayIsOpen());
        EXPECT_TRUE(TEntity::entity_list.Empty());
        EXPECT_TRUE(TTexture::tex_list.Empty());
        EXPECT_TRUE(state.program.SetList.Empty() && state.program.Sparks.Empty() &&
                    state.program.PicturePools.Empty());
        EXPECT_EQ(state.road.TotalSprites, 0);
        EXPECT_TRUE(host.input.PointerVisible());
    }

    int maxTexSizeBefore = 0;
};

TEST_F(ShowStartEndTest, AShowStartsDrawsItsBarAndEndsTwiceAlike) {
    std::int64_t bytesAfterFirstShow = 0;
    for (int show = 1; show <= 2; ++show) {
        SCOPED_TRACE(show);
        if (!Start()) GTEST_SKIP() << "no display can be opened here";
        EXPECT_FALSE(host.input.PointerVisible());
        EXPECT_EQ(platform::DisplayWidth(), 1024);
        EXPECT_EQ(platform::DisplayHeight(), 768);
        EXPECT_FLOAT_EQ(state.scene.screenScaleMod, 2.6666667f);
        EXPECT_FLOAT_EQ(state.scene.screenScaleModY, 1.5f);
        EXPECT_EQ(state.settings.reservedVram, 6291456 + 65536);
        const std::int64_t calculated = 4 * std::int64_t{maxTexSizeBefore} * maxTexSizeBefore;
        EXPECT_EQ(state.settings.VRAMScope, calculated > 0 ? calculated : 134217728);

        // The scene objects.
        EXPECT_FLOAT_EQ(state.scene.TextPivot->EntityY(1), 1);
        EXPECT_FLOAT_EQ(state.scene.Camera->EntityZ(1), 10);
        EXPECT_EQ(state.scene.Camera->GetParent(), state.scene.CameraPivot);
        EXPECT_FLOAT_EQ(state.scene.HUDCamera->EntityX(1), 1000);
        EXPECT_EQ(state.scene.CameraRelativePivot->GetParent(), state.scene.HUDCamera);
        EXPECT_EQ(state.scene.RawSpark->hide, 1);
        EXPECT_TRUE(TTexture::filter_list.Empty());
        EXPECT_EQ(state.loop.mouseHideTime, host.MilliSecs() + 120000);

        // A half-full bar at half alpha over the cleared scene: the bar's blue left of the
        // middle, the track's pale red right of it, both mixed half with the black ground.
        state.progressBar.loadingBarVisible = 1;
        Rgb barPixel{}, trackPixel{};
        host.onPresent = [&] {
            barPixel = PixelAt(112 + 200, 697);
            trackPixel = PixelAt(112 + 600, 697);
        };
        korvelle::DrawProgressBar(state, 0.5f, 1, 1, 0.5f);
        host.onPresent = nullptr;
        EXPECT_GT(barPixel[2], barPixel[0] + 30) << "bar";
        EXPECT_LT(barPixel[2], 200) << "bar at half alpha";
        EXPECT_GT(trackPixel[0], trackPixel[2]) << "track";
        EXPECT_LT(trackPixel[0], 160) << "track at half alpha";

        korvelle::End3D(state);
        ExpectNothingLeft();
        if (show == 1) bytesAfterFirstShow = platform::ManagedBytes();
        else EXPECT_EQ(platform::ManagedBytes(), bytesAfterFirstShow);
    }
    const std::vector<std::string> messages = Messages();
    const std::vector<std::string> oneShow{"Pic Limit: 1000", "Mem Limit: 2621440",
                                           "Manual Cleanup Complete, dumping bulk"};
    ASSERT_EQ(messages.size(), 8u);
    EXPECT_EQ(std::vector<std::string>(messages.begin() + 1, messages.begin() + 4), oneShow);
    EXPECT_EQ(std::vector<std::string>(messages.begin() + 5, messages.end()), oneShow);
    // The second show's budget comes from the texture side the first show measured.
    EXPECT_EQ(messages[4], "Calculated VRAM Size: " +
                               std::to_string(4 * std::int64_t{prismatek::THardwareInfo::MaxTexSize} *
                                              prismatek::THardwareInfo::MaxTexSize));
}

// The launcher's next show reuses them: given back, each page would be faulted in afresh.
TEST_F(ShowStartEndTest, AShowsEndLeavesThePagesTheCLibraryHoldsFreedForTheNextShow) {
    if (!Start()) GTEST_SKIP() << "no display can be opened here";
    const FreedHeapPages freed;
    ASSERT_TRUE(freed.Resident());
    korvelle::End3D(state);
    EXPECT_TRUE(freed.Resident());
}

TEST_F(ShowStartEndTest, TheDirectShowLogsItsStartAndEndAndTheProgramClosesItsLog) {
    std::filesystem::create_directory(folder.Path("Sets"));
    std::filesystem::create_directory(folder.Path("Logs"));
    state.program.LogStream = nullptr;
    bool shown = false;
    // The frame loop runs on a show without sets until Escape.
    host.onPresent = [&] {
        shown = shown || platform::DisplayIsOpen();
        host.input.TapKey(platform::key::Escape);
    };
    try {
        EXPECT_EQ(korvelle::KorvelleMain(state), 0);
    } catch (const platform::FatalError&) {  // no display opened
        if (!DisplayPromised()) GTEST_SKIP() << "no display can be opened here";
    }
    if (!shown && !DisplayPromised()) GTEST_SKIP() << "no display can be opened here";
    EXPECT_TRUE(shown);
    ExpectNothingLeft();
    std::ifstream log(folder.Path("Logs/05 Mar 2010 21-07-03.txt"), std::ios::binary);
    std::vector<std::string> messages;
    for (std::string line; std::getline(log, line);) messages.push_back(line.substr(line.find("kB ::: ") + 7));
    // The programme's eight lines (a full show with nothing to show) come before "Loaded Mem".
    ASSERT_EQ(messages.size(), 17u);
    EXPECT_EQ(messages[0], "Rev Num: 6\r");
    EXPECT_EQ(messages[4], "Loading OSD...\r");
    EXPECT_EQ(messages[11], "+ Init Loading Time: 0 secs\r");
    EXPECT_EQ(messages[12].rfind("Loaded Mem: ", 0), 0u);
    EXPECT_EQ(messages[13], "Ended Play Loop\r");
    EXPECT_EQ(messages[15], " - Exited Cleanly\r");
    EXPECT_EQ(messages[16].rfind("Mem: ", 0), 0u);
    EXPECT_FALSE(state.program.LogStream);
}

// Sends `signal` to the process once the program has begun to catch it (or after 20 s,
// to a program that never does).
void SignalOnceCaught(int signal) {
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    for (struct sigaction current {}; std::chrono::steady_clock::now() < giveUp;) {
        sigaction(signal, nullptr, &current);
        if (current.sa_handler != SIG_DFL) break;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    kill(getpid(), signal);
}

// A desktop session that logs out sends SIGTERM, a terminal that closes SIGHUP: the
// direct show on the desktop's own host ends as Escape ends it, with its closing lines.
TEST_F(ShowStartEndTest, TheDirectShowEndsCleanlyOnTheSignalsASessionEndsWith) {
    if (!Start()) GTEST_SKIP() << "no display can be opened here";
    korvelle::End3D(state);
    std::filesystem::create_directory(folder.Path("Sets"));
    std::filesystem::create_directory(folder.Path("Logs"));
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    for (const int signal : {SIGTERM, SIGHUP}) {
        SCOPED_TRACE(signal);
        EXPECT_EXIT(
            {
                korvelle::RealHost desktop;
                korvelle::ShowState show(desktop);
                std::thread sender(SignalOnceCaught, signal);
                const int status = korvelle::KorvelleMain(show);
                sender.join();
                const auto logFile = *std::filesystem::directory_iterator(folder.Path("Logs"));
                std::ifstream log(logFile.path(), std::ios::binary);
                std::vector<std::string> lines;
                for (std::string line; std::getline(log, line);) lines.push_back(line);
                const bool clean = lines.size() >= 2 && lines[lines.size() - 2].ends_with(" - Exited Cleanly\r");
                std::fprintf(stderr, "status %d, %s\n", status, clean ? "exited cleanly" : "no closing lines");
                std::_Exit(status);
            },
            ::testing::ExitedWithCode(0), "status 0, exited cleanly");
    }
}

}  // namespace
}  // namespace korvelle_test
