#pragma once
// A show state whose log goes to a file in a scratch folder, with the calendar in UTC so
// dates and times read the same on every machine.

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <fstream>
#include <string>
#include <vector>

#include "show/state.h"
#include "support/scratch_folder.h"

namespace korvelle_test {

// 05 Mar 2010 21:07:03 UTC.
inline constexpr std::time_t kLogTime = 1267823223;

class ShowLogTest : public ::testing::Test {
protected:
    ShowLogTest() {
        setenv("TZ", "UTC", 1);
        tzset();
        host.wallClock = kLogTime;
    }

    void LogToFile() { state.LogStream = platform::TFileWriter::Create(folder.Path("log.txt")); }

    // The log file's lines, each without its CR LF.
    std::vector<std::string> FileLines() const {
        std::ifstream in(folder.Path("log.txt"), std::ios::binary);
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
    korvelle::ScriptedHost host;
    korvelle::ShowState state{host};
};

}  // namespace korvelle_test
