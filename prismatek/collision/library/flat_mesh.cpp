// Mesh geometry hand-over and tree building of the flat interface.

#include <algorithm>
#include <vector>

#include "prismatek/collision/library/flat.h"

namespace prismatek {

collision::MeshInfo* C_NewMeshInfo() { return new collision::MeshInfo(); }

void C_AddSurface(collision::MeshInfo* info, int no_tris, int no_verts, const std::uint16_t* tris,
                  const float* vert_coords, int surface) {
    // Indices count within the surface and are raised by the vertices already held here,
    // so a mesh may hold more vertices in all than one 16-bit index can name.
    const auto offset = static_cast<std::int32_t>(info->vertices.size());
    const int own_verts = std::max(no_verts, 0);
    for (int i = 0; i < no_tris; ++i) {
        const std::uint16_t* corners = tris + 3 * static_cast<std::ptrdiff_t>(i);
        if (std::any_of(corners, corners + 3, [&](std::uint16_t v) { return v >= own_verts; })) continue;
        collision::MeshCollider::Triangle tri;
        tri.surface = surface;
        for (int k = 0; k < 3; ++k) tri.verts[k] = offset + corners[k];
        tri.index = i;
        info->triangles.push_back(tri);
    }
    for (int i = 0; i < no_verts; ++i) {
        const float* v = vert_coords + 3 * static_cast<std::ptrdiff_t>(i);
        info->vertices.push_back({v[0], v[1], v[2]});
    }
}

void C_AddStoredSurface(collision::MeshInfo* info, int no_tris, int no_verts, const std::uint16_t* tris,
                        const float* vert_coords, int surface) {
    if (no_tris <= 0 || no_verts <= 0) return;  // nothing to add
    // A surface stores each triangle's corners reversed and each vertex with z negated.
    std::vector<std::uint16_t> corners(tris, tris + 3 * static_cast<std::ptrdiff_t>(no_tris));
    for (std::size_t i = 0; i < corners.size(); i += 3) std::swap(corners[i], corners[i + 2]);
    std::vector<float> coords(vert_coords, vert_coords + 3 * static_cast<std::ptrdiff_t>(no_verts));
    for (std::size_t i = 2; i < coords.size(); i += 3) coords[i] = -coords[i];
    C_AddSurface(info, no_tris, no_verts, corners.data(), coords.data(), surface);
}

void C_DeleteMeshInfo(collision::MeshInfo* info) { delete info; }

collision::MeshCollider* C_CreateColTree(const collision::MeshInfo* info) {
    return new collision::MeshCollider(info->vertices, info->triangles);
}

void C_DeleteColTree(collision::MeshCollider* tree) { delete tree; }

}  // namespace prismatek
