#pragma once
// TColTree: a mesh's holder of its collision tree. The holder is shared by every copy of a
// mesh, so an edit through any copy marks the one tree they all pick against. Writers of
// the geometry only set the mark; picking discards and rebuilds the tree from the mesh's
// current surfaces the next time it needs it.
//
// The tree itself belongs to the collision subsystem, which defines TreeCheck and the
// destructor (prismatek/collision/col_tree.cpp).

namespace prismatek {

namespace collision {
class MeshCollider;
}

class TMesh;

class TColTree {
public:
    TColTree() = default;
    ~TColTree();
    TColTree(const TColTree&) = delete;
    TColTree& operator=(const TColTree&) = delete;

    collision::MeshCollider* c_col_tree = nullptr;  // owned; none until first needed
    int reset_col_tree = 0;  // 1: the tree no longer matches the geometry

    // Builds the tree from `mesh` (a mesh holding this holder) unless a current one exists.
    int TreeCheck(const TMesh& mesh);
};

}  // namespace prismatek
