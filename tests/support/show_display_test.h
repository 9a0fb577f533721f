#pragma once
// The fixture of show tests that start a show on the (virtual) display: a show folder as
// the working folder, with settings for a 1024 x 768 window and the show's own pictures,
// the progress-bar images loaded, and the log going to the scratch folder. Test targets
// made with korvelle_add_show_test (tests/show/CMakeLists.txt) have what it needs.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "platform/display.h"
#include "platform/fatal.h"
#include "show/program.h"
#include "show/loop/staging.h"
#include "show/programme/start_end.h"
#include "support/gl_fixture.h"
#include "support/settings_file.h"
#include "support/show_test.h"

namespace korvelle_test {

// The show's own pictures, the spark and the three buttons, in the folder's "Data".
inline void CopyShowPictures(const ScratchFolder& folder) {
    std::filesystem::create_directories(folder.Path("Data"));
    for (const char* name : {"spark.png", "Close Menu.png", "Show Menus.png", "Hide Menus.png"})
        std::filesystem::copy_file(std::string(KORVELLE_ASSETS "/Data/") + name, folder.Path("Data/") + name);
}

class ShowDisplayTest : public ShowTest {
protected:
    void SetUp() override {
        UseTestRenderer();
        WriteSettingsFile(folder, WindowSettings(1024, 768, 60));
        CopyShowPictures(folder);
        LogToFile();
        korvelle::LoadProgressBarImages(state);
    }
    void TearDown() override {
        if (platform::DisplayIsOpen()) korvelle::End3D(state);
    }

    // Starts a show (Start3D); false, after failing the test where a display was
    // promised, when no display opens: the caller then skips.
    bool StartShow() {
        try {
            korvelle::Start3D(state);
            return true;
        } catch (const platform::FatalError& error) {  // no display opened
            if (DisplayPromised()) ADD_FAILURE() << "the virtual display could not be opened: " << error.what();
            return false;
        }
    }

    InFolder in{folder.Path()};
};

}  // namespace korvelle_test
