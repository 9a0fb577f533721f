#include "platform/display.h"

#include <SDL2/SDL.h>

#include <chrono>
#include <thread>
#include <vector>

#include "platform/fatal.h"
#include "platform/gl.h"
#include "platform/system.h"

namespace platform {
namespace {

using Clock = std::chrono::steady_clock;

constexpr int kFallbackRate = 60;

struct DisplayState {
    SDL_Window* window = nullptr;
    SDL_GLContext context = nullptr;
    int width = 0;
    int height = 0;
    int rate = 0;
    bool vsyncHolds = false;
    int swapInterval = 1;  // the interval last asked of the context
    std::uint32_t generation = 0;
    Clock::time_point lastPresent{};
};

DisplayState display;  // one display per program, as SDL and GL have one current context

// SDL's video subsystem starts with the first display (or desktop query) and stays up for
// the rest of the program: stopping it would unload the GL driver, which the next display
// would load again, and would hide where the driver's own allocations came from.
bool StartVideo() {
    static bool started = false;
    if (!started) {
        SDL_SetHint(SDL_HINT_VIDEODRIVER, "x11");      // the environment can still choose
        SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");  // Ctrl+C ends the program as usual
        started = SDL_InitSubSystem(SDL_INIT_VIDEO) == 0;
    }
    return started;
}

struct BufferConfig {
    int depthBits;
    int accumBits;
};

void RequestBuffers(const BufferConfig& config, int colourDepth) {
    SDL_GL_ResetAttributes();
    const int colourBits = colourDepth == 16 ? 5 : 8;
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, colourBits);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, colourDepth == 16 ? 6 : 8);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, colourBits);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, config.depthBits);
    for (SDL_GLattr attr : {SDL_GL_ACCUM_RED_SIZE, SDL_GL_ACCUM_GREEN_SIZE, SDL_GL_ACCUM_BLUE_SIZE,
                            SDL_GL_ACCUM_ALPHA_SIZE}) {
        SDL_GL_SetAttribute(attr, config.accumBits);
    }
}

std::vector<DisplayMode> ModesOfMainDisplay() {
    std::vector<DisplayMode> modes;
    const int count = SDL_GetNumDisplayModes(0);
    for (int i = 0; i < count; ++i) {
        SDL_DisplayMode m;
        if (SDL_GetDisplayMode(0, i, &m) == 0) {
            modes.push_back({m.w, m.h, static_cast<int>(SDL_BYTESPERPIXEL(m.format)) * 8, m.refresh_rate});
        }
    }
    return modes;
}

[[noreturn]] void DisplayModeFailed() { Fatal("Unable to set display mode"); }

SDL_Window* CreateWindow(const DisplayRequest& request, const std::optional<DisplayMode>& fullScreen) {
    Uint32 flags = SDL_WINDOW_OPENGL;
    if (fullScreen) flags |= SDL_WINDOW_FULLSCREEN;
    SDL_Window* window = SDL_CreateWindow(AppTitle().c_str(), SDL_WINDOWPOS_CENTERED,
                                          SDL_WINDOWPOS_CENTERED, request.width, request.height, flags);
    if (window && fullScreen) {
        SDL_DisplayMode mode{};
        mode.w = fullScreen->width;
        mode.h = fullScreen->height;
        mode.refresh_rate = fullScreen->rate;
        if (SDL_SetWindowDisplayMode(window, &mode) != 0 ||
            !(SDL_GetWindowFlags(window) & SDL_WINDOW_FULLSCREEN)) {
            SDL_DestroyWindow(window);
            return nullptr;
        }
    }
    return window;
}

// Tries the buffers asked for first and settles for less: a visual without an
// accumulation buffer only costs anti-aliasing.
bool CreateWindowAndContext(const DisplayRequest& request, const std::optional<DisplayMode>& fullScreen) {
    std::vector<BufferConfig> configs;
    if (request.accumulation) configs.push_back({24, 16});
    configs.push_back({24, 0});
    configs.push_back({16, 0});
    for (const BufferConfig& config : configs) {
        RequestBuffers(config, request.depth);
        SDL_Window* window = CreateWindow(request, fullScreen);
        if (!window) continue;
        SDL_GLContext context = SDL_GL_CreateContext(window);
        if (context && SDL_GL_MakeCurrent(window, context) == 0) {
            display.window = window;
            display.context = context;
            return true;
        }
        if (context) SDL_GL_DeleteContext(context);
        SDL_DestroyWindow(window);
    }
    return false;
}

