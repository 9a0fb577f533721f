#pragma once
// The fixture of tests that load picture folders on the display: the show's picture road
// makes the sprites, the scratch folder is the working folder, and the log goes to a file.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <optional>
#include <string>

#include "show/setup/picture_sprite.h"
#include "support/engine_test.h"
#include "support/pictures.h"
#include "support/show_test.h"

namespace korvelle_test {

// A 24-bit BMP of 40 x 30: 3654 bytes, a usable size.
inline void WriteBmp40x30(const std::string& path) {
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    WriteBytes(path, EncodePicture(FIF_BMP, 40, 30, false, [](int x, int y) {
                   return Rgba{std::uint8_t(x * 6), std::uint8_t(y * 8), 90, 255};
               }));
}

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
