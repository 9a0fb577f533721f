#pragma once
// A show without a display for the sets and their backgrounds: the scene objects the
// show's start makes and a scripted host. Pictures come as pixel buffers made in memory;
// the picture road makes their sprites (with no display there is nothing to upload to).

#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "platform/pixmap.h"
#include "prismatek/core/camera.h"
#include "prismatek/core/pivot.h"
#include "show/base/host.h"
#include "show/base/state.h"
#include "support/engine_test.h"

namespace korvelle_test {

inline std::shared_ptr<platform::TPixmap> Picture(int width, int height) {
    return platform::TPixmap::Create(width, height, platform::PixelFormat::RGBA8888);
}

// The log lines an action writes, without the memory figure in front.
template <class Action>
std::vector<std::string> LoggedBy(Action action) {
    ::testing::internal::CaptureStdout();
    action();
    std::istringstream out(::testing::internal::GetCapturedStdout());
    std::vector<std::string> lines;
    for (std::string line; std::getline(out, line);) {
        const auto text = line.find("kB ::: ");
        lines.push_back(text == std::string::npos ? line : line.substr(text + 7));
    }
    return lines;
}

class ShowSetsTest : public EngineTest {
protected:
    korvelle::ScriptedHost host;
    korvelle::ShowState show{host};

    void SetUp() override {
        EngineTest::SetUp();
        show.CameraPivot = prismatek::TPivot::CreatePivot(nullptr);
        show.Camera = prismatek::TCamera::CreateCamera(show.CameraPivot);
        show.CentralPivot = prismatek::TPivot::CreatePivot(nullptr);
        show.screenScaleMod = 2.0f * 16.0f / 9.0f;
        show.tween = 1.0f;
    }
};

}  // namespace korvelle_test
