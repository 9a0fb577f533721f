/*
 * Clamps a surface's recorded vertex and triangle counts to what its arrays really hold. It then
 * moves every stored position and normal through a matrix in place.
 */
#include "prismatek/meshes/stored_geometry.h"

#include <algorithm>

namespace prismatek {

namespace {

int WholeCount(int count, std::size_t array_size, std::size_t stride) {
    // A negative count becomes 0 and a partial trailing triple is dropped; for example, no_verts
    // 10 with 27 floats gives min(10, 27 / 3) = 9.
    return static_cast<int>(std::min<std::size_t>(static_cast<std::size_t>(std::max(count, 0)), array_size / stride));
}

}  // namespace

StoredGeometry::StoredGeometry(const TSurface& surface)
    : vertices(WholeCount(surface.no_verts, std::min(surface.vert_coords.size(), surface.vert_norm.size()), 3)),
      triangles(WholeCount(surface.no_tris, surface.tris.size(), 3)) {}

namespace {

void TransformVector(float* v, const float (&g)[4][4], bool translate) {
    const float x = v[0], y = v[1], z = v[2];
    // x, y and z are read before any write, so every output uses the unchanged input; normals pass
    // translate false and skip row 3.
    for (int j = 0; j < 3; ++j) v[j] = x * g[0][j] + y * g[1][j] + z * g[2][j] + (translate ? g[3][j] : 0.0f);
}

}  // namespace

void TransformStored(TSurface& surface, const TMatrix& matrix) {
    const StoredGeometry geometry(surface);
    for (int v = 0; v < geometry.vertices; ++v) {
        TransformVector(&surface.vert_coords[3 * static_cast<std::size_t>(v)], matrix.grid, true);
        TransformVector(&surface.vert_norm[3 * static_cast<std::size_t>(v)], matrix.grid, false);
    }
}

}  // namespace prismatek
