#pragma once
// Joins the show's parts for a run of the program. The programme, the sets, the start and
// end of a show and the launcher call one another through the seams of ShowSeams, so a test
// can leave a part out or stand in for it; the program fills every seam with the part
// itself, once, before its first show.

namespace korvelle {

struct ShowState;

void ConnectShowParts(ShowState& state);

}  // namespace korvelle
