#pragma once
// Shared set-up for the mesh tests: the engine reset around each test and small geometry
// builders.

#include <gtest/gtest.h>

#include <array>
#include <initializer_list>
#include <vector>

#include "prismatek/meshes/mesh.h"
#include "support/engine_test.h"
#include "support/geometry.h"

namespace korvelle_test {

class MeshTest : public EngineTest {
protected:
    static int WorldSize() { return static_cast<int>(TEntity::entity_list.Count()); }
};

using Corners = std::array<int, 3>;

// A surface on `mesh` holding `points` and `triangles`, with a brush of the given colour.
inline TSurface::Ptr AddSurface(TMesh& mesh, std::initializer_list<Point> points,
                                std::initializer_list<Corners> triangles, float red = 255.0f) {
    auto surface = mesh.CreateSurface(TBrush::CreateBrush(red, 255.0f, 255.0f));
    for (const auto& p : points) surface->AddVertex(p[0], p[1], p[2]);
    for (const auto& t : triangles) surface->AddTriangle(t[0], t[1], t[2]);
    return surface;
}

// One triangle (0,0,0) (0,1,0) (1,0,0) moved by `at`.
inline TSurface::Ptr AddTriangleSurface(TMesh& mesh, Point at = {0, 0, 0}, float red = 255.0f) {
    return AddSurface(mesh,
                      {{at[0], at[1], at[2]}, {at[0], at[1] + 1, at[2]}, {at[0] + 1, at[1], at[2]}},
                      {{0, 1, 2}}, red);
}

inline Point Position(const TSurface& s, int v) { return {s.VertexX(v), s.VertexY(v), s.VertexZ(v)}; }
inline Point Normal(const TSurface& s, int v) { return {s.VertexNX(v), s.VertexNY(v), s.VertexNZ(v)}; }

inline std::vector<int> CornerList(const TSurface& s) {
    std::vector<int> out;
    for (int t = 0; t < s.CountTriangles(); ++t)
        for (int j = 0; j < 3; ++j) out.push_back(s.TriangleVertex(t, j));
    return out;
}

}  // namespace korvelle_test
