#include <vector>

#include "prismatek/collision/library/flat.h"
#include "prismatek/collision/library/position_groups.h"

namespace prismatek {

void C_UpdateNormals(int no_tris, int no_verts, const std::uint16_t* tris, const float* vert_coords,
                     float* vert_norm) {
    using collision::Vector;
    if (no_verts <= 0) return;
    const auto count = static_cast<std::size_t>(no_verts);
    std::vector<Vector> positions(count);
    for (std::size_t v = 0; v < count; ++v) {
        positions[v] = {vert_coords[3 * v], vert_coords[3 * v + 1], vert_coords[3 * v + 2]};
    }
    const std::vector<std::int32_t> group = collision::GroupPositions(positions);

    // Unit face normals summed per position: every triangle weighs the same, whatever its
    // size or its angle at the corner.
    std::vector<Vector> sums(count);
    for (int t = 0; t < no_tris; ++t) {
        const std::uint16_t* corner = tris + 3 * static_cast<std::ptrdiff_t>(t);
        if (corner[0] >= count || corner[1] >= count || corner[2] >= count) continue;
        const Vector& A = positions[corner[0]];
        const Vector& B = positions[corner[1]];
        const Vector& C = positions[corner[2]];
        Vector face = (B - A).cross(C - B);
        face.normalize();
        if (!face.finite()) continue;  // a triangle of no area has no direction to add
        sums[group[corner[2]]] += face;
        sums[group[corner[1]]] += face;
        sums[group[corner[0]]] += face;
    }

    for (std::size_t v = 0; v < count; ++v) {
        Vector normal = sums[group[v]];
        normal.normalize();
        if (!normal.finite()) normal = {};  // normals that cancel, or no triangle at all
        vert_norm[3 * v] = normal.x;
        vert_norm[3 * v + 1] = normal.y;
        vert_norm[3 * v + 2] = normal.z;
    }
}

}  // namespace prismatek
