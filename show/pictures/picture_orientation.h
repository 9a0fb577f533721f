#pragma once
// Pictures the right way up. Cameras store a portrait photograph as landscape pixels and
// say in the file how to turn it: the orientation values 1 to 8 (1: as stored; 2-4: a
// mirror or a half turn; 5-8: a quarter turn, with or without a mirror, which swaps the
// picture's sides).

#include <memory>

#include "platform/pixmap.h"

namespace korvelle {

// Whether the orientation swaps the picture's width and height.
bool TurnsSideways(int orientation);

// The RGBA8888 buffer turned as the orientation says: a new buffer, or the same one for
// 1 and for a value outside 1-8.
std::shared_ptr<platform::TPixmap> TurnUpright(std::shared_ptr<platform::TPixmap> buffer, int orientation);

}  // namespace korvelle
