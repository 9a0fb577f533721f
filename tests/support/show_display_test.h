#pragma once
// The fixture of show tests that start a show on the (virtual) display: a show folder as
// the working folder, with settings for a 1024 x 768 window and the show's spark picture,
// the progress-bar images loaded, and the log going to the scratch folder. Test targets
// made with korvelle_add_show_test (tests/show/CMakeLists.txt) have what it needs.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "platform/display.h"
#include "show/program.h"
#include "show/setup/start_end.h"
#include "support/gl_fixture.h"
#include "support/settings_file.h"
#include "support/show_test.h"

namespace korvelle_test {

class ShowDisplayTest : public ShowTest {
protected:
    void SetUp() override {
        setenv("LIBGL_ALWAYS_SOFTWARE", "1", 0);
        WriteSettingsFile(folder, WindowSettings(1024, 768, 60));
        std::filesystem::create_directories(folder.Path("Data"));
        std::filesystem::copy_file(KORVELLE_ASSETS "/Data/spark.png", folder.Path("Data/spark.png"));
        LogToFile();
        korvelle::LoadProgressBarImages(state);
    }
    void TearDown() override {
        if (platform::DisplayIsOpen()) korvelle::End3D(state);
    }

    // Starts a show (Start3D); false, after failing the test where a display was
    // promised, when no display opens: the caller then skips.
    bool StartShow() {
        korvelle::Start3D(state);
        if (platform::DisplayIsOpen()) return true;
        if (DisplayPromised()) ADD_FAILURE() << "the virtual display could not be opened";
        return false;
    }

    InFolder in{folder.Path()};
};

}  // namespace korvelle_test
