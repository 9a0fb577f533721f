#pragma once
// The one display of the program: an SDL window (full screen or not) with an OpenGL
// context holding back, depth and accumulation buffers. While it is open GLReady() is
// true. Opening leaves OpenGL in the platform's 2D state (pixel coordinates from the
// top-left corner, no depth test), which the engine saves before it sets its 3D state.

#include <cstdint>
#include <optional>
#include <span>

namespace platform {

struct DisplayMode {
    int width = 0;
    int height = 0;
    int depth = 0;  // bits per pixel
    int rate = 0;   // refresh rate in Hz; 0 when the system does not tell
};

struct DisplayRequest {
    int width = 640;
    int height = 480;
    int depth = 0;              // 0: in a window; otherwise full screen at this colour depth
    int rate = 0;               // refresh rate in Hz; 0: the desktop's
    bool accumulation = true;   // a 16-bit accumulation buffer, for anti-aliasing
};

enum class PresentMode {
    VerticalSync,  // wait for the vertical sync; paced to the rate where the sync does not hold
    Paced,         // at most one frame per refresh period of the display's rate
    Unpaced,       // shown at once: no vertical sync, no pacing (for measuring frames)
};

// Opens the display, closing one that is open. A window that cannot be opened gives
// false; a full-screen mode that cannot be set is the fatal error "Unable to set display
// mode". A visual without an accumulation buffer (or a deep depth buffer) is accepted.
bool OpenDisplay(const DisplayRequest& request);
void CloseDisplay();
bool DisplayIsOpen();

// The drawable size in pixels and the rate presenting is paced to; 0 while closed.
int DisplayWidth();
int DisplayHeight();
int DisplayRate();

// Shows the back buffer.
void Present(PresentMode mode);

// Changes each time a display opens: GL objects made under another number are gone.
std::uint32_t DisplayGeneration();

// The main display's current mode; all 0 when there is no display system.
DisplayMode DesktopMode();
// The largest of the main display's modes (by area; the current mode when the system
// lists none); all 0 when there is no display system.
DisplayMode LargestDisplayMode();

// The mode a full screen of this size uses: the size must match; the rate is matched when
// a mode of the size has it (or when the rate is 0), else the fastest mode of that size.
std::optional<DisplayMode> ChooseFullScreenMode(std::span<const DisplayMode> modes, int width,
                                                int height, int rate);

}  // namespace platform
