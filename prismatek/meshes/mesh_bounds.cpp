/*
 * Finds a mesh's axis-aligned bounds across every surface's vertices, recomputing only while
 * reset_bounds is 1 and clearing it, so repeated queries reuse the stored values. The width,
 * height and depth accessors call GetBounds first, and a non-negative cull_radius is then set from
 * the largest extent.
 */
#include <cmath>

#include "prismatek/meshes/mesh.h"

namespace prismatek {

void TMesh::GetBounds() {
    if (reset_bounds != 1) return;
    reset_bounds = 0;

    // Seeds that any vertex replaces; a mesh without vertices keeps them.
    constexpr float kSeed = 1000000000.0f;
    min_x = min_y = min_z = kSeed;
    max_x = max_y = max_z = -kSeed;
    auto widen = [](float value, float& low, float& high) {
        if (value < low) low = value;
        if (value > high) high = value;
    };
    for (const auto& surface : *surf_list) {
        const auto& coords = surface->vert_coords;
        // Walks only whole xyz triples within no_verts; a negative count reads as none.
        const std::size_t count = std::min<std::size_t>(static_cast<std::size_t>(std::max(surface->no_verts, 0)),
                                                        coords.size() / 3);
        for (std::size_t v = 0; v < count; ++v) {
            widen(coords[3 * v], min_x, max_x);
            widen(coords[3 * v + 1], min_y, max_y);
            // Z enters the bounds negated, so depth spans the flipped stored z.
            widen(-coords[3 * v + 2], min_z, max_z);
        }
    }

    // A radius the user chose (stored negated) stays.
    if (cull_radius < 0.0f) return;
    const float width = max_x - min_x, height = max_y - min_y, depth = max_z - min_z;
    float largest;
    if (width >= height && width >= depth) {
        largest = width;
    } else if (height >= width && height >= depth) {
        largest = height;
    } else {
        largest = depth;
    }
    // Half the diagonal of the cube on the largest extent.
    const double r = largest / 2.0f;
    // An extent of 2 gives r = 1 and a radius of sqrt(3), about 1.73.
    cull_radius = static_cast<float>(std::sqrt(r * r + r * r + r * r));
}

float TMesh::MeshWidth() {
    GetBounds();
    return max_x - min_x;
}

float TMesh::MeshHeight() {
    GetBounds();
    return max_y - min_y;
}

float TMesh::MeshDepth() {
    GetBounds();
    return max_z - min_z;
}

}  // namespace prismatek
