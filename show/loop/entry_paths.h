#pragma once
// The two ways into a show: straight from the "Sets" folder, or through the launcher
// window.

namespace korvelle {

struct ShowState;

// The direct show: start, the sets, the frame loop until Escape or End, the end.
void ActionLoop3D(ShowState& show);
// The launcher window; it ends the process itself when it closes.
void ActionLoopUI(ShowState& show);

}  // namespace korvelle
