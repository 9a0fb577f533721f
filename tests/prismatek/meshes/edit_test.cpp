/*
 * Checks the mesh edits that rewrite vertices in place: merging with AddMesh and CopyMesh,
 * flipping, painting, smoothing normals, and moving, turning, scaling, fitting and transforming.
 * Each edit is judged by the geometry it leaves and by which stale marks it sets: the mesh's
 * reset_bounds, its collision tree's reset_col_tree and a surface's reset_vbo. Tests zero these
 * first, so a set value proves the edit wrote it. Looping tests call TGlobal::ClearWorld between
 * cases so that each case builds its mesh in a cleared world.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "mesh_fixture.h"
#include "prismatek/core/global.h"
#include "prismatek/surfaces/texture.h"

namespace korvelle_test {
namespace {

using MeshEdits = MeshTest;

// ---- AddMesh and CopyMesh --------------------------------------------------------------------

TEST_F(MeshEdits, AddMeshMergesSurfacesByBrush) {
    auto source = TMesh::CreateMesh(nullptr);
    AddTriangleSurface(*source, {0, 0, 0}, 255);                        // red
    source->CreateSurface(TBrush::CreateBrush(9, 9, 9));                // empty: passed over
    AddTriangleSurface(*source, {5, 0, 0}, 0);                          // other
    AddTriangleSurface(*source, {0, 5, 0}, 255);                        // red again
    AddSurface(*source, {{7, 7, 7}}, {}, 255)->VertexColor(0, 255, 0, 0, 0.5f);  // red, no triangles

    auto target = TMesh::CreateMesh(nullptr);
    // Cleared first, so the check below proves that AddMesh marks the bounds.
    target->reset_bounds = 0;
    EXPECT_EQ(source->AddMesh(target), 0);

    // Surfaces merge by equal brush: the three red sources (3 + 3 + 1 vertices) become one surface
    // of 7 with corners 0 to 5, the other colour gets its own surface, and the empty surface adds
    // nothing.
    ASSERT_EQ(target->CountSurfaces(), 2);
    auto red = target->GetSurface(1), other = target->GetSurface(2);
    EXPECT_EQ(red->CountVertices(), 7);
    EXPECT_EQ(CornerList(*red), (std::vector<int>{0, 1, 2, 3, 4, 5}));
    EXPECT_TRUE(PointNear(Position(*red, 3), {0, 5, 0}, 0.0f));
    EXPECT_TRUE(PointNear(Position(*red, 6), {7, 7, 7}, 0.0f));
    // Vertex colours travel too, so the lone red vertex keeps red 255, green 0 and alpha 0.5.
    EXPECT_FLOAT_EQ(red->VertexRed(6), 255.0f);
    EXPECT_FLOAT_EQ(red->VertexGreen(6), 0.0f);
    EXPECT_FLOAT_EQ(red->VertexAlpha(6), 0.5f);
    EXPECT_EQ(other->CountVertices(), 3);
    EXPECT_EQ(TBrush::CompareBrushes(other->brush, source->GetSurface(3)->brush), 1);
    // The merged surface has an equal brush of its own, not the source's object.
    EXPECT_NE(other->brush, source->GetSurface(3)->brush);
    EXPECT_EQ(red->reset_vbo, -1);
    EXPECT_EQ(target->reset_bounds, 1);
    EXPECT_EQ(target->col_tree->reset_col_tree, 1);
    EXPECT_EQ(source->CountVertices(), 10) << "the source is only read";

    // A second add appends to the surfaces already there.
    source->AddMesh(target);
    EXPECT_EQ(target->CountSurfaces(), 2);
    // The second add appends 7 more vertices to the red surface, 14 in all, and its triangle
    // indices shift by the 7 already there, so triangle 2 starts at 7.
    EXPECT_EQ(target->GetSurface(1)->CountVertices(), 14);
    EXPECT_EQ(target->GetSurface(1)->TriangleVertex(2, 0), 7);
}

TEST_F(MeshEdits, AddMeshCarriesNormalsAndBothCoordinateSets) {
    auto source = TMesh::CreateMesh(nullptr);
    auto s = AddTriangleSurface(*source);
    s->VertexNormal(1, 0, 0, -1);
    s->VertexTexCoords(1, 0.25f, 0.5f, 0, 0);
    s->VertexTexCoords(1, 0.75f, 0.125f, 0, 1);
    // The copy must keep the normal and both texture coordinate sets, the last argument choosing
    // set 0 or 1.
    auto copy = source->CopyMesh(nullptr);
    auto t = copy->GetSurface(1);
    EXPECT_TRUE(PointNear(Normal(*t, 1), {0, 0, -1}, 0.0f));
    EXPECT_EQ(t->VertexU(1, 0), 0.25f);
    EXPECT_EQ(t->VertexV(1, 0), 0.5f);
    EXPECT_EQ(t->VertexU(1, 1), 0.75f);
    EXPECT_EQ(t->VertexV(1, 1), 0.125f);
}

TEST_F(MeshEdits, AddMeshIntoItselfDoublesEachSurface) {
    auto mesh = TMesh::CreateMesh(nullptr);
    AddTriangleSurface(*mesh, {0, 0, 0}, 255);
    AddTriangleSurface(*mesh, {0, 0, 0}, 0);
    // Adding a mesh to itself appends each surface's three vertices once more, giving 6 vertices
    // and corners 0 to 5.
    mesh->AddMesh(mesh);
    ASSERT_EQ(mesh->CountSurfaces(), 2);
    for (int i = 1; i <= 2; ++i) {
        EXPECT_EQ(mesh->GetSurface(i)->CountVertices(), 6);
        EXPECT_EQ(CornerList(*mesh->GetSurface(i)), (std::vector<int>{0, 1, 2, 3, 4, 5}));
    }
}

// Triangle corners are 16-bit: a merge that would take a surface past 65536 vertices goes
// into a new surface instead of wrapping the new corners onto old vertices.
TEST_F(MeshEdits, AddMeshNeverMergesPastSixteenBitCorners) {
    // 65000 + 536 = 65536 still fits, while one more vertex, 65537, forces a second surface.
    const struct {
        int target_vertices, source_vertices;
        int want_surfaces;
    } cases[] = {
        {65000, 536, 1},
        {65000, 537, 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.source_vertices);
        TGlobal::ClearWorld(1, 0, 0);
        auto target = TMesh::CreateMesh(nullptr);
        auto big = target->CreateSurface();
        for (int v = 0; v < c.target_vertices; ++v) big->AddVertex(0, 0, 0);
        auto source = TMesh::CreateMesh(nullptr);
        auto small = source->CreateSurface();
        for (int v = 0; v < c.source_vertices; ++v) small->AddVertex(1, 1, 1);
        // The triangle's last corner is the source's last vertex, so after the merge it must name
        // the receiving surface's last vertex.
        small->AddTriangle(0, 1, c.source_vertices - 1);

        source->AddMesh(target);
        ASSERT_EQ(target->CountSurfaces(), c.want_surfaces);
        auto receiving = target->GetSurface(c.want_surfaces);
        const int last = receiving->CountTriangles() - 1;
        EXPECT_EQ(receiving->TriangleVertex(last, 2), receiving->CountVertices() - 1);
        EXPECT_LE(receiving->CountVertices(), TMesh::kMaxSurfaceVertices);
    }
}

TEST_F(MeshEdits, AddMeshWithoutTargetDoesNothing) {
    auto mesh = TMesh::CreateMesh(nullptr);
    AddTriangleSurface(*mesh);
    EXPECT_EQ(mesh->AddMesh(nullptr), 0);
}

TEST_F(MeshEdits, CopyMeshOwnsItsGeometry) {
    auto source = TMesh::CreateMesh(nullptr);
    source->PositionEntity(4, 0, 0, 0);
    AddTriangleSurface(*source);
    source->CreateSurface();
    AddTriangleSurface(*source, {2, 0, 0});

    // The copy hangs under the source but starts at the origin, and the empty surface is dropped
    // while the two triangle surfaces end up as one of 6 vertices.
    auto copy = source->CopyMesh(source);
    EXPECT_EQ(copy->GetParent(), source);
    EXPECT_EQ(copy->px, 0.0f);
    ASSERT_EQ(copy->CountSurfaces(), 1);
    EXPECT_EQ(copy->CountVertices(), 6);
    // Writing to the copy leaves the source vertex at 0, so the geometry is not shared.
    copy->GetSurface(1)->VertexCoords(0, 9, 9, 9);
    EXPECT_EQ(source->GetSurface(1)->VertexX(0), 0.0f);
}

// ---- Flip, paint, normals -----------------------------------------------------------------------

TEST_F(MeshEdits, FlipMeshReversesWindingAndNormals) {
    auto mesh = TMesh::CreateCube(nullptr);
    auto s = mesh->GetSurface(1);
    const auto corners = CornerList(*s);
    // Kept to show that a second flip restores the normals exactly.
    const auto normals = s->vert_norm;
    mesh->reset_bounds = 0;
    s->reset_vbo = 0;

    mesh->FlipMesh();
    // Flipping reverses each triangle's corner order, so the first corner becomes the old third.
    EXPECT_EQ(s->TriangleVertex(0, 0), corners[2]);
    EXPECT_EQ(s->TriangleVertex(0, 1), corners[1]);
    EXPECT_EQ(s->TriangleVertex(0, 2), corners[0]);
    EXPECT_TRUE(PointNear(Normal(*s, 0), {0, 0, 1}, 0.0f));
    // The test pins reset_vbo at 20 with the collision tree marked, while the bounds stay
    // unmarked.
    EXPECT_EQ(s->reset_vbo, 20);
    EXPECT_EQ(mesh->reset_bounds, 0);
    EXPECT_EQ(mesh->col_tree->reset_col_tree, 1);

    // Flipping twice restores both corners and normals, so the edit is its own inverse.
    mesh->FlipMesh();
    EXPECT_EQ(CornerList(*s), corners);
    EXPECT_EQ(s->vert_norm, normals);
}

TEST_F(MeshEdits, PaintMeshCopiesTheMaterialButNotTheFrame) {
    auto mesh = TMesh::CreateMesh(nullptr);
    auto s = AddTriangleSurface(*mesh);
    s->brush->tex_frame = 3;
    s->reset_vbo = 0;
    auto paint = TBrush::CreateBrush(10, 20, 30);
    auto texture = platform::New<TTexture>();
    paint->tex[0] = texture;
    paint->no_texs = 1;
    paint->tex_frame = 7;

    mesh->PaintMesh(paint);
    // The texture object is shared but the brush is a copy: tex_frame stays 3, and a later change
    // to paint does not reach it.
    EXPECT_EQ(s->brush->tex[0], texture);
    EXPECT_EQ(s->brush->tex_frame, 3);
    EXPECT_NE(s->brush, paint);
    paint->red = 1.0f;
    EXPECT_NE(s->brush->red, 1.0f);
    // Painting sets no reset_vbo, and a null brush returns 0.
    EXPECT_EQ(s->reset_vbo, 0);
    EXPECT_EQ(mesh->PaintMesh(nullptr), 0);
}

TEST_F(MeshEdits, UpdateNormalsSmoothsEachSurfaceByItself) {
    auto mesh = TMesh::CreateMesh(nullptr);
    // Two triangles facing +z and +y that meet along the edge from the origin to (1, 0, 0).
    auto bent = AddSurface(*mesh, {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {0, 0, 0}, {0, 0, 1}, {1, 0, 0}},
                           {{0, 1, 2}, {3, 4, 5}});
    // A second surface holds the +z triangle alone, to show that smoothing stays within each
    // surface.
    auto alone = AddSurface(*mesh, {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}}, {{0, 1, 2}});
    mesh->reset_bounds = 0;
    bent->reset_vbo = 0;

    mesh->UpdateNormals();
    const float half = 0.70710677f;
    // Vertices 0 and 3 share the origin, so both get the average of +z and +y, (0, 1, 1)/√2 = (0,
    // 0.7071, 0.7071); vertex 2 lies only in the +z triangle.
    EXPECT_TRUE(PointNear(Normal(*bent, 0), {0, half, half}, 1e-6f));
    EXPECT_EQ(Normal(*bent, 0), Normal(*bent, 3)) << "one position, one normal";
    EXPECT_TRUE(PointNear(Normal(*bent, 2), {0, 0, 1}, 1e-6f));
    EXPECT_TRUE(PointNear(Normal(*alone, 0), {0, 0, 1}, 1e-6f)) << "no sharing across surfaces";
    // Smoothing leaves reset_vbo at 4 and the bounds unmarked.
    EXPECT_EQ(bent->reset_vbo, 4);
    EXPECT_EQ(mesh->reset_bounds, 0);
}

// ---- Moving, turning and fitting -----------------------------------------------------------------

TEST_F(MeshEdits, RotateMeshTurnsAsRotateEntityWould) {
    // Yaw 90 takes +x to +z, pitch 90 takes +y to +z and roll 90 takes +x to +y, each shown on two
    // axes.
    const struct {
        Point angles, from, to;
    } cases[] = {
        {{0, 90, 0}, {1, 0, 0}, {0, 0, 1}},  {{0, 90, 0}, {0, 0, 1}, {-1, 0, 0}},
        {{90, 0, 0}, {0, 1, 0}, {0, 0, 1}},  {{90, 0, 0}, {0, 0, 1}, {0, -1, 0}},
        {{0, 0, 90}, {1, 0, 0}, {0, 1, 0}},  {{0, 0, 90}, {0, 1, 0}, {-1, 0, 0}},
    };
    for (const auto& c : cases) {
        TGlobal::ClearWorld(1, 0, 0);
        auto mesh = TMesh::CreateMesh(nullptr);
        auto s = AddSurface(*mesh, {c.from}, {});
        // The normal starts along the same axis, so it must turn to the same target.
        s->VertexNormal(0, c.from[0], c.from[1], c.from[2]);
        mesh->RotateMesh(c.angles[0], c.angles[1], c.angles[2]);
        EXPECT_TRUE(PointNear(Position(*s, 0), c.to, 1e-6f));
        EXPECT_TRUE(PointNear(Normal(*s, 0), c.to, 1e-6f));

        // The same turn as the entity's own.
        auto pivot = TMesh::CreateMesh(nullptr);
        // An entity turned by the same angles, with TFormPoint into world space (null), must map
        // the point to the same place.
        pivot->RotateEntity(c.angles[0], c.angles[1], c.angles[2], 0);
        TEntity::TFormPoint(c.from[0], c.from[1], c.from[2], pivot, nullptr);
        EXPECT_TRUE(PointNear({TEntity::TFormedX(), TEntity::TFormedY(), TEntity::TFormedZ()}, c.to, 1e-6f));
    }
}

TEST_F(MeshEdits, ScaleAndPositionMoveVerticesAndMarkTheMesh) {
    auto mesh = TMesh::CreateMesh(nullptr);
    auto s = AddTriangleSurface(*mesh, {1, 1, 1});
    s->VertexNormal(0, 0, 0, 1);
    const auto corners = CornerList(*s);
    mesh->GetBounds();
    mesh->col_tree->reset_col_tree = 0;
    s->reset_vbo = 0;

    mesh->ScaleMesh(-1, 2, 3);
    // Scaling (1, 1, 1) by (-1, 2, 3) gives (-1, 2, 3); the normal stays (0, 0, 1), and the corner
    // order stays the same even with the negative x.
    EXPECT_TRUE(PointNear(Position(*s, 0), {-1, 2, 3}, 0.0f));
    EXPECT_TRUE(PointNear(Normal(*s, 0), {0, 0, 1}, 0.0f));
    EXPECT_EQ(CornerList(*s), corners);
    EXPECT_EQ(s->reset_vbo, 1);
    EXPECT_EQ(mesh->col_tree->reset_col_tree, 1);
    EXPECT_FLOAT_EQ(mesh->MeshHeight(), 2.0f);

    mesh->PositionMesh(1, -2, 5);
    // PositionMesh adds its offset: (-1, 2, 3) + (1, -2, 5) = (0, 0, 8).
    EXPECT_TRUE(PointNear(Position(*s, 0), {0, 0, 8}, 0.0f));
    mesh->GetBounds();
    EXPECT_FLOAT_EQ(mesh->max_z, 8.0f);
}

// A mesh 2 wide, 1 high and 1 deep (from the origin) with a normal (1, 1, 1) on vertex 0.
TMesh::Ptr FitSubject() {
    auto mesh = TMesh::CreateMesh(nullptr);
    auto s = AddSurface(*mesh, {{0, 0, 0}, {2, 1, 1}, {1, 0.5f, 0.5f}}, {{0, 1, 2}});
    s->VertexNormal(0, 1, 1, 1);
    return mesh;
}

TEST_F(MeshEdits, FitMeshFillsTheBox) {
    // A non-uniform fit scales each axis to the box: 2 by 1 by 1 into 4 by 4 by 4 is ×2, ×4, ×4,
    // so (2, 1, 1) from corner (1, 2, 3) lands at (5, 6, 7), and the normal (1, 1, 1) is divided
    // by the same factors to (0.5, 0.25, 0.25). A uniform fit takes the smallest factor, 2, and
    // centres the other axes: y and z span 2 inside 4, so they start at 1. A uniform value of 2
    // acts as 0, and a flat mesh is squeezed to z 0 or, when uniform, centred at z 2.
    const struct {
        const char* what;
        std::function<TMesh::Ptr()> make;
        float box[6];
        int uniform;
        Point low, high, normal;
    } cases[] = {
        {"not uniform", FitSubject, {1, 2, 3, 4, 4, 4}, 0, {1, 2, 3}, {5, 6, 7}, {0.5f, 0.25f, 0.25f}},
        {"uniform: x decides", FitSubject, {0, 0, 0, 4, 4, 4}, 1, {0, 1, 1}, {4, 3, 3}, {0.5f, 0.5f, 0.5f}},
        {"uniform 2 is not uniform", FitSubject, {1, 2, 3, 4, 4, 4}, 2, {1, 2, 3}, {5, 6, 7}, {0.5f, 0.25f, 0.25f}},
        {"flat, not uniform",
         [] {
             auto m = TMesh::CreateMesh(nullptr);
             AddSurface(*m, {{0, 0, 5}, {2, 1, 5}}, {});
             return m;
         },
         {0, 0, 0, 4, 4, 4}, 0, {0, 0, 0}, {4, 4, 0}, {0, 0, 0}},
        {"flat, uniform",
         [] {
             auto m = TMesh::CreateMesh(nullptr);
             AddSurface(*m, {{0, 0, 5}, {2, 1, 5}}, {});
             return m;
         },
         {0, 0, 0, 4, 4, 4}, 1, {0, 1, 2}, {4, 3, 2}, {0, 0, 0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        TGlobal::ClearWorld(1, 0, 0);
        auto mesh = c.make();
        mesh->FitMesh(c.box[0], c.box[1], c.box[2], c.box[3], c.box[4], c.box[5], c.uniform);
        auto s = mesh->GetSurface(1);
        EXPECT_TRUE(PointNear(Position(*s, 0), c.low, 1e-6f));
        EXPECT_TRUE(PointNear(Position(*s, 1), c.high, 1e-6f));
        EXPECT_TRUE(PointNear(Normal(*s, 0), c.normal, 1e-6f));
        EXPECT_EQ(mesh->reset_bounds, 1);
        // Both bits of 5 must be set in reset_vbo.
        EXPECT_EQ(s->reset_vbo & 5, 5);
    }
}

TEST_F(MeshEdits, FitMeshIntoABoxOfNoSizeStaysFinite) {
    for (int uniform : {0, 1}) {
        TGlobal::ClearWorld(1, 0, 0);
        auto mesh = FitSubject();
        // A box of zero width and depth must leave every position and normal finite, with vertex
        // 1's x at the box's 1.
        mesh->FitMesh(1, 1, 1, 0, 2, 0, uniform);
        auto s = mesh->GetSurface(1);
        for (int v = 0; v < s->CountVertices(); ++v)
            for (const Point& p : {Position(*s, v), Normal(*s, v)})
                for (int k = 0; k < 3; ++k) ASSERT_TRUE(std::isfinite(p[k])) << "uniform " << uniform << " vertex " << v;
        EXPECT_FLOAT_EQ(s->VertexX(1), 1.0f);
    }
}

TEST_F(MeshEdits, TransformMeshAppliesTheMatrixAndMarksNothing) {
    // Translation moves (1, 2, 3) to (2, 4, 6) and leaves the normal alone; scale 2 doubles both
    // the position and the normal, giving (0, 0, 2) without renormalising.
    const struct {
        const char* what;
        std::function<void(TMatrix&)> build;
        Point position, normal;
    } cases[] = {
        {"identity", [](TMatrix&) {}, {1, 2, 3}, {0, 0, 1}},
        {"translation", [](TMatrix& m) { m.Translate(1, 2, -3); }, {2, 4, 6}, {0, 0, 1}},
        {"scale", [](TMatrix& m) { m.Scale(2, 2, 2); }, {2, 4, 6}, {0, 0, 2}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        TGlobal::ClearWorld(1, 0, 0);
        auto mesh = TMesh::CreateMesh(nullptr);
        auto s = AddSurface(*mesh, {{1, 2, 3}}, {});
        s->VertexNormal(0, 0, 0, 1);
        mesh->reset_bounds = 0;
        mesh->col_tree->reset_col_tree = 0;
        s->reset_vbo = 0;
        TMatrix m;
        m.LoadIdentity();
        c.build(m);
        mesh->TransformMesh(m);
        EXPECT_TRUE(PointNear(Position(*s, 0), c.position, 0.0f));
        EXPECT_TRUE(PointNear(Normal(*s, 0), c.normal, 0.0f));
        // TransformMesh sets none of the three marks.
        EXPECT_EQ(s->reset_vbo, 0);
        EXPECT_EQ(mesh->reset_bounds, 0);
        EXPECT_EQ(mesh->col_tree->reset_col_tree, 0);
    }
}

}  // namespace
}  // namespace korvelle_test
