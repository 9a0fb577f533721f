#pragma once
// The picture-road tests' fixture: a show whose log goes to a file the test reads back.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "support/show_test.h"

namespace korvelle_test {

class PictureRoadTest : public ShowTest {
protected:
    void SetUp() override { LogToFile(); }

    // Whether the log holds the line.
    bool Logged(const std::string& message) const {
        const auto messages = Messages();
        return std::find(messages.begin(), messages.end(), message) != messages.end();
    }
};

}  // namespace korvelle_test
