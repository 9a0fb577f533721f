#include "show/programme/start_end.h"

#include <algorithm>
#include <memory>
#include <string>

#include "platform/display.h"
#include "platform/fatal.h"
#include "platform/files.h"
#include "prismatek/commands/prismatek.h"
#include "prismatek/core/hardware.h"
#include "show/base/log.h"
#include "show/base/settings.h"
#include "show/programme/vram_budget.h"
#include "show/base/state.h"

namespace korvelle {

namespace {

constexpr std::int32_t kLoadingPointerPeriod = 120000;  // ms
constexpr std::int64_t kSparkTextureBudget = 65536;

std::string SizeText(int width, int height) { return std::to_string(width) + " x " + std::to_string(height); }

// A window the display cannot open (wider than it can draw, a mistyped size) gets one
// more try at the largest size the display offers.
void OpenShowWindow(ShowState& state, const DisplayChoice& choice) {
    prismatek::Graphics3D(choice.width, choice.height, 32, 2, choice.rate);
    if (platform::DisplayIsOpen()) return;
    const platform::DisplayMode largest = platform::LargestDisplayMode();
    if (largest.width <= 0 || largest.height <= 0) return;
    logString(state, "Unable to open a window of " + SizeText(choice.width, choice.height) + ", trying " +
                         SizeText(largest.width, largest.height));
    prismatek::Graphics3D(largest.width, largest.height, 32, 2, choice.rate);
}

// Window mode when the settings give a whole window, else the desktop's own mode full
// screen. A show without a display would run on unseen, unpaced and out of reach of
// Escape: when none opens the program ends, as it does when full screen cannot be set.
void OpenShowDisplay(ShowState& state, const DisplayChoice& choice) {
    if (choice.width != 0 && choice.height != 0 && choice.rate != 0) {
        OpenShowWindow(state, choice);
    } else {
        const platform::DisplayMode desktop = platform::DesktopMode();
        prismatek::Graphics3D(desktop.width, desktop.height, desktop.depth, 1, desktop.rate);
    }
    if (!platform::DisplayIsOpen()) platform::Fatal("Unable to set display mode");
}

}  // namespace

float SceneCameraFar(float screenScaleMod) { return std::max(1000.0f, 250.0f * screenScaleMod * 1.1f); }
float HUDCameraFar(float screenScaleMod) { return std::max(20.0f, 5.0f * screenScaleMod * 1.1f); }

void SetScreenScaleFactors(ShowState& state, int width, int height) {
    if (width <= 0 || height <= 0) return;
    const float w = static_cast<float>(width);
    const float h = static_cast<float>(height);
    state.screenScaleMod = w > h ? 2 * w / h : 2 * h / w;
    state.screenScaleModX = 2 * w / h;
    state.screenScaleModY = 2 * h / w;
}

void Start3D(ShowState& state) {
    state.host.Input().HidePointer();
    state.VRAMScope = 0;
    const std::optional<SettingsFile> settings = ReadSettingsFile(kSettingsFile);
    const DisplayChoice choice = ApplySettings(state, settings);
    ChooseVramBudget(state, settings ? settings->vramMiB : 0, prismatek::THardwareInfo::MaxTexSize);

    OpenShowDisplay(state, choice);
    const int width = platform::DisplayWidth();
    const int height = platform::DisplayHeight();
    SetScreenScaleFactors(state, width, height);
    state.reservedVram = 8 * std::int64_t{width} * height;  // back and front buffer

    logString(state, "Pic Limit: " + std::to_string(state.TargetSprites));
    logString(state, "Mem Limit: " + std::to_string(state.MemAllocLimit));
    InitGame(state);
}

void InitGame(ShowState& state) {
    using namespace prismatek;
    state.host.SeedRandom(static_cast<std::uint32_t>(state.host.MilliSecs()));

    state.TextPivot = CreatePivot(nullptr);
    MoveEntity(state.TextPivot, 0, 1, 0);
    state.CameraPivot = CreatePivot(nullptr);
    state.Camera = CreateCamera(state.CameraPivot);
    CameraRange(state.Camera, 0.1f, SceneCameraFar(state.screenScaleMod));
    PositionEntity(state.CameraPivot, 0, 0, 10, 0);
    state.CentralPivot = CreatePivot(nullptr);

    state.mouseHideTime = ClockAfter(state.host.MilliSecs(), kLoadingPointerPeriod);

    state.HUDCamera = CreateCamera(nullptr);
    PositionEntity(state.HUDCamera, 1000, 1000, 1000, 0);
    CameraRange(state.HUDCamera, 1, HUDCameraFar(state.screenScaleMod));
    CameraClsMode(state.HUDCamera, 0, 1);
    state.CameraRelativePivot = CreatePivot(state.HUDCamera);

    // Picture textures get only the flags they are loaded with.
    ClearTextureFilters();

    if (platform::FileType(kSparkPicture) != platform::FileKind::File)
        logString(state, std::string("Missing ") + kSparkPicture);
    state.RawSpark = LoadSprite(kSparkPicture, 1, nullptr);
    HideEntity(state.RawSpark);
    state.reservedVram += kSparkTextureBudget;
}

void EndGame(ShowState& state) {
    for (const prismatek::TEntityPtr& entity :
         {prismatek::TEntityPtr(state.CameraRelativePivot), prismatek::TEntityPtr(state.HUDCamera),
          prismatek::TEntityPtr(state.CentralPivot), prismatek::TEntityPtr(state.Camera),
          prismatek::TEntityPtr(state.CameraPivot), prismatek::TEntityPtr(state.TextPivot)})
        prismatek::FreeEntity(entity);
}

}  // namespace korvelle
