#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>
#include <filesystem>

#include "platform/keycodes.h"
#include "platform/system.h"
#include "show/base/host.h"
#include "show/program.h"
#include "support/show_test.h"

namespace korvelle_test {
namespace {

class ProgramTest : public ShowTest {
protected:
    ProgramTest() { state.standIns.ActionLoopUI = [this](korvelle::ShowState&) { ++launcherRuns; }; }

    int launcherRuns = 0;
};

TEST_F(ProgramTest, WithoutASetsFolderTheLauncherRunsAfterTheFirstLogLine) {
    std::filesystem::create_directory(folder.Path("Logs"));
    folder.Write("Sets", "a file, not a folder");
    InFolder in(folder.Path());
    EXPECT_EQ(korvelle::KorvelleMain(state), 0);
    EXPECT_EQ(launcherRuns, 1);
    std::ifstream log(folder.Path("Logs/05 Mar 2010 21-07-03.txt"), std::ios::binary);
    std::string first;
    std::getline(log, first);
    EXPECT_EQ(first, "05 Mar 2010 21:07:03 0kB ::: Rev Num: 6\r");

    // The progress-bar images come from the program's own resources.
    ASSERT_TRUE(state.progressBar.progressBarPic && state.progressBar.progressBarBackPic &&
                state.progressBar.progressBarLabelPic);
    EXPECT_EQ(state.progressBar.progressBarPic->Width(), 800);
    EXPECT_EQ(state.progressBar.progressBarBackPic->Height(), 15);
    EXPECT_EQ(state.progressBar.progressBarLabelPic->Height(), 115);

    EXPECT_EQ(korvelle::KorvelleMain(state), 0);
    EXPECT_EQ(launcherRuns, 1);  // a second call does nothing
}

// Once caught, each signal a session or terminal ends a program with is heard as Escape,
// pressed again at every look at the keyboard (a loader that gives up looks again
// before the show loop does); without them Escape is not pressed. Each case runs in a
// process of its own, which the signal ends when it is not caught.
TEST(EndSignals, AreHeardAsEscapeAtEveryLookAtTheKeyboard) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    for (const int signal : {SIGTERM, SIGHUP, SIGINT}) {
        SCOPED_TRACE(signal);
        EXPECT_EXIT(
            {
                korvelle::RealHost desktop;
                platform::CatchEndSignals();
                const int before = desktop.Input().KeyHit(platform::key::Escape);
                std::raise(signal);
                const int first = desktop.Input().KeyHit(platform::key::Escape);
                desktop.Input().FlushKeys();
                const int afterFlush = desktop.Input().KeyHit(platform::key::Escape);
                std::_Exit(before == 0 && first > 0 && afterFlush > 0 ? 0 : 1);
            },
            ::testing::ExitedWithCode(0), "");
    }
}

}  // namespace
}  // namespace korvelle_test
