#pragma once
// The launcher on the desktop: the FLTK window over the show's own start, sets, frame
// loop and end.

namespace korvelle {

struct ShowState;

// Handles the launcher window until it is closed.
void RunLauncherWindow(ShowState& state);

}  // namespace korvelle
