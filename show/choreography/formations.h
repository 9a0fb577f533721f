#pragma once
// Placing a whole set at once (the formation switch). TElement::NewDestination places one
// picture; this places every picture of the set on show, in list order, with the same
// draws and the same places as NewDestination(1) on each in turn, but gathers where the
// pictures are headed once for the whole set.

#include "show/base/state.h"

namespace korvelle {

void PlaceEveryPicture(ShowState& show);

}  // namespace korvelle
