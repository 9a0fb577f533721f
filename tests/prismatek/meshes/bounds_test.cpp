/*
 * Checks TMesh::GetBounds and the extents built on it. Min and max start from seeds of 1e9 and
 * -1e9 and widen over every vertex of every surface, and cull_radius comes out as sqrt(3) times
 * the largest half extent. reset_bounds marks the box stale, and the extent queries recompute only
 * while it is set; a radius chosen with MeshCullRadius is stored negated and kept.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "mesh_fixture.h"

namespace korvelle_test {
namespace {

using MeshBounds = MeshTest;

TEST_F(MeshBounds, BoxAndRadiusFollowTheVertices) {
    // The 4 by 2 by 1 box has a largest half extent of 2, so its radius is 2 × 1.7320508 =
    // 3.4641016; the 1 by 6 by 1 box gives 3 × 1.7320508 = 5.1961524, and meshes without vertices
    // keep the seeds, 1e9 × 1.7320508.
    const struct Case {
        const char* what;
        std::function<void(TMesh&)> build;
        Point min, max;
        float radius;
    } cases[] = {
        {"no surface", [](TMesh&) {}, {1e9f, 1e9f, 1e9f}, {-1e9f, -1e9f, -1e9f}, 1732050807.6f},
        {"empty surface", [](TMesh& m) { m.CreateSurface(); }, {1e9f, 1e9f, 1e9f}, {-1e9f, -1e9f, -1e9f},
         1732050807.6f},
        {"one vertex", [](TMesh& m) { m.CreateSurface()->AddVertex(1, 2, 3); }, {1, 2, 3}, {1, 2, 3}, 0.0f},
        {"box 4 by 2 by 1 over two surfaces",
         [](TMesh& m) {
             m.CreateSurface()->AddVertex(-2, 0, 0);
             m.CreateSurface()->AddVertex(2, 2, 1);
         },
         {-2, 0, 0}, {2, 2, 1}, 3.4641016f},
        {"height decides", [](TMesh& m) { AddSurface(m, {{0, 0, 0}, {1, 6, -1}}, {}); }, {0, 0, -1}, {1, 6, 0},
         5.1961524f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        auto mesh = TMesh::CreateMesh(nullptr);
        c.build(*mesh);
        mesh->GetBounds();
        EXPECT_TRUE(PointNear({mesh->min_x, mesh->min_y, mesh->min_z}, c.min, 0.0f));
        EXPECT_TRUE(PointNear({mesh->max_x, mesh->max_y, mesh->max_z}, c.max, 0.0f));
        EXPECT_FLOAT_EQ(mesh->cull_radius, c.radius);
        // GetBounds clears the mark once it has recomputed.
        EXPECT_EQ(mesh->reset_bounds, 0);
    }
}

TEST_F(MeshBounds, ExtentsOfAnEmptyMeshAreTheSeedsApart) {
    auto mesh = TMesh::CreateMesh(nullptr);
    // Width is the seeds apart, -1e9 - 1e9 = -2e9, and the centre is (1e9 + -1e9)/2 = 0.
    EXPECT_FLOAT_EQ(mesh->MeshWidth(), -2e9f);
    EXPECT_FLOAT_EQ(mesh->MeshHeight(), -2e9f);
    EXPECT_FLOAT_EQ(mesh->MeshDepth(), -2e9f);
    float x, y, z;
    ASSERT_TRUE(mesh->BoundsCentre(x, y, z));
    EXPECT_TRUE(PointNear({x, y, z}, {0, 0, 0}, 0.0f));
}

TEST_F(MeshBounds, TheCubeHasTheUnitHalfDiagonal) {
    auto cube = TMesh::CreateCube(nullptr);
    EXPECT_FLOAT_EQ(cube->MeshWidth(), 2.0f);
    EXPECT_FLOAT_EQ(cube->MeshHeight(), 2.0f);
    EXPECT_FLOAT_EQ(cube->MeshDepth(), 2.0f);
    EXPECT_FLOAT_EQ(cube->cull_radius, 1.7320508f);
}

TEST_F(MeshBounds, AChosenRadiusStaysAndAChosenZeroDoesNot) {
    auto mesh = TMesh::CreateMesh(nullptr);
    AddSurface(*mesh, {{0, 0, 0}, {2, 2, 2}}, {});
    mesh->MeshCullRadius(5);
    mesh->GetBounds();
    // The chosen 5 is stored as -5 and survives GetBounds, while the box still updates.
    EXPECT_EQ(mesh->cull_radius, -5.0f);
    EXPECT_EQ(mesh->max_x, 2.0f);

    mesh->MeshCullRadius(0);  // stores -0, which is no choice
    // Marking forces a recompute, and the radius falls back to half extent 1 × 1.7320508.
    mesh->reset_bounds = 1;
    mesh->GetBounds();
    EXPECT_FLOAT_EQ(mesh->cull_radius, 1.7320508f);
}

TEST_F(MeshBounds, RecomputedOnlyWhenMarked) {
    auto mesh = TMesh::CreateMesh(nullptr);
    auto surface = mesh->CreateSurface();
    surface->AddVertex(0, 0, 0);
    surface->AddVertex(1, 1, 1);
    EXPECT_FLOAT_EQ(mesh->MeshWidth(), 1.0f) << "CreateSurface marked the mesh";

    surface->VertexCoords(1, 5, 5, 5);  // through the surface: not marked
    EXPECT_FLOAT_EQ(mesh->MeshWidth(), 1.0f);
    // PositionMesh marks the mesh, so the next width sees the vertex moved to 5.
    mesh->PositionMesh(0, 0, 0);
    EXPECT_FLOAT_EQ(mesh->MeshWidth(), 5.0f);
}

}  // namespace
}  // namespace korvelle_test
