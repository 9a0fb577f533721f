#pragma once
// The close of every frame after the keys: the frame-rate sample, the key that opens or
// ends the 30-minute pointer period, the statistics overlay and the touched picture's
// label while the period lasts, and presenting the frame.

#include <optional>
#include <string>
#include <vector>

namespace korvelle {

struct ShowState;
struct LoopMemory;
struct FrameFigures;

struct OverlayLine {
    int x;
    int y;
    std::string text;
};

// The frames a second that one frame of this tween stands for, cut toward zero; none for
// a frame of no length.
std::optional<int> FrameRate(float tween);
// The six statistics lines, then the touched picture's label, for a display this high.
std::vector<OverlayLine> OverlayLines(ShowState& show, const LoopMemory& memory, const FrameFigures& frame,
                                      int displayHeight);
void CloseFrame(ShowState& show, LoopMemory& memory, const FrameFigures& frame);

}  // namespace korvelle
