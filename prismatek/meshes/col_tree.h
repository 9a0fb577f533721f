#pragma once
// TColTree: a mesh's holder of its collision tree. The holder is shared by every copy of a
// mesh, so an edit through any copy marks the one tree they all pick against. Writers of
// the geometry only set the mark; picking discards and rebuilds the tree from the mesh's
// current surfaces the next time it needs it.

namespace prismatek {

class TColTree {
public:
    int reset_col_tree = 0;  // 1: the tree no longer matches the geometry
};

}  // namespace prismatek
