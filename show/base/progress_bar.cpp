/*
 * Draws the loading bar's frames and paces them across a loading run. DrawProgressBar lays out and
 * presents one frame and, when the bar is still hidden, brings in the fade first. LoadingRun
 * objects share the LoadingPace in the show's state: the outermost one resets it and, at its end,
 * draws the frame that was held back. Step decides for each loading step whether to draw now or
 * hold its frame. DrawTimed records the clock and cost that the next decision uses, and its
 * stepping flag lets DrawProgressBar run a fade-in between steps instead of waiting it out.
 */
#include "show/base/progress_bar.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <utility>

#include "platform/display.h"
#include "platform/draw2d.h"
#include "platform/memory.h"
#include "prismatek/commands/prismatek.h"
#include "show/base/state.h"

namespace korvelle {

namespace {

constexpr int kFadeInMilliSecs = 700;
constexpr int kFadeOutTail = 100;  // ms of a fully transparent bar after a fade-out
constexpr float kCaptionAboveTrack = 65;
// After a loading frame, the time of loading before the next, in multiples of what the
// frame cost.
constexpr std::int32_t kLoadingPerDrawing = 4;

void DrawImageAt(const std::shared_ptr<platform::TImage>& image, float x, float y) {
    if (image) platform::DrawImage(*image, x, y);
}

// Alpha is the share of the duration elapsed, inverted for a fade-out and held to 0..1, with NaN
// giving 0. A fade-out 350 ms into 700 gives 0.5; in its tail, past 700, 1 - a goes negative and
// gives 0.
float FadeAlpha(int direction, int elapsed, int duration) {
    float a = duration > 0 ? static_cast<float>(elapsed) / static_cast<float>(duration) : 1.0f;
    if (direction != 0) a = 1 - a;
    if (a > 1) a = 1;
    if (!(a >= 0)) a = 0;
    return a;
}

// The direction doubles as the fill, so a fade-in shows the empty bar and a fade-out the full one.
void DrawFadeFrame(ShowState& show, int direction, std::int32_t elapsed, int duration) {
    DrawProgressBar(show, static_cast<float>(direction), kClearFrame, kRenderScene,
                    FadeAlpha(direction, elapsed, duration));
}

// The first fade-in frame, when a loading step brings the fade: the rest follow between
// the steps.
void BeginFadeInBetweenSteps(ShowState& show) {
    LoadingPace& pace = show.progressBar.loadingPace;
    pace.fadingIn = true;
    pace.fadeInStart = show.host.MilliSecs();
    // loadingBarVisible is already 1 here, so this frame does not start another fade.
    DrawFadeFrame(show, 0, 0, kFadeInMilliSecs);
}

void EndFadeIn(LoadingPace& pace) {
    pace.fadingIn = false;
    platform::SetAlpha(1);
}

// The fade-in frames left when the run ends before the fade does.
void FinishFadeIn(ShowState& show) {
    LoadingPace& pace = show.progressBar.loadingPace;
    for (;;) {
        const std::int32_t elapsed = platform::TimeDiff(show.host.MilliSecs(), pace.fadeInStart);
        if (elapsed >= kFadeInMilliSecs) break;
        DrawFadeFrame(show, 0, elapsed, kFadeInMilliSecs);
    }
    EndFadeIn(pace);
}

}  // namespace

ProgressBarLayout LayoutProgressBar(int displayWidth, int displayHeight, int barWidth) {
    const float h = static_cast<float>(displayHeight);
    // The bar's top sits a tenth of the height above the bottom, and x centres it: on 1920 x 1080
    // with a 600-pixel bar, x = 660, y = 972 and the caption goes at 907.
    const float y = h - h * 0.1f;
    return {displayWidth / 2 - barWidth / 2, y, y - kCaptionAboveTrack};
}

void DrawProgressBar(ShowState& show, float progress, int clear, int render, float alpha) {
    // The flag is set before any fade, so the fade's own calls back into this function arrive with
    // it set and draw instead of fading again.
    if (show.progressBar.loadingBarVisible == 0) {
        show.progressBar.loadingBarVisible = 1;
        // Where every step is drawn there is no pace to fit the fade's frames into.
        if (show.progressBar.loadingPace.stepping && show.host.RefreshMilliSecs() > 0) {
            // Returns without drawing the step's figure; Step sees fadingIn and holds that frame.
            BeginFadeInBetweenSteps(show);
            return;
        }
        FadeProgressBar(show, kFadeIn, kFadeInMilliSecs);
    }
    if (clear) platform::Cls();
    if (render) prismatek::RenderWorld();

    prismatek::BeginSlate2D();
    platform::SetBlend(platform::BlendMode::Alpha);
    platform::SetAlpha(alpha);
    const int barWidth = show.progressBar.progressBarPic ? show.progressBar.progressBarPic->Width() : 0;
    const ProgressBarLayout at = LayoutProgressBar(platform::DisplayWidth(), platform::DisplayHeight(), barWidth);
    // std::clamp passes NaN through, so NaN is mapped to an empty bar first.
    const float fill = std::isnan(progress) ? 0.0f : std::clamp(progress, 0.0f, 1.0f);
    DrawImageAt(show.progressBar.progressBarBackPic, static_cast<float>(at.x), at.y);
    platform::SetScale(fill, 1);
    DrawImageAt(show.progressBar.progressBarPic, static_cast<float>(at.x), at.y);
    platform::SetScale(1, 1);
    DrawImageAt(show.progressBar.progressBarLabelPic, static_cast<float>(at.x), at.captionY);
    prismatek::EndSlate2D();
    show.host.Present(platform::PresentMode::Paced);
}

void FadeProgressBar(ShowState& show, int direction, int duration) {
    const std::int32_t start = show.host.MilliSecs();
    // Summed in 64 bits, so a duration near the int limit plus the 100 ms tail cannot overflow.
    const std::int64_t length = std::int64_t{duration} + (direction != 0 ? kFadeOutTail : 0);
    for (;;) {
        const std::int32_t elapsed = platform::TimeDiff(show.host.MilliSecs(), start);
        if (elapsed >= length) break;
        DrawFadeFrame(show, direction, elapsed, duration);
    }
    platform::SetAlpha(1);
}

LoadingRun::LoadingRun(ShowState& show) : show_(show) {
    LoadingPace& pace = show_.progressBar.loadingPace;
    // Only the outermost load resets the pace. lastFrame and frameCost carry over, but with drawn
    // false the run's first step is drawn at once.
    if (pace.depth++ == 0) {
        pace.drawn = false;
        pace.held = nullptr;
        pace.fadingIn = false;
    }
}

LoadingRun::~LoadingRun() {
    LoadingPace& pace = show_.progressBar.loadingPace;
    if (--pace.depth != 0) return;
    platform::GiveBackFreedMemory();
    const std::function<void()> last = std::exchange(pace.held, nullptr);
    // While an exception unwinds, the fade and the last frame are skipped.
    if (std::uncaught_exceptions() != 0) {
        pace.fadingIn = false;
        return;
    }
    if (pace.fadingIn) FinishFadeIn(show_);
    if (last) last();
}

void LoadingRun::Step(std::function<void()> frame) {
    LoadingPace& pace = show_.progressBar.loadingPace;
    const std::int32_t refresh = show_.host.RefreshMilliSecs();
    const std::int32_t start = show_.host.MilliSecs();
    const std::int32_t sinceLast = platform::TimeDiff(start, pace.lastFrame);
    if (pace.fadingIn) {
        const std::int32_t elapsed = platform::TimeDiff(start, pace.fadeInStart);
        if (elapsed < kFadeInMilliSecs) {
            // The fade's own frames keep the display's pace, so it runs as smoothly as alone.
            pace.held = std::move(frame);
            // Fade frames are spaced by the refresh period or by what the last frame cost,
            // whichever is longer.
            if (sinceLast >= std::max(refresh, pace.frameCost))
                DrawTimed([&] { DrawFadeFrame(show_, 0, elapsed, kFadeInMilliSecs); });
            return;
        }
        EndFadeIn(pace);
    } else if (pace.drawn && refresh > 0 && sinceLast < std::max(refresh, kLoadingPerDrawing * pace.frameCost)) {
        pace.held = std::move(frame);
        return;
    }
    pace.held = nullptr;
    DrawTimed(frame);
    // The frame brought the bar's fade-in: its own figure waits for the fade's end.
    if (pace.fadingIn) pace.held = std::move(frame);
}

void LoadingRun::DrawTimed(const std::function<void()>& frame) {
    LoadingPace& pace = show_.progressBar.loadingPace;
    const std::int32_t start = show_.host.MilliSecs();
    pace.stepping = true;
    try {
        frame();
    } catch (...) {
        pace.stepping = false;
        throw;
    }
    pace.stepping = false;
    pace.drawn = true;
    pace.lastFrame = show_.host.MilliSecs();
    pace.frameCost = platform::TimeDiff(pace.lastFrame, start);
}

}  // namespace korvelle
