// The engine side of a mesh's collision tree: built from the mesh's surfaces when first
// needed and again after a mesh edit has marked it stale.

#include <algorithm>

#include "prismatek/collision/library/flat.h"
#include "prismatek/meshes/col_tree.h"
#include "prismatek/meshes/mesh.h"

namespace prismatek {

TColTree::~TColTree() { C_DeleteColTree(c_col_tree); }

int TColTree::TreeCheck(const TMesh& mesh) {
    if (reset_col_tree == 1) {
        C_DeleteColTree(c_col_tree);
        c_col_tree = nullptr;
        reset_col_tree = 0;
    }
    if (c_col_tree) return 0;

    collision::MeshInfo* info = C_NewMeshInfo();
    int number = 0;
    for (const auto& surface : mesh.CountedSurfaces()) {
        ++number;  // an empty surface still uses up its number
        // The counts are trusted only as far as the arrays reach.
        const int no_tris = std::min<long>(surface->no_tris, static_cast<long>(surface->tris.size() / 3));
        const int no_verts = std::min<long>(surface->no_verts, static_cast<long>(surface->vert_coords.size() / 3));
        C_AddStoredSurface(info, no_tris, no_verts, surface->tris.data(), surface->vert_coords.data(), number);
    }
    c_col_tree = C_CreateColTree(info);
    C_DeleteMeshInfo(info);
    return 0;
}

}  // namespace prismatek