int RateOf(const DisplayRequest& request, const std::optional<DisplayMode>& fullScreen) {
    if (fullScreen && fullScreen->rate > 0) return fullScreen->rate;
    if (request.rate > 0) return request.rate;
    SDL_DisplayMode desktop;
    if (SDL_GetDesktopDisplayMode(0, &desktop) == 0 && desktop.refresh_rate > 0) return desktop.refresh_rate;
    return kFallbackRate;
}

// The 2D state: pixel coordinates with the origin at the top-left corner, nothing that
// would hide or shade a flat image.
void SetUp2DState(int width, int height) {
    glViewport(0, 0, width, height);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glOrtho(0, width, height, 0, -1, 1);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glDisable(GL_LIGHTING);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
}

// Asks for the swap interval only when it changes: VerticalSync and Paced frames swap on
// the vertical sync, Unpaced ones at once. Whether the sync holds is what the last request
// for it answered.
void UseSwapInterval(int interval) {
    if (display.swapInterval == interval) return;
    const bool set = SDL_GL_SetSwapInterval(interval) == 0;
    display.swapInterval = interval;
    if (interval == 1) display.vsyncHolds = set;
}

void WaitOutPeriod() {
    const auto period = std::chrono::microseconds(1000000 / display.rate);
    const auto due = display.lastPresent + period;
    if (Clock::now() < due) std::this_thread::sleep_until(due);
}

}  // namespace

std::optional<DisplayMode> ChooseFullScreenMode(std::span<const DisplayMode> modes, int width, int height,
                                                int rate) {
    std::optional<DisplayMode> chosen;
    for (const DisplayMode& m : modes) {
        if (m.width != width || m.height != height) continue;
        if (rate > 0 && m.rate == rate) return m;
        if (!chosen || m.rate > chosen->rate) chosen = m;
    }
    return chosen;
}

bool OpenDisplay(const DisplayRequest& request) {
    CloseDisplay();
    const bool full = request.depth != 0;
    if (!StartVideo()) {
        if (full) DisplayModeFailed();
        return false;
    }
    std::optional<DisplayMode> fullScreen;
    if (full) {
        const std::vector<DisplayMode> modes = ModesOfMainDisplay();
        fullScreen = ChooseFullScreenMode(modes, request.width, request.height, request.rate);
        if (!fullScreen) DisplayModeFailed();
    }
    if (!CreateWindowAndContext(request, fullScreen)) {
        if (full) DisplayModeFailed();
        return false;
    }
    glewExperimental = GL_TRUE;
    glewInit();  // its answer is not examined: entry points are checked where they are used
    display.vsyncHolds = SDL_GL_SetSwapInterval(1) == 0;
    display.swapInterval = 1;
    SDL_GL_GetDrawableSize(display.window, &display.width, &display.height);
    display.rate = RateOf(request, fullScreen);
    display.lastPresent = Clock::now();
    ++display.generation;
    SetUp2DState(display.width, display.height);
    detail::SetGLReady(true);
    return true;
}

void CloseDisplay() {
    if (!display.window) return;
    detail::SetGLReady(false);
    SDL_GL_DeleteContext(display.context);
    SDL_DestroyWindow(display.window);
    const std::uint32_t generation = display.generation;
    display = DisplayState{};
    display.generation = generation;
}

bool DisplayIsOpen() { return display.window != nullptr; }
int DisplayWidth() { return display.width; }
int DisplayHeight() { return display.height; }
int DisplayRate() { return display.rate; }
std::uint32_t DisplayGeneration() { return display.generation; }

void Present(PresentMode mode) {
    if (!display.window) return;
    const bool unpaced = mode == PresentMode::Unpaced;
    UseSwapInterval(unpaced ? 0 : 1);
    SDL_GL_SwapWindow(display.window);
    if (!unpaced && (mode == PresentMode::Paced || !display.vsyncHolds)) WaitOutPeriod();
    display.lastPresent = Clock::now();
}

DisplayMode DesktopMode() {
    SDL_DisplayMode m;
    if (!StartVideo() || SDL_GetDesktopDisplayMode(0, &m) != 0) return {};
    return {m.w, m.h, static_cast<int>(SDL_BYTESPERPIXEL(m.format)) * 8, m.refresh_rate};
}

DisplayMode LargestDisplayMode() {
    DisplayMode largest = DesktopMode();
    const auto area = [](const DisplayMode& m) { return std::int64_t{m.width} * m.height; };
    for (const DisplayMode& m : ModesOfMainDisplay())
        if (area(m) > area(largest)) largest = m;
    return largest;
}

}  // namespace platform
