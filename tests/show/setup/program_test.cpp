/*
 * Runs the program's main entry on a show state whose launcher loop is replaced by a counter, in a
 * scratch folder where "Sets" is a file rather than a folder. The test expects the launcher to run
 * exactly once, the log's first line to carry the time and revision, and the progress-bar pictures
 * to have been made.
 */
#include <gtest/gtest.h>

#include <filesystem>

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
    // A file named Sets stands where the sets folder would be, so the program finds no sets
    // folder.
    folder.Write("Sets", "a file, not a folder");
    InFolder in(folder.Path());
    EXPECT_EQ(korvelle::KorvelleMain(state), 0);
    EXPECT_EQ(launcherRuns, 1);
    std::ifstream log(folder.Path("Logs/05 Mar 2010 21-07-03.txt"), std::ios::binary);
    std::string first;
    std::getline(log, first);
    // getline splits only at LF, so the CR of each CR LF log line stays on the string.
    EXPECT_EQ(first, "05 Mar 2010 21:07:03 0kB ::: Rev Num: 6\r");

    // The progress-bar images come from the program's own resources.
    ASSERT_TRUE(state.progressBarPic && state.progressBarBackPic && state.progressBarLabelPic);
    EXPECT_EQ(state.progressBarPic->Width(), 800);
    EXPECT_EQ(state.progressBarBackPic->Height(), 15);
    EXPECT_EQ(state.progressBarLabelPic->Height(), 115);

    EXPECT_EQ(korvelle::KorvelleMain(state), 0);
    // A second call must not reach the launcher again, so the count stays at one.
    EXPECT_EQ(launcherRuns, 1);  // a second call does nothing
}

}  // namespace
}  // namespace korvelle_test
