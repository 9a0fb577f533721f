#pragma once
// The fly-by: now and then a picture of the tools set comes in from beside the camera,
// waits in front of it for three seconds and flies off to the other side. The tools
// pictures take turns. The flight itself is an ordinary element's: its stages are placed
// by NewDestination and counted in its specialState; TElement::MakeActiveFlyBy starts it.

namespace korvelle {

struct ShowState;

// The next fly-by is due 120 to 240 s from now.
int ResetFlyByTime(ShowState& show);
// Sends the first picture of the tools set; an empty tools set sends none.
int StartFlyBy(ShowState& show);

}  // namespace korvelle
