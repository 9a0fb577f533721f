#pragma once
// The loading progress bar at the bottom of the screen: a track, the bar filled to the
// fraction done and a caption above them, drawn over the scene one presented frame per
// loading step. It fades in with the first loading frame of a run and out when the next
// set is on show.
//
// Loading steps come far faster than the display shows frames, and a frame may render the
// whole scene: a load draws a step's frame only when a refresh period has passed since the
// last loading frame, and always its first and last. A frame that took longer than a
// period to draw (a large scene, a software renderer) is followed by four times as long a
// time of loading before the next, so drawing takes at most a fifth of a load's time,
// however much is loaded. Loads nest (a set loads its pools, a menu its folder inside the
// menus' load); the run of the outermost one counts.
//
// The bar's fade-in, when a loading run's first frame brings it, runs between the run's
// steps rather than before them: its frames are drawn at the display's pace while the load
// goes on (what loads stays hidden until the load is over), and a run that ends before the
// fade does waits it out before its last frame. What is drawn is the same; the load does
// not stand still for the fade.

#include <cstdint>
#include <functional>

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
void DrawProgressBar(ShowState& show, float progress, int clear, int render, float alpha);
inline constexpr int kKeepFrame = 0;
inline constexpr int kClearFrame = 1;
inline constexpr int kBarOnly = 0;
inline constexpr int kRenderScene = 1;

// Direction 0 fades the empty bar in over duration ms; 1 fades the full bar out over
// duration ms and then draws 100 ms of it fully transparent.
void FadeProgressBar(ShowState& show, int direction, int duration);
inline constexpr int kFadeIn = 0;
inline constexpr int kFadeOut = 1;

// The pace of the loading run in progress, kept in the show's state.
struct LoadingPace {
    int depth = 0;              // loads in progress, nested
    bool drawn = false;         // the run has drawn its first frame
    std::int32_t lastFrame = 0;  // the clock when its last frame was drawn
    std::int32_t frameCost = 0;  // ms that frame took to draw and present
    std::function<void()> held;  // the latest step's frame, when it was held back
    bool stepping = false;       // a step's frame is being drawn
    bool fadingIn = false;       // the bar's fade-in runs between the steps
    std::int32_t fadeInStart = 0;
};

// One load's share of the loading run: made when the load starts, gone when it ends. The
// end of the outermost load draws the frame of the run's last step if it was held back, and
// gives back to the system what the run's decodes freed (file bytes, whole pictures,
// libjpeg's blocks), which would otherwise stay with the process as long as it runs.
class LoadingRun {
public:
    explicit LoadingRun(ShowState& show);
    ~LoadingRun();
    LoadingRun(const LoadingRun&) = delete;
    LoadingRun& operator=(const LoadingRun&) = delete;

    // The frame of one loading step: drawn now when it is the run's first or its time has
    // come, else held back. It must own what it draws, since it may outlive the step.
    void Step(std::function<void()> frame);

private:
    // Draws the frame and keeps what it cost.
    void DrawTimed(const std::function<void()>& frame);

    ShowState& show_;
};

}  // namespace korvelle
