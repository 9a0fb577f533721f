/*
 * Closes each frame in four steps: a throttled frame-rate sample into LoopMemory, the tilde key
 * that opens or ends the pointer period, the text overlay, and the present with vertical sync. The
 * overlay is drawn only while the pointer period is open. OverlayLines puts six statistics lines
 * at fixed places, four from the top and two measured up from the display's bottom. It then adds
 * the touched picture's name, projected through the camera to just above the picture. The pointer
 * period is one clock reading, mouseHideTime, and it stays open while that reading is still ahead
 * of now.
 */
#include "show/loop/stats_overlay.h"

#include <cstdint>

#include "platform/clock.h"
#include "platform/display.h"
#include "platform/files.h"
#include "prismatek/commands/prismatek.h"
#include "show/choreography/element.h"
#include "show/loop/game_loop.h"
#include "show/choreography/image_set.h"
#include "show/base/state.h"

namespace korvelle {
namespace {

// The rate is resampled at most this often, so it stays readable.
constexpr std::int32_t kFpsRefreshMilliSecs = 166;
constexpr std::int32_t kKeyPointerPeriod = 1800000;  // 30 minutes
// The label moves 5 pixels left per character: a 12-character name starts 60 pixels left of the
// projected point.
constexpr int kLabelShiftPerCharacter = 5;

// A frame of no length keeps the text of the last sample, and the next frame samples again.
void SampleFrameRate(ShowState& show, LoopMemory& memory) {
    // Not yet due while now is still before nextFpsTime.
    if (platform::TimeDiff(show.host.MilliSecs(), memory.nextFpsTime) < 0) return;
    const auto rate = FrameRate(show.loop.tween);
    if (!rate) return;
    memory.fpsText = std::to_string(*rate);
    // The next sample is due 166 ms after this one.
    memory.nextFpsTime = ClockAfter(show.host.MilliSecs(), kFpsRefreshMilliSecs);
}

bool PointerPeriodOpen(ShowState& show) {
    // Open while mouseHideTime is still ahead of now.
    return platform::TimeDiff(show.loop.mouseHideTime, show.host.MilliSecs()) > 0;
}

// The key left of 1 ends a running pointer period at once, or opens one of 30 minutes.
void TogglePointerPeriod(ShowState& show) {
    if (show.host.Input().KeyHit(platform::key::Tilde) == 0) return;
    const std::int32_t now = show.host.MilliSecs();
    // Ending sets the reading 1 ms in the past, so the period is closed from this frame on.
    show.loop.mouseHideTime = ClockAfter(now, PointerPeriodOpen(show) ? -1 : kKeyPointerPeriod);
}

// Whole mebibytes, rounded down: 5,767,168 bytes give 5.
std::int64_t Mebibytes(std::int64_t bytes) { return bytes / 1024 / 1024; }

std::vector<OverlayLine> StatisticsLines(ShowState& show, const LoopMemory& memory, const FrameFigures& frame,
                                         int height) {
    // With no set on show, the set's figures read 0 and its name is empty.
    const auto& set = show.sets.ActiveImageSet;
    const std::string pictures = std::to_string(set ? set->sprites.Count() : 0);
    const std::string setName = set ? set->name : std::string();
    const std::int32_t timeLeft = set ? set->timeLeft : 0;
    const std::string backgrounds = std::to_string(set ? set->backgrounds.Count() : 0);
    // Whole seconds until flyByTime, negative once it has passed.
    const std::int32_t flyTime = platform::TimeDiff(show.choreography.flyByTime, show.host.MilliSecs()) / 1000;
    // Rounded toward zero to whole mebibytes.
    const auto poolMebibytes =
        static_cast<std::int64_t>(static_cast<double>(show.road.totalLoadedSize) / 1024.0 / 1024.0);
    // The top lines run down from y 15; the last two stand 45 and 30 pixels above the display's
    // bottom.
    return {
        {15, 15,
         "FPS: " + memory.fpsText + "     Pics: " + pictures + "     In Position: " + std::to_string(frame.inPosition)},
        {15, 35,
         "Position Mode: " + std::to_string(show.choreography.positionMode) +
             "     FlyTime: " + std::to_string(flyTime)},
        {15, 50, "Current Set: " + setName + "     Time Left: " + std::to_string(timeLeft / 1000)},
        {15, 65, "Active Set BG Count: " + backgrounds},
        {15, height - 45,
         "Total Loaded Pics: " + std::to_string(show.road.TotalSprites) +
             "     Sparks: " + std::to_string(show.program.Sparks.Count())},
        {15, height - 30,
         "VRam: " + std::to_string(Mebibytes(show.settings.reservedVram + frame.frameVram)) + "/" +
             std::to_string(Mebibytes(show.settings.VRAMScope)) +
             "mb - Managed Memory: " + std::to_string(show.host.ManagedBytes() / 1024) +
             "kB - Pools File Size: " + std::to_string(poolMebibytes) + "mb"},
    };
}

// The touched picture's file name, over the middle of its top edge where TextPivot stands.
OverlayLine TouchedLabel(ShowState& show) {
    const auto& pivot = show.scene.TextPivot;
    // The pivot's world position is projected, and the result is read back through ProjectedX and
    // ProjectedY below.
    prismatek::CameraProject(show.scene.Camera, pivot->EntityX(1), pivot->EntityY(1), pivot->EntityZ(1));
    // ActiveElement is not null here, because OverlayLines calls this only when both it and
    // TextPivot are set.
    const std::string label = platform::StripAll(prismatek::EntityName(show.choreography.ActiveElement->sprite));
    const auto shift = static_cast<double>(kLabelShiftPerCharacter) * static_cast<double>(label.size());
    // The label sits 15 pixels above the projected point.
    return {static_cast<int>(prismatek::ProjectedX() - shift), static_cast<int>(prismatek::ProjectedY() - 15.0),
            label};
}

}  // namespace

std::optional<int> FrameRate(float tween) {
    // Zero, negative and NaN tweens all give none; the negated test is what catches NaN.
    if (!(tween > 0.0f)) return std::nullopt;
    // Example: tween 0.5 gives 1000 / 30 = 33.3, which is rounded down to 33.
    return static_cast<int>(1000.0 / (static_cast<double>(tween) * 60.0));
}

std::vector<OverlayLine> OverlayLines(ShowState& show, const LoopMemory& memory, const FrameFigures& frame,
                                      int displayHeight) {
    auto lines = StatisticsLines(show, memory, frame, displayHeight);
    if (show.choreography.ActiveElement && show.scene.TextPivot) lines.push_back(TouchedLabel(show));
    return lines;
}

void CloseFrame(ShowState& show, LoopMemory& memory, const FrameFigures& frame) {
    SampleFrameRate(show, memory);
    // The key is read before the check, so a press shows or hides the overlay in this very frame.
    TogglePointerPeriod(show);
    if (PointerPeriodOpen(show)) {
        for (const auto& line : OverlayLines(show, memory, frame, platform::DisplayHeight())) {
            prismatek::Text(line.x, line.y, line.text);
        }
    }
    // The frame is presented every time, whether the overlay was drawn or not.
    show.host.Present(platform::PresentMode::VerticalSync);
}

}  // namespace korvelle
