#pragma once
// The show's input within a frame: pointer movement, the held left button, the click
// (the overlay first, then the scene) and the keys for the formation, the set, the
// anti-aliasing and the menus.

namespace korvelle {

struct ShowState;
struct LoopMemory;

// Shows the pointer and opens the pointer period on movement; hides it once the period is over.
void MovePointer(ShowState& show, LoopMemory& memory);
// While the left button is held: the fly-by leaves, sparks trail the pointer.
void HoldButton(ShowState& show);
void HandleClick(ShowState& show);
void HandleKeys(ShowState& show);

// An entering or waiting fly-by heads for its exit at once.
void SendFlyByAway(ShowState& show);
// The touched picture goes back to its place; a shape end that waited for it follows.
void ReleaseTouched(ShowState& show);

}  // namespace korvelle
