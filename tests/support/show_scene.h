#pragma once
// A show without a display, standing in the scene the show's start makes: the text pivot,
// the camera rig at z 10, the central pivot, the overlay camera far off with its pivot, an
// empty set on show and an empty tools set, on a 16:9 display, with a whole step a frame.
// The host is scripted; the random numbers a test scripts (host.draws) must fit the bounds
// they are asked in, and every ask's bounds are kept (host.asked).

#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "platform/pixmap.h"
#include "prismatek/core/camera.h"
#include "prismatek/core/pivot.h"
#include "show/base/host.h"
#include "show/choreography/image_set.h"
#include "show/programme/start_end.h"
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

// The scene objects, placed as the show's start places them (without the spark picture and
// the camera ranges, which need the show's files and a display), and the sets.
inline void BuildShowScene(korvelle::ShowState& show) {
    using prismatek::TCamera;
    using prismatek::TPivot;
    show.scene.TextPivot = TPivot::CreatePivot(nullptr);
    show.scene.TextPivot->PositionEntity(0, 1, 0, 0);
    show.scene.CameraPivot = TPivot::CreatePivot(nullptr);
    show.scene.Camera = TCamera::CreateCamera(show.scene.CameraPivot);
    show.scene.CameraPivot->PositionEntity(0, 0, 10, 0);
    show.scene.CentralPivot = TPivot::CreatePivot(nullptr);
    show.scene.HUDCamera = TCamera::CreateCamera(nullptr);
    show.scene.HUDCamera->PositionEntity(1000, 1000, 1000, 0);
    show.scene.CameraRelativePivot = TPivot::CreatePivot(show.scene.HUDCamera);
    show.sets.ActiveImageSet = std::make_shared<korvelle::TImageSet>();
    show.program.ToolSet = std::make_shared<korvelle::TImageSet>();
    korvelle::SetScreenScaleFactors(show, 1920, 1080);
    show.loop.tween = 1.0f;
}

class ShowSceneTest : public EngineTest {
protected:
    korvelle::ScriptedHost host;
    korvelle::ShowState show{host};

    void SetUp() override {
        EngineTest::SetUp();
        host.recordAsks = true;
        BuildShowScene(show);
    }
    void TearDown() override {
        EXPECT_TRUE(host.misfits.empty()) << "scripted random numbers outside their bounds, at ask "
                                          << ::testing::PrintToString(host.misfits);
        EngineTest::TearDown();
    }
};

}  // namespace korvelle_test
