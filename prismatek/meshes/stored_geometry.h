#pragma once
// Direct work on a surface's stored arrays (z negated, corners reversed), for the edits
// that change every vertex at once.

#include "prismatek/core/matrix.h"
#include "prismatek/surfaces/surface.h"

namespace prismatek {

// The vertex and triangle counts that the arrays really hold, so a count set by hand can
// never send a whole-surface pass past the end of an array.
struct StoredGeometry {
    int vertices;   // whole positions and normals
    int triangles;  // whole corner triples
    explicit StoredGeometry(const TSurface& surface);
};

// Every stored position through the whole matrix and every stored normal through its
// rotation part (rows 0 to 2), as row vectors; normals are not renormalised.
void TransformStored(TSurface& surface, const TMatrix& matrix);

}  // namespace prismatek
