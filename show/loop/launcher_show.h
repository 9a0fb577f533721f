#pragma once
// The launcher on the desktop: the FLTK window over the show's own start, sets, frame
// loop and end.

#include <cstdint>
#include <string>

namespace korvelle {

struct ShowState;

// One show from the launcher: the display opened, the folder's pictures dealt into
// generated sets of the shape, loaded on demand, played until the viewer ends the show,
// and the display closed. false when no set could be made to show.
bool RunLauncherShow(ShowState& show, const std::string& folder, std::int32_t shape, std::int32_t seconds);

// Handles the launcher window until it is closed.
void RunLauncherWindow(ShowState& show);

}  // namespace korvelle
