/*
 * Surface commands, each a one-line call through Forward to the TSurface member of the same name,
 * with its arguments in the same order, returning what Forward gives back. There is no check or
 * conversion here, so any range rules for indices, corners or coordinate sets belong to TSurface.
 * The setters and readers address one vertex by `index`, and the texture-coordinate commands add a
 * `coord_set` to choose the set of u, v and w.
 */
#include "prismatek/commands/forward.h"
#include "prismatek/commands/prismatek.h"

namespace prismatek {

using commands::Forward;

// Both flags go through as given, so what each one clears is decided by TSurface::ClearSurface.
int ClearSurface(const TSurfacePtr& surface, int clear_vertices, int clear_triangles) {
    return Forward(surface, &TSurface::ClearSurface, clear_vertices, clear_triangles);
}
int PaintSurface(const TSurfacePtr& surface, const TBrushPtr& brush) {
    return Forward(surface, &TSurface::PaintSurface, brush);
}
// The vertex takes a third texture coordinate, w, as well as u and v.
int AddVertex(const TSurfacePtr& surface, float x, float y, float z, float u, float v, float w) {
    return Forward(surface, &TSurface::AddVertex, x, y, z, u, v, w);
}
// The three vertex indices reach AddTriangle unchecked and in this order.
int AddTriangle(const TSurfacePtr& surface, int v0, int v1, int v2) {
    return Forward(surface, &TSurface::AddTriangle, v0, v1, v2);
}
int CountVertices(const TSurfacePtr& surface) { return Forward(surface, &TSurface::CountVertices); }
int CountTriangles(const TSurfacePtr& surface) { return Forward(surface, &TSurface::CountTriangles); }

// The setters below take the vertex index first and then the new values.
int VertexCoords(const TSurfacePtr& surface, int index, float x, float y, float z) {
    return Forward(surface, &TSurface::VertexCoords, index, x, y, z);
}
int VertexNormal(const TSurfacePtr& surface, int index, float nx, float ny, float nz) {
    return Forward(surface, &TSurface::VertexNormal, index, nx, ny, nz);
}
// Colour components pass through unscaled, unlike camera colours, which StoreColour divides by
// 255.
int VertexColor(const TSurfacePtr& surface, int index, float red, float green, float blue, float alpha) {
    return Forward(surface, &TSurface::VertexColor, index, red, green, blue, alpha);
}
int VertexTexCoords(const TSurfacePtr& surface, int index, float u, float v, float w, int coord_set) {
    return Forward(surface, &TSurface::VertexTexCoords, index, u, v, w, coord_set);
}

// Each reader takes only the surface and index, and returns the float that Forward gives back.
float VertexX(const TSurfacePtr& surface, int index) { return Forward(surface, &TSurface::VertexX, index); }
float VertexY(const TSurfacePtr& surface, int index) { return Forward(surface, &TSurface::VertexY, index); }
float VertexZ(const TSurfacePtr& surface, int index) { return Forward(surface, &TSurface::VertexZ, index); }
float VertexRed(const TSurfacePtr& surface, int index) { return Forward(surface, &TSurface::VertexRed, index); }
float VertexGreen(const TSurfacePtr& surface, int index) { return Forward(surface, &TSurface::VertexGreen, index); }
float VertexBlue(const TSurfacePtr& surface, int index) { return Forward(surface, &TSurface::VertexBlue, index); }
float VertexAlpha(const TSurfacePtr& surface, int index) { return Forward(surface, &TSurface::VertexAlpha, index); }
float VertexNX(const TSurfacePtr& surface, int index) { return Forward(surface, &TSurface::VertexNX, index); }
float VertexNY(const TSurfacePtr& surface, int index) { return Forward(surface, &TSurface::VertexNY, index); }
float VertexNZ(const TSurfacePtr& surface, int index) { return Forward(surface, &TSurface::VertexNZ, index); }
// U, V and W also take `coord_set`, matching the last argument of VertexTexCoords.
float VertexU(const TSurfacePtr& surface, int index, int coord_set) {
    return Forward(surface, &TSurface::VertexU, index, coord_set);
}
float VertexV(const TSurfacePtr& surface, int index, int coord_set) {
    return Forward(surface, &TSurface::VertexV, index, coord_set);
}
float VertexW(const TSurfacePtr& surface, int index, int coord_set) {
    return Forward(surface, &TSurface::VertexW, index, coord_set);
}
// `triangle` and `corner` reach TriangleVertex in that order; the int it returns comes back
// unchanged.
int TriangleVertex(const TSurfacePtr& surface, int triangle, int corner) {
    return Forward(surface, &TSurface::TriangleVertex, triangle, corner);
}

}  // namespace prismatek
