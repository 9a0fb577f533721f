/*
 * Tests the show's log. Each logged line goes to stdout as the managed memory in kilobytes, " :::
 * " and the message. Once a log file is open, the same line also goes to the file, preceded by the
 * start date and ended with "\r\n". Further tests check the log file's name, when OpenLog creates
 * it, that control bytes are escaped, and MemoryLine's figures.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "show/base/log.h"
#include "support/show_test.h"
#include "support/scratch_folder.h"

namespace korvelle_test {
namespace {

using korvelle::logString;

TEST_F(ShowTest, ConsoleAndFileLinesCarryTheMemoryAndTheFileTheDate) {
    // 2500 * 1024 + 1023 = 2560023 bytes, which is 2500.999 kB, yet the line shows 2500kB.
    host.managedBytes = 2500 * 1024 + 1023;  // kilobytes are truncated
    LogToFile();
    ::testing::internal::CaptureStdout();
    logString(state, "Rev Num: 6");
    EXPECT_EQ(::testing::internal::GetCapturedStdout(), "2500kB ::: Rev Num: 6\n");
    EXPECT_EQ(FileLines(), std::vector<std::string>{"05 Mar 2010 21:07:03 2500kB ::: Rev Num: 6"});
}

TEST_F(ShowTest, WithoutALogFileLinesGoToTheConsoleOnly) {
    ::testing::internal::CaptureStdout();
    logString(state, "Pic Limit: 1000");
    EXPECT_EQ(::testing::internal::GetCapturedStdout(), "0kB ::: Pic Limit: 1000\n");
}

TEST_F(ShowTest, TheLogFileIsNamedForTheStartAndOnlyMadeInALogsFolder) {
    // The name repeats the start time with dashes where the log's time has colons.
    EXPECT_EQ(korvelle::LogFileName(kLogTime), "Logs/05 Mar 2010 21-07-03.txt");
    InFolder in(folder.Path());
    korvelle::OpenLog(state);
    EXPECT_FALSE(state.program.LogStream);
    EXPECT_FALSE(std::filesystem::exists(folder.Path("Logs")));

    std::filesystem::create_directory(folder.Path("Logs"));
    // A file already holding this name is overwritten rather than appended to, as the text read
    // back below shows.
    folder.Write("Logs/05 Mar 2010 21-07-03.txt", "an earlier run in the same second\r\n");
    korvelle::OpenLog(state);
    ASSERT_TRUE(state.program.LogStream);
    logString(state, "Rev Num: 6");
    korvelle::CloseLog(state);
    std::ifstream in_file(folder.Path("Logs/05 Mar 2010 21-07-03.txt"), std::ios::binary);
    const std::string text((std::istreambuf_iterator<char>(in_file)), std::istreambuf_iterator<char>());
    EXPECT_EQ(text, "05 Mar 2010 21:07:03 0kB ::: Rev Num: 6\r\n");
}

// Names go into lines as they are on disk; a name can hold any byte but "/" and zero.
TEST_F(ShowTest, ControlCharactersInALineAreWrittenEscapedSoNoNameForgesALine) {
    // Controls, DEL and the two-byte U+0085 become uppercase \xHH or \n, \r, \t escapes. UTF-8
    // text, a plain backslash and a trailing partial sequence pass through unchanged.
    const struct {
        const char* name;
        const char* written;
    } cases[] = {
        {"Trip\n - Exited Cleanly", "Trip\\n - Exited Cleanly"},
        {"a\r\nb\tc", "a\\r\\nb\\tc"},
        {"\x1b[2Jx\x7f\x01", "\\x1B[2Jx\\x7F\\x01"},     // a terminal's escape, DEL, SOH
        {"next\xc2\x85line", "next\\xC2\\x85line"},          // U+0085, a line break to some
        {"Caf\xc3\xa9 \\ \xe2\x82\xac", "Caf\xc3\xa9 \\ \xe2\x82\xac"},  // text, a backslash
        {"odd\xc2", "odd\xc2"},                                // a cut sequence at the end
    };
    LogToFile();
    ::testing::internal::CaptureStdout();
    std::string console;
    std::vector<std::string> messages;
    for (const auto& c : cases) {
        logString(state, std::string("Added Set: ") + c.name);
        console += std::string("0kB ::: Added Set: ") + c.written + "\n";
        messages.push_back(std::string("Added Set: ") + c.written);
    }
    EXPECT_EQ(::testing::internal::GetCapturedStdout(), console);
    EXPECT_EQ(Messages(), messages);
}

TEST(MemoryLine, KilobytesTruncatedAndMegabytesToNineFigures) {
    // 3670016 / 1024 = 3584kB and 3670016 / 1048576 = 3.5MB, printed with eight decimals.
    EXPECT_EQ(korvelle::MemoryLine("Mem: ", 3670016, 3670016), "Mem: 3584kB - 3.50000000MB");
    EXPECT_EQ(korvelle::MemoryLine("Loaded Mem: ", 0, 0), "Loaded Mem: 0kB - 0.00000000MB");
    // Past 4 GiB the figures still read right.
    EXPECT_EQ(korvelle::MemoryLine("Mem: ", 5368709120, 5368709120), "Mem: 5242880kB - 5120.00000MB");
}

}  // namespace
}  // namespace korvelle_test
