#pragma once
// The projection maths of cameras, done on the CPU in OpenGL's column-major layout
// (element 4c + r is column c, row r), so the results load with glLoadMatrixf and serve
// culling and projection without a display.

#include <array>

namespace prismatek {

using TMatrix16 = std::array<float, 16>;
using TPlanes = std::array<std::array<float, 4>, 6>;

TMatrix16 IdentityMatrix16();

// What glFrustum and glOrtho would multiply onto the identity. Extents that GL refuses
// (zero width, height or depth; a perspective near or far plane not in front of the eye)
// leave the identity, as GL leaves the matrix alone then.
TMatrix16 PerspectiveFrustum(double left, double right, double bottom, double top, double near, double far);
TMatrix16 OrthographicBox(double left, double right, double bottom, double top, double near, double far);

// The six planes (right, left, bottom, top, far, near) of the volume that projection P
// after modelview M sees, each normalised so (a, b, c) has length 1 and the inside is on
// the positive side. A plane whose normal has no length stays unnormalised.
TPlanes ExtractPlanes(const TMatrix16& projection, const TMatrix16& modelview);

}  // namespace prismatek
