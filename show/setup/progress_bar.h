#pragma once
// The loading progress bar at the bottom of the screen: a track, the bar filled to the
// fraction done and a caption above them, drawn over the scene one presented frame per
// loading step. It fades in with the first loading frame of a run and out when the next
// set is on show.

namespace korvelle {

struct ShowState;

// Where the three images go on a display of width x height; all three are as wide as
// the bar image.
struct ProgressBarLayout {
    int x;
    float y;         // the track's and the bar's top
    float captionY;  // the caption's top
};
ProgressBarLayout LayoutProgressBar(int displayWidth, int displayHeight, int barWidth);

// Draws and presents one frame with the bar filled to progress (held to 0..1). clear
// clears the frame first and render draws the scene under the bar. The first call of a
// run fades the empty bar in before it draws.
void DrawProgressBar(ShowState& state, float progress, int clear, int render, float alpha);

// Direction 0 fades the empty bar in over duration ms; 1 fades the full bar out over
// duration ms and then draws 100 ms of it fully transparent.
void FadeProgressBar(ShowState& state, int direction, int duration);

}  // namespace korvelle
