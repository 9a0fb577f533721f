/*
 * Checks the inspector's three overlay pieces, all kept as TDebug class-level members: a
 * bounding-sphere entity, a copy mesh and that copy's one surface. DebugEntity makes them on its
 * first call as parentless world entities, and makes them again once the world has freed them.
 * UpdateBoundingSphere places and sizes the sphere, UpdateSurface refills the surface copy in
 * world coordinates, and UpdateMarker writes the "X" and "O" letters into a TDebugLayout. The
 * tests call each of these steps on its own, so its result can be checked without any key
 * handling.
 */
#include <gtest/gtest.h>

#include "debug_fixture.h"
#include "prismatek/core/camera.h"
#include "prismatek/core/global.h"
#include "prismatek/core/pivot.h"
#include "prismatek/meshes/mesh.h"

namespace korvelle_test {
namespace {

class Overlays : public DebugTest {
protected:
    // A camera at the origin looking along +z over an 800 x 800 view: a point (x, y, 10)
    // lands at (400 + 40x, 400 - 40y).
    std::shared_ptr<TCamera> SquareCamera() {
        auto camera = Camera();
        // A square view: at depth 10 one world unit covers 40 pixels on both axes.
        camera->CameraViewport(0, 0, 800, 800);
        camera->Update();
        return camera;
    }
    // Runs only the marker step, into a layout of its own.
    static TDebugLayout Marks(const std::shared_ptr<TEntity>& entity, const std::shared_ptr<TCamera>& camera) {
        TDebugLayout layout;
        TDebug::UpdateMarker(entity, camera, layout);
        return layout;
    }
};

// A mesh holding one surface of the given corners, bounds computed.
std::shared_ptr<TMesh> MeshOfBox(Point low, Point high) {
    auto mesh = TMesh::CreateMesh(nullptr);
    auto surface = mesh->CreateSurface();
    surface->AddVertex(low.x, low.y, low.z);
    surface->AddVertex(high.x, high.y, high.z);
    // The triangle uses both corner vertices, so GetBounds spans exactly low..high even though the
    // triangle has no area.
    surface->AddTriangle(0, 1, 0);
    mesh->GetBounds();
    return mesh;
}

TEST_F(Overlays, AreMadeOnTheFirstInspectionAndHiddenForAnEntityWithoutBox) {
    auto camera = Camera();
    TDebugLayout ignored;
    // The camera is inspected through itself. Having no box, it gets both overlays made and hidden
    // at once.
    TDebug::DebugEntity(camera, camera, keys, ignored);
    const auto& sphere = TDebug::bounding_sphere;
    const auto& copy = TDebug::debug_mesh;
    ASSERT_TRUE(sphere && copy && TDebug::debug_surf);
    EXPECT_EQ(sphere->brush->red, 1.0f);
    EXPECT_EQ(sphere->brush->green, 0.0f);
    EXPECT_EQ(sphere->brush->alpha, 0.25f);
    EXPECT_EQ(sphere->order, 0);
    EXPECT_EQ(copy->brush->red, 1.0f);
    EXPECT_EQ(copy->brush->blue, 0.0f);
    EXPECT_EQ(copy->brush->alpha, 0.5f);
    EXPECT_EQ(copy->order, -99);
    EXPECT_EQ(copy->GetSurface(1), TDebug::debug_surf);
    EXPECT_EQ(sphere->Hidden(), 1);
    EXPECT_EQ(copy->Hidden(), 1);
    EXPECT_EQ(sphere->parent, nullptr);
    EXPECT_EQ(copy->parent, nullptr);
}

TEST_F(Overlays, SphereSitsOnTheBoundsCentreWithTheRadiusAtTheLargestWorldScale) {
    const struct {
        const char* what;
        float sx, sy, sz;
        float hand_radius;  // 0: the one the bounds give
        float radius;
    } cases[] = {
        {"unscaled", 1, 1, 1, 0, 1.7320508f},
        {"scaled", 2, 3, 1, 0, 5.1961522f},
        {"mirrored: the size of the scale counts", -2, 1, 1, 0, 3.4641016f},
        {"all mirrored", -1, -1, -3, 0, 5.1961522f},
        {"a radius set by hand", 1, 2, 1, 5, 10.0f},
    };
    // The cube's bounds give radius sqrt 3 = 1.7320508, and the sphere takes that times the
    // largest absolute world scale. Scale (2, 3, 1) multiplies by 3 to give 5.196, (-2, 1, 1) by 2
    // to give 3.464, and (-1, -1, -3) by 3 to give 5.196. A hand-set radius of 5 scaled by (1, 2,
    // 1) gives 10.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        auto cube = TMesh::CreateCube(nullptr);
        cube->PositionEntity(0, 0, 10, 0);
        cube->ScaleEntity(c.sx, c.sy, c.sz, 0);
        if (c.hand_radius != 0) cube->MeshCullRadius(c.hand_radius);
        // Bounds are computed after MeshCullRadius, and the last case shows the hand radius still
        // in force.
        cube->GetBounds();
        TDebug::UpdateBoundingSphere(cube);
        const auto& sphere = TDebug::bounding_sphere;
        EXPECT_EQ(sphere->Hidden(), 0);
        EXPECT_NEAR(sphere->EntityX(1), 0.0f, 1e-5f);
        EXPECT_NEAR(sphere->EntityZ(1), 10.0f, 1e-5f);
        // The sphere is scaled evenly, all three axes equal to the radius.
        for (float scale : {sphere->EntityScaleX(0), sphere->EntityScaleY(0), sphere->EntityScaleZ(0)})
            EXPECT_NEAR(scale, c.radius, 1e-5f);
        cube->FreeEntity();
    }
}

TEST_F(Overlays, SphereAndXStandOnTheBoxCentreAndOOnThePosition) {
    auto camera = SquareCamera();
    auto mesh = MeshOfBox({0, 0, 0}, {2, 4, 6});
    // The box centre (1, 2, 3) plus the position (-5, -5, 7) gives (-4, -3, 10).
    mesh->PositionEntity(-5, -5, 7, 0);  // the box centre lands at (-4, -3, 10)
    TDebug::UpdateBoundingSphere(mesh);
    EXPECT_NEAR(TDebug::bounding_sphere->EntityX(1), -4.0f, 1e-5f);
    EXPECT_NEAR(TDebug::bounding_sphere->EntityY(1), -3.0f, 1e-5f);
    EXPECT_NEAR(TDebug::bounding_sphere->EntityZ(1), 10.0f, 1e-5f);

    const TDebugLayout marks = Marks(mesh, camera);
    ASSERT_EQ(marks.Lines().size(), 2u);
    // (-4, -3, 10) lands at (400 - 160, 400 + 120) = (240, 520).
    EXPECT_EQ(marks.Lines()[0], (TDebugLine{240, 520, "X"}));
    EXPECT_EQ(marks.Lines()[1].text, "O");  // (-5, -5, 7) seen from the origin
    // 400 + 400 x (-5 / 7) is about 114.3, while the integer expression gives 115, hence the
    // tolerance of 1. y is not checked.
    EXPECT_NEAR(marks.Lines()[1].x, 400 - 400 * 5 / 7, 1);

    // A mesh whose bounds were never computed: an empty box on its own origin.
    auto fresh = TMesh::CreateMesh(nullptr);
    fresh->PositionEntity(0, 0, 10, 0);
    // With no computed bounds, the box is empty at the local origin, so X and O share the
    // projection of (0, 0, 10).
    EXPECT_EQ(Marks(fresh, camera).Lines(), (std::vector<TDebugLine>{{400, 400, "X"}, {400, 400, "O"}}));
    TDebug::UpdateBoundingSphere(fresh);
    // An empty box gives the sphere a scale of zero.
    EXPECT_EQ(TDebug::bounding_sphere->EntityScaleX(0), 0.0f);
}

TEST_F(Overlays, LettersAreTruncatedAndLeftOutWhereThereIsNoScreenPoint) {
    auto camera = SquareCamera();
    auto pivot = TPivot::CreatePivot(nullptr);
    pivot->PositionEntity(-10.0125f, 9.9925f, 10, 0);  // projects to (-0.5, 0.3)
    // Screen coordinates are cut toward zero, so -0.5 and 0.3 both become 0. A pivot has no box,
    // so only "O" is written.
    EXPECT_EQ(Marks(pivot, camera).Lines(), (std::vector<TDebugLine>{{0, 0, "O"}}));  // no box, no "X"
    pivot->PositionEntity(9.9925f, 0, 10, 0);  // x 799.7
    // 799.7 is cut to 799, not rounded to 800.
    EXPECT_EQ(Marks(pivot, camera).Lines(), (std::vector<TDebugLine>{{799, 400, "O"}}));

    // Behind the camera a perspective projection would show the point's reflection.
    pivot->PositionEntity(1, 1, -10, 0);
    EXPECT_TRUE(Marks(pivot, camera).Lines().empty());
    pivot->PositionEntity(1, 1, 0, 0);  // in the camera's own plane
    // Points at or behind the camera plane, here z 0 or less, get no letter.
    EXPECT_TRUE(Marks(pivot, camera).Lines().empty());
    auto behind = MeshOfBox({-1, -1, 18}, {1, 1, 22});  // box ahead, position behind
    behind->PositionEntity(0, 0, -10, 0);
    // The box centre sits at 20 - 10 = 10, straight ahead, so its "X" is written, while the
    // position behind gets no "O".
    EXPECT_EQ(Marks(behind, camera).Lines(), (std::vector<TDebugLine>{{400, 400, "X"}}));

    // Without a camera nothing is projected.
    EXPECT_TRUE(Marks(pivot, nullptr).Lines().empty());
}

TEST_F(Overlays, SurfaceCopyHoldsTheSurfaceInWorldPlaceOneVertexPerCorner) {
    auto mesh = TMesh::CreateMesh(nullptr);
    mesh->PositionEntity(5, 0, 0, 0);
    auto quad = mesh->CreateSurface();
    quad->AddVertex(0, 0, 0);
    quad->AddVertex(0, 1, 0);
    quad->AddVertex(1, 1, 0);
    quad->AddVertex(1, 0, 0);
    quad->AddTriangle(0, 1, 2);
    quad->AddTriangle(0, 2, 3);
    // Vertex 1's colour is changed to show that the copy does not take it.
    quad->VertexColor(1, 10, 20, 30, 0.5f);

    TDebug::UpdateSurface(mesh, quad);
    const auto& copy = *TDebug::debug_surf;
    // Each triangle gets three vertices of its own, so 2 triangles give 6 vertices and the shared
    // corners 0 and 2 appear twice.
    ASSERT_EQ(copy.CountVertices(), 6);
    ASSERT_EQ(copy.CountTriangles(), 2);
    const int sources[] = {0, 1, 2, 0, 2, 3};
    for (int v = 0; v < 6; ++v) {
        // Positions are in world space: the mesh's x of 5 is added to every vertex.
        EXPECT_EQ(copy.VertexX(v), quad->VertexX(sources[v]) + 5) << v;
        EXPECT_EQ(copy.VertexY(v), quad->VertexY(sources[v])) << v;
        EXPECT_EQ(copy.VertexRed(v), 255.0f) << v;  // positions only
        // Triangle t uses copy vertices 3t, 3t + 1 and 3t + 2, in that order.
        EXPECT_EQ(copy.TriangleVertex(v / 3, v % 3), v);
    }
    // The copy mesh stays at the world origin, because its vertices already carry the world
    // placement.
    EXPECT_EQ(TDebug::debug_mesh->EntityX(1), 0.0f);
    EXPECT_EQ(TDebug::debug_mesh->Hidden(), 0);

    // Another surface replaces the copy; none hides and empties it.
    auto triangle = mesh->CreateSurface();
    for (int v = 0; v < 3; ++v) triangle->AddVertex(static_cast<float>(v), 2, 0);
    triangle->AddTriangle(0, 1, 2);
    TDebug::UpdateSurface(mesh, triangle);
    // copy still refers to the same surface object, which now holds the triangle's three vertices.
    EXPECT_EQ(copy.CountVertices(), 3);
    EXPECT_EQ(copy.VertexY(0), 2.0f);
    TDebug::UpdateSurface(mesh, nullptr);
    EXPECT_EQ(copy.CountVertices(), 0);
    EXPECT_EQ(copy.CountTriangles(), 0);
    EXPECT_EQ(TDebug::debug_mesh->Hidden(), 1);
}

TEST_F(Overlays, SurfaceCopyStopsWhereVertexNumbersRunOut) {
    auto mesh = TMesh::CreateMesh(nullptr);
    auto surface = mesh->CreateSurface();
    for (int v = 0; v < 3; ++v) surface->AddVertex(static_cast<float>(v), 0, 0);
    for (int t = 0; t < 21846 + 10; ++t) surface->AddTriangle(0, 1, 2);
    TDebug::UpdateSurface(mesh, surface);
    const auto& copy = *TDebug::debug_surf;
    // 21856 triangles would need 65568 copied vertices. The copy keeps 21845 triangles, or 65535
    // vertices numbered 0..65534. The next triangle would need 65535..65537, so it and the 10
    // after it are dropped.
    ASSERT_EQ(copy.CountTriangles(), 21845);
    EXPECT_EQ(copy.CountVertices(), 65535);
    EXPECT_EQ(copy.TriangleVertex(21844, 0), 65532);
    EXPECT_EQ(copy.TriangleVertex(21844, 2), 65534);
}

TEST_F(Overlays, HiddenOverlaysStillLeaveTheLetters) {
    auto camera = SquareCamera();
    auto cube = TMesh::CreateCube(nullptr);
    cube->PositionEntity(0, 0, 10, 0);
    cube->GetBounds();
    // Keypad 0 turns show_ents off. The overlays are then hidden and the copy is emptied, but the
    // letters are still laid out.
    keys.TapKey(platform::key::Keypad0);
    TDebugLayout layout;
    TDebug::DebugEntity(cube, camera, keys, layout);
    EXPECT_EQ(TDebug::show_ents, 0);
    EXPECT_EQ(TDebug::bounding_sphere->Hidden(), 1);
    EXPECT_EQ(TDebug::debug_mesh->Hidden(), 1);
    EXPECT_EQ(TDebug::debug_surf->CountVertices(), 0);
    EXPECT_EQ(TextAt(layout, 400, 400), "X");
    EXPECT_EQ(layout.Lines()[1], (TDebugLine{400, 400, "O"}));  // drawn after, over the "X"
}

TEST_F(Overlays, AreMadeAnewOnceTheWorldHasFreedThem) {
    auto cube = TMesh::CreateCube(nullptr);
    cube->PositionEntity(0, 0, 10, 0);
    TDebugLayout ignored;
    TDebug::DebugEntity(cube, nullptr, keys, ignored);
    const auto old_sphere = TDebug::bounding_sphere;
    const auto old_copy = TDebug::debug_mesh;

    // The clear frees the overlays along with the cube, so the next call has to build new ones.
    TGlobal::ClearWorld(1, 1, 1);
    ASSERT_TRUE(TEntity::entity_list.Empty());
    cube = TMesh::CreateCube(nullptr);
    cube->GetBounds();
    TDebug::DebugEntity(cube, nullptr, keys, ignored);
    EXPECT_NE(TDebug::bounding_sphere, old_sphere);
    EXPECT_NE(TDebug::debug_mesh, old_copy);
    // The new overlays are linked again, and the world list holds the cube and both overlays,
    // three in all.
    EXPECT_TRUE(TDebug::bounding_sphere->link.has_value());
    EXPECT_TRUE(TDebug::debug_mesh->link.has_value());
    // The copy holds the new cube's 12 triangles, and the sphere shows because the bounds were
    // computed.
    EXPECT_EQ(TDebug::debug_surf->CountTriangles(), 12);
    EXPECT_EQ(TDebug::bounding_sphere->Hidden(), 0);
    EXPECT_EQ(TEntity::entity_list.Count(), 3u);

    // Freeing one of them alone works the same way.
    TDebug::debug_mesh->FreeEntity();
    TDebug::DebugEntity(cube, nullptr, keys, ignored);
    EXPECT_TRUE(TDebug::debug_mesh->link.has_value());
    EXPECT_EQ(TEntity::entity_list.Count(), 3u);
}

}  // namespace
}  // namespace korvelle_test
