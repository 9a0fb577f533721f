#pragma once
// A show's start and end. Start3D reads the settings, sets the video-memory budget, opens
// the display, works out the screen-shape factors and builds the scene objects
// (InitGame). EndGame frees the scene objects; the show's end as a whole (End3D) is in
// show/loop/staging.h, as it frees the menus and buttons as well.

#include <cstdint>

namespace korvelle {

struct ShowState;

inline constexpr char kSettingsFile[] = "Settings.txt";
inline constexpr char kSparkPicture[] = "Data/spark.png";

void Start3D(ShowState& show);
void InitGame(ShowState& show);
void EndGame(ShowState& show);

// screenScaleMod, screenScaleModX and screenScaleModY for a display of width x height;
// a display of no size leaves them as they are.
void SetScreenScaleFactors(ShowState& show, int width, int height);

// The far planes of the two cameras: far enough for the backgrounds, which hang
// 250 x screenScaleMod in front of the scene camera, and for the closed menus,
// 5 x screenScaleMod in front of the overlay camera, on however wide a display.
float SceneCameraFar(float screenScaleMod);
float HUDCameraFar(float screenScaleMod);

}  // namespace korvelle
