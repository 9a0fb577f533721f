#pragma once
// The fixture of show tests: a fresh show state on a scripted host (clock, input, memory
// count, random numbers and video-memory figure all set by the test), the engine as
// StartEngine leaves it, a scratch folder, and the calendar in UTC so log dates and times
// read the same on every machine. LogToFile sends the log to a file whose messages the
// test reads back; a test whose show opens its own log names that file in logFile.

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <fstream>
#include <string>
#include <vector>

#include "prismatek/prismatek.h"
#include "show/base/state.h"
#include "support/scratch_folder.h"

namespace korvelle_test {

// 05 Mar 2010 21:07:03 UTC.
inline constexpr std::time_t kLogTime = 1267823223;

class ShowTest : public ::testing::Test {
protected:
    ShowTest() {
        prismatek::ResetEngine();
        setenv("TZ", "UTC", 1);
        tzset();
        host.wallClock = kLogTime;
    }
    ~ShowTest() override { prismatek::ResetEngine(); }

    void LogToFile() { state.program.LogStream = platform::TFileWriter::Create(folder.Path(logFile)); }

    // The log file's lines, each without its CR LF.
    std::vector<std::string> FileLines() const {
        std::ifstream in(folder.Path(logFile), std::ios::binary);
        std::vector<std::string> lines;
        for (std::string line; std::getline(in, line);) {
            EXPECT_TRUE(!line.empty() && line.back() == '\r') << line;
            if (!line.empty() && line.back() == '\r') line.pop_back();
            lines.push_back(line);
        }
        return lines;
    }

    // The messages of the log file's lines, after "kB ::: ".
    std::vector<std::string> Messages() const {
        std::vector<std::string> messages;
        for (const std::string& line : FileLines()) {
            const auto at = line.find("kB ::: ");
            messages.push_back(at == std::string::npos ? line : line.substr(at + 7));
        }
        return messages;
    }

    ScratchFolder folder;
    // The log file in the scratch folder: LogToFile's, or the one a test's show opens.
    std::string logFile = "log.txt";
    korvelle::ScriptedHost host;
    korvelle::ShowState state{host};
};

}  // namespace korvelle_test
