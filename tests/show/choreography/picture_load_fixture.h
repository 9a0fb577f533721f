#pragma once
// The fixture of tests that load picture folders on the display: the show's picture road
// makes the sprites, the scratch folder is the working folder, and the log goes to a file.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <optional>
#include <string>

#include "show/pictures/picture_sprite.h"
#include "support/engine_test.h"
#include "support/pictures.h"
#include "support/show_test.h"

namespace korvelle_test {

class PictureLoadTest : public EngineGLTestOn<ShowTest> {
protected:
    void SetUp() override {
        EngineGLTestOn<ShowTest>::SetUp();
        LogToFile();
        working.emplace(folder.Path());
    }
    void TearDown() override {
        working.reset();
        EngineGLTestOn<ShowTest>::TearDown();
    }

    bool Logged(const std::string& message) const {
        const auto messages = Messages();
        return std::find(messages.begin(), messages.end(), message) != messages.end();
    }

    std::optional<InFolder> working;
};

}  // namespace korvelle_test
