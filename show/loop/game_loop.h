#pragma once
// The show's frame loop: one frame after another until Escape or End. Each frame times
// itself, moves the camera rig, the backgrounds, the pictures, the fly-by and the sparks,
// drives the show cycle, draws the scene, handles the pointer, clicks and keys, draws the
// statistics and presents the frame.

#include <cstdint>
#include <string>

namespace korvelle {

struct ShowState;

// What the loop keeps from frame to frame besides the program-wide state.
struct LoopMemory {
    int lastMouseX = 0;  // the pointer where it was last seen to move
    int lastMouseY = 0;
    std::string fpsText;  // the last frame-rate sample
    std::int32_t nextFpsTime = 0;  // when the rate is sampled next; BeginLoop makes it due
};

// The figures one frame counts as it goes, for the show cycle and the statistics.
struct FrameFigures {
    std::int32_t elapsed = 0;    // ms since the previous frame, not capped
    std::int64_t frameVram = 0;  // bytes of the backgrounds, pictures and fly-by visited
    std::int32_t inPosition = 0;  // pictures of the set on show at their place, the touched one not counted
    bool settled = true;          // the backgrounds hold on the tools set's own
};

// Runs frames until Escape or End; answers 0. The caller has set the show up and frees it.
int GamePlayLoop(ShowState& show);

// Before the first frame: forgets the loading's presses and ends the loading's pointer period.
void BeginLoop(ShowState& show, LoopMemory& memory);
// One whole frame, presented.
void RunFrame(ShowState& show, LoopMemory& memory);

}  // namespace korvelle
