#pragma once
// Which surfaces of a mesh draw blended. The test looks at one brush at a time; the mesh
// combines the entity brush, each surface brush and the distance fade (TMesh::Alpha).

#include "prismatek/surfaces/brush.h"

namespace prismatek {

// 1 when the brush by itself asks for blending: alpha below 1, a multiply or add blend,
// the forced-blending effect, or a texture with alpha in slot 0. A Null brush never asks.
int BrushAsksForBlending(const TBrush* brush);

}  // namespace prismatek
