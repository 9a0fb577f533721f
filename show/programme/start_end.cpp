/*
 * Opens the show's display and builds and frees its scene objects. Start3D works in a fixed order:
 * settings; then the video-memory budget, from the engine's texture-size figure taken before any
 * display opens; then the display, the screen-shape factors and the reserved memory; and last
 * InitGame, whose camera ranges read the factors just set. EndGame frees the cameras and pivots
 * that InitGame built.
 */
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
void OpenShowWindow(ShowState& show, const DisplayChoice& choice) {
    prismatek::Graphics3D(choice.width, choice.height, 32, 2, choice.rate);
    if (platform::DisplayIsOpen()) return;
    const platform::DisplayMode largest = platform::LargestDisplayMode();
    // When there is no usable largest mode there is no retry, and OpenShowDisplay then ends the
    // program.
    if (largest.width <= 0 || largest.height <= 0) return;
    logString(show, "Unable to open a window of " + SizeText(choice.width, choice.height) + ", trying " +
                         SizeText(largest.width, largest.height));
    prismatek::Graphics3D(largest.width, largest.height, 32, 2, choice.rate);
}

// Window mode when the settings give a whole window, else the desktop's own mode full
// screen. A show without a display would run on unseen, unpaced and out of reach of
// Escape: when none opens the program ends, as it does when full screen cannot be set.
void OpenShowDisplay(ShowState& show, const DisplayChoice& choice) {
    // Width, height and rate must all be set for a window; a zero in any of them gives full
    // screen.
    if (choice.width != 0 && choice.height != 0 && choice.rate != 0) {
        OpenShowWindow(show, choice);
    } else {
        const platform::DisplayMode desktop = platform::DesktopMode();
        prismatek::Graphics3D(desktop.width, desktop.height, desktop.depth, 1, desktop.rate);
    }
    if (!platform::DisplayIsOpen()) platform::Fatal("Unable to set display mode");
}

}  // namespace

// The 1.1 keeps the far plane past the backgrounds. At 1920 x 1080, screenScaleMod is 3.556 and
// 250 x 3.556 x 1.1 is about 978, so the floor of 1000 holds; 3440 x 1440 gives about 1314.
float SceneCameraFar(float screenScaleMod) { return std::max(1000.0f, 250.0f * screenScaleMod * 1.1f); }
float HUDCameraFar(float screenScaleMod) { return std::max(20.0f, 5.0f * screenScaleMod * 1.1f); }

void SetScreenScaleFactors(ShowState& show, int width, int height) {
    if (width <= 0 || height <= 0) return;
    const float w = static_cast<float>(width);
    const float h = static_cast<float>(height);
    // The long side over the short, doubled, so both orientations give the same factor: 1920 x
    // 1080 and 1080 x 1920 both give 3.556. For the first, X is 3.556 and Y is 1.125.
    show.scene.screenScaleMod = w > h ? 2 * w / h : 2 * h / w;
    show.scene.screenScaleModX = 2 * w / h;
    show.scene.screenScaleModY = 2 * h / w;
}

void Start3D(ShowState& show) {
    show.host.Input().HidePointer();
    show.settings.VRAMScope = 0;
    const std::optional<SettingsFile> settings = ReadSettingsFile(kSettingsFile);
    const DisplayChoice choice = ApplySettings(show, settings);
    ChooseVramBudget(show, settings ? settings->vramMiB : 0, prismatek::THardwareInfo::MaxTexSize);

    OpenShowDisplay(show, choice);
    const int width = platform::DisplayWidth();
    const int height = platform::DisplayHeight();
    SetScreenScaleFactors(show, width, height);
    // Widening to 64 bits before multiplying keeps the product from overflowing int. 1920 x 1080
    // reserves 16,588,800 bytes.
    show.settings.reservedVram = 8 * std::int64_t{width} * height;  // back and front buffer

    logString(show, "Pic Limit: " + std::to_string(show.settings.TargetSprites));
    logString(show, "Mem Limit: " + std::to_string(show.settings.MemAllocLimit));
    InitGame(show);
}

void InitGame(ShowState& show) {
    using namespace prismatek;
    show.host.SeedRandom(static_cast<std::uint32_t>(show.host.MilliSecs()));

    show.scene.TextPivot = CreatePivot(nullptr);
    MoveEntity(show.scene.TextPivot, 0, 1, 0);
    show.scene.CameraPivot = CreatePivot(nullptr);
    show.scene.Camera = CreateCamera(show.scene.CameraPivot);
    CameraRange(show.scene.Camera, 0.1f, SceneCameraFar(show.scene.screenScaleMod));
    PositionEntity(show.scene.CameraPivot, 0, 0, 10, 0);
    show.scene.CentralPivot = CreatePivot(nullptr);

    show.loop.mouseHideTime = ClockAfter(show.host.MilliSecs(), kLoadingPointerPeriod);

    show.scene.HUDCamera = CreateCamera(nullptr);
    // The overlay camera stands at 1000 on each axis, about 1732 from the scene's origin. That is
    // far beyond its far plane of about 20, so it does not reach the scene near the origin.
    PositionEntity(show.scene.HUDCamera, 1000, 1000, 1000, 0);
    CameraRange(show.scene.HUDCamera, 1, HUDCameraFar(show.scene.screenScaleMod));
    CameraClsMode(show.scene.HUDCamera, 0, 1);
    show.scene.CameraRelativePivot = CreatePivot(show.scene.HUDCamera);

    // Picture textures get only the flags they are loaded with.
    ClearTextureFilters();

    // A missing spark picture is only logged; the load is still tried.
    if (platform::FileType(kSparkPicture) != platform::FileKind::File)
        logString(show, std::string("Missing ") + kSparkPicture);
    show.scene.RawSpark = LoadSprite(kSparkPicture, 1, nullptr);
    HideEntity(show.scene.RawSpark);
    // Adds the spark texture's 65536 bytes to the share Start3D already reserved for the buffers.
    show.settings.reservedVram += kSparkTextureBudget;
}

void EndGame(ShowState& show) {
    // Children go before their parents: the pivot under the overlay camera before that camera, and
    // the scene camera before the pivot it hangs from.
    for (const prismatek::TEntityPtr& entity :
         {prismatek::TEntityPtr(show.scene.CameraRelativePivot), prismatek::TEntityPtr(show.scene.HUDCamera),
          prismatek::TEntityPtr(show.scene.CentralPivot), prismatek::TEntityPtr(show.scene.Camera),
          prismatek::TEntityPtr(show.scene.CameraPivot), prismatek::TEntityPtr(show.scene.TextPivot)})
        prismatek::FreeEntity(entity);
}

}  // namespace korvelle
