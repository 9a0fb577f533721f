#pragma once
// Where a texture unit takes its coordinates from and how it places the texture: the UV
// set, and the texture matrix built from the texture's offset, turn and scale plus the
// flips and view rotation that generated sphere- and cube-map coordinates need.

#include "prismatek/core/matrix.h"
#include "prismatek/surfaces/surface.h"
#include "prismatek/surfaces/texture.h"

namespace prismatek {

// 0 for the first UV set, 1 for the second (any other `coords` value).
inline int CoordinateSet(const TTexture& texture) { return texture.coords == 0 ? 0 : 1; }

// Offset, then turn about the texture origin, then scale (an offset or turn of 0 and a
// scale of (0, 0) are left out), then the flips of generated coordinates. A coordinate
// meets them in the reverse order: scaled first, offset last.
TMatrix TextureMatrix(const TTexture& texture);

// The upper-left 3x3 block of a model-view matrix (16 floats, GL order), transposed, with
// no translation: it turns eye-space vectors back into the axes of the world the view was
// built from, so a cube map stays fixed to the world as the camera turns.
TMatrix ViewRotationTransposed(const float* modelview);

}  // namespace prismatek
