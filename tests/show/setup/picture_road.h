#pragma once
// What the picture-road tests share: a show state whose log is read back and an engine
// reset around each test.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "prismatek/prismatek.h"
#include "show_log.h"

namespace korvelle_test {

class PictureRoadTest : public ShowLogTest {
protected:
    void SetUp() override {
        prismatek::ResetEngine();
        LogToFile();
    }
    void TearDown() override { prismatek::ResetEngine(); }

    // Whether the log holds the line.
    bool Logged(const std::string& message) const {
        const auto messages = Messages();
        return std::find(messages.begin(), messages.end(), message) != messages.end();
    }
};

}  // namespace korvelle_test
