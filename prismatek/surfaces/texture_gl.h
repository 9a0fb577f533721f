#pragma once
// The GL side of textures: names, uploads and the back-buffer copy. Each call does
// nothing (and answers 0) while no display is open, so textures are made and tested
// without one. Internal to the surfaces folder.

#include <cstdint>
#include <span>

#include "platform/pixmap.h"

namespace prismatek::texture_gl {

// A face of a cube map in the order of a loaded strip: left, front, right, back, up,
// down. kFlat is the 2D target.
constexpr int kFlat = -1;

// The largest side the open display takes for a 2D texture or a cube map; 0 without one.
int MaxSide(bool cube);
// Binds `name` to the 2D or cube-map target, making a new name first when it is 0.
// Answers the bound name.
std::uint32_t Bind(std::uint32_t name, bool cube);
// Uploads an RGBA8888 buffer to one level of the bound 2D texture, or to one face of the
// bound cube map, straight through the unpack row length, so a view into a larger image
// needs no copy.
void Upload(int face, int level, const platform::TPixmap& buffer);
void Delete(std::span<const std::uint32_t> names);
// Replaces a level of the 2D texture `name` (face kFlat), or one face of the cube map
// `name` in the back buffer's face order (up and down swapped against the strip, since
// the copy stores the bottom row first), with the back buffer's rectangle of the given
// size whose lower-left corner is at (0, y).
void CopyBackBuffer(std::uint32_t name, int face, int level, int y, int width, int height);

}  // namespace prismatek::texture_gl
