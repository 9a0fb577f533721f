// Mesh, vertex and triangle chunks: the meshes of a model, their surfaces, vertices,
// corners, brushes and normals.

#include <gtest/gtest.h>

#include <cmath>

#include "model_fixture.h"
#include "prismatek/meshes/mesh_fixture.h"

namespace korvelle_test {
namespace {

struct Vertex {
    float x, y, z;
};

// A mesh chunk with a vertex chunk of `vertices` (positions only, or with what `flags`
// asks for filled in) and one triangle chunk per entry of `runs`: its brush id and
// corners. The mesh chunk stays open.
void Mesh(ModelWriter& file, std::int32_t brush, const std::vector<Vertex>& vertices,
          const std::vector<std::pair<std::int32_t, std::vector<std::int32_t>>>& runs, std::int32_t flags = 0) {
    // The brush id of the mesh comes first. The vertex chunk's three ints are the flags, a
    // coordinate-set count of 0 and a component count of 0, so each vertex holds a position plus
    // what the flags add.
    file.Begin("MESH").Int(brush);
    file.Begin("VRTS").Int(flags).Int(0).Int(0);
    for (const auto& v : vertices) {
        file.Floats({v.x, v.y, v.z});
        // Flag bit 1 adds a normal (0, 0, 1) and bit 2 a colour, written in that order after the
        // position.
        if (flags & 1) file.Floats({0, 0, 1});
        if (flags & 2) file.Floats({0.5f, 0.25f, 1.0f, 0.75f});
    }
    file.End();
    // Each run becomes its own triangle chunk, so two runs with the same brush are still two
    // chunks.
    for (const auto& [brush_id, corners] : runs) {
        file.Begin("TRIS").Int(brush_id);
        for (std::int32_t c : corners) file.Int(c);
        file.End();
    }
}

std::vector<Vertex> Row(int count) {
    std::vector<Vertex> vertices;
    // Vertex i sits at (i / 2, i % 2, 0), so vertex 5 is at (2, 1, 0). Any three consecutive
    // vertices form a triangle in the z = 0 plane, and a vertex number can be read back from its
    // position.
    for (int i = 0; i < count; ++i) vertices.push_back({static_cast<float>(i / 2), static_cast<float>(i % 2), 0});
    return vertices;
}

// Triangles (i, i+1, i+2) for i = first, first + 2, ... below last - 1.
std::vector<std::int32_t> Strip(int first, int last) {
    std::vector<std::int32_t> corners;
    // Strip(0, 9) gives i = 0, 2, 4, 6: four triangles whose highest corner is 8, because i = 8
    // would need corner 10.
    for (int i = first; i + 2 <= last; i += 2) corners.insert(corners.end(), {i, i + 1, i + 2});
    return corners;
}

TEST_F(ModelTest, ATexturedQuad) {
    WriteSolidPicture("quad.png", 4, 4);
    ModelWriter file;
    file.Begin("TEXS").Texture("quad.png").End();
    file.Begin("BRUS").Int(1).Brush("paint", {1, 0.5f, 0.25f, 1}, 0, 1, 0, {0}).End();
    file.Begin("NODE").Node("quad", {0, 0, 5});
    file.Begin("MESH").Int(0);
    // Flags 3 ask for normals and colours, with one coordinate set of two components. That makes
    // twelve floats per vertex: position (x, y, 2), normal (0, 0, -1), colour (0.5, 0.25, 1,
    // 0.75), then (u, v).
    file.Begin("VRTS").Int(3).Int(1).Int(2);
    const float corners[4][2] = {{-1, -1}, {-1, 1}, {1, 1}, {1, -1}};
    // u = (x + 1) / 2 and v = (1 - y) / 2, so vertex 2 at (1, 1) gets u 1 and v 0.
    for (const auto& c : corners) file.Floats({c[0], c[1], 2, 0, 0, -1, 0.5f, 0.25f, 1.0f, 0.75f, (c[0] + 1) / 2, (1 - c[1]) / 2});
    file.End();
    file.Begin("TRIS").Int(0).Int(0).Int(1).Int(2).Int(0).Int(2).Int(3).End();

    auto quad = Load(file);
    ASSERT_TRUE(quad);
    EXPECT_EQ(quad->EntityName(), "quad");
    ASSERT_EQ(quad->CountSurfaces(), 1);
    auto s = quad->GetSurface(1);
    ASSERT_EQ(s->CountVertices(), 4);
    ASSERT_EQ(s->CountTriangles(), 2);
    EXPECT_EQ(CornerList(*s), (std::vector<int>{0, 1, 2, 0, 2, 3}));
    EXPECT_TRUE(PointNear(Position(*s, 1), {-1, 1, 2}, 0));
    EXPECT_TRUE(PointNear(Normal(*s, 3), {0, 0, -1}, 0)) << "the file's normals are kept";
    // Colour components are stored multiplied by 255, and alpha is stored as read: 0.5, 0.25 and 1
    // become 127.5, 63.75 and 255.
    EXPECT_EQ(std::vector<float>({s->VertexRed(2), s->VertexGreen(2), s->VertexBlue(2), s->VertexAlpha(2)}),
              (std::vector<float>{127.5f, 63.75f, 255.0f, 0.75f}));
    EXPECT_EQ(s->VertexU(2), 1.0f);
    EXPECT_EQ(s->VertexV(2), 0.0f);
    EXPECT_EQ(std::make_pair(s->vmin, s->vmax), std::make_pair(0, 3));
    auto texture = TTexture::tex_list.First();
    EXPECT_EQ(s->brush->tex[0], texture);
    EXPECT_EQ(s->brush->name, "paint");
    EXPECT_EQ(quad->brush->tex[0], texture) << "the mesh chunk's brush paints the mesh";
    EXPECT_EQ(quad->brush->green, 0.5f);
}

TEST_F(ModelTest, TwoMeshesInAHierarchy) {
    ModelWriter file;
    file.Begin("NODE").Node("body", {0, 1, 0});
    // End closes only the mesh, so the head node below is written inside the body node.
    Mesh(file, -1, Row(3), {{-1, {0, 1, 2}}});
    file.End();  // mesh
    file.Begin("NODE").Node("head", {0, 2, 0});
    // The head's triangle uses vertices 1, 2 and 3 only, so vertex 0 is left out and the head
    // holds 3 vertices.
    Mesh(file, -1, Row(4), {{-1, {1, 2, 3}}});
    auto body = Load(file);
    ASSERT_TRUE(body);
    ASSERT_EQ(body->CountChildren(), 1);
    auto head = std::dynamic_pointer_cast<TMesh>(body->GetChild(1));
    ASSERT_TRUE(head);
    EXPECT_EQ(head->EntityName(), "head");
    EXPECT_EQ(head->CountVertices(), 3);
    EXPECT_EQ(body->CountVertices(), 3);
    // 3 is the body's y of 1 plus the head's own y of 2, so the head is placed relative to the
    // body.
    EXPECT_FLOAT_EQ(head->EntityY(1), 3.0f);
    EXPECT_EQ(head->brush->red, 1.0f) << "brush -1 leaves the default";
}

TEST_F(ModelTest, EachBrushRunIsASurface) {
    // Runs of brushes 2, 5 and 2 over 30 vertices: runs are not merged by brush.
    ModelWriter file;
    file.Begin("BRUS").Int(0);
    for (int b = 0; b < 6; ++b) file.Brush("b" + std::to_string(b), {1, 1, 1, 1}, 0, 0, 0, {});
    file.End();
    file.Begin("NODE").Node("runs");
    // Brush runs are 2, 2, 5, 2. The two adjacent runs of brush 2 share a surface over vertices 0
    // to 14, and brush 5 covers 10 to 20. The last run of brush 2 gets a third surface over 20 to
    // 28, since Strip(20, 29) stops at corner 28.
    Mesh(file, -1, Row(30), {{2, Strip(0, 9)}, {2, Strip(4, 14)}, {5, Strip(10, 20)}, {2, Strip(20, 29)}}, 1);
    auto mesh = Load(file);
    ASSERT_TRUE(mesh);
    ASSERT_EQ(mesh->CountSurfaces(), 3);
    const struct {
        int vmin, vmax;
        const char* brush;
    } expected[] = {{0, 14, "b2"}, {10, 20, "b5"}, {20, 28, "b2"}};
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        auto s = mesh->GetSurface(i + 1);
        EXPECT_EQ(s->vmin, expected[i].vmin);
        EXPECT_EQ(s->vmax, expected[i].vmax);
        EXPECT_EQ(s->CountVertices(), expected[i].vmax - expected[i].vmin + 1);
        EXPECT_EQ(s->brush->name, expected[i].brush);
        // Each surface's vertex 0 is list vertex vmin. Every vmin here is even, so it lies at
        // (vmin / 2, 0, 0).
        EXPECT_TRUE(PointNear(Position(*s, 0), {static_cast<float>(expected[i].vmin / 2), 0, 0}, 0));
    }
    auto middle = mesh->GetSurface(2);
    EXPECT_EQ(middle->CountTriangles(), 5);
    // Corners are rebased to the surface: list vertex 10 is surface vertex 0, and the last
    // triangle (18, 19, 20) ends on 20 - 10 = 10.
    EXPECT_EQ(middle->TriangleVertex(0, 0), 0) << "vertex 10 of the list is the surface's first";
    EXPECT_EQ(middle->TriangleVertex(4, 2), 10);
    EXPECT_EQ(mesh->GetSurface(1)->CountTriangles(), 4 + 5) << "a run of two chunks fills one surface";
}

TEST_F(ModelTest, NormalsOfALargeMeshAreComputedOnItsOwnCorners) {
    constexpr int kVertices = 40000;
    ModelWriter file;
    file.Begin("NODE").Node("large");
    // With no normal flag, normals are computed. Strip(0, 39999) gives 19999 triangles, ending on
    // (39996, 39997, 39998).
    Mesh(file, -1, Row(kVertices), {{-1, Strip(0, kVertices - 1)}});
    auto mesh = Load(file);
    ASSERT_TRUE(mesh);
    auto s = mesh->GetSurface(1);
    ASSERT_EQ(s->CountVertices(), kVertices - 1) << "the last vertex is in no triangle";
    ASSERT_EQ(s->CountTriangles(), kVertices / 2 - 1);
    EXPECT_EQ(s->TriangleVertex(s->CountTriangles() - 1, 2), kVertices - 2);
    // 32767 and 32768 sit on either side of the end of the signed 16-bit range, and 39998 is the
    // last vertex used. Every triangle lies in z = 0, so each normal must point along z.
    for (int v : {0, 32767, 32768, kVertices - 2}) {
        SCOPED_TRACE(v);
        const Point n = Normal(*s, v);
        EXPECT_NEAR(std::fabs(n[2]), 1.0f, 1e-5f);
    }
}

TEST_F(ModelTest, ARunWiderThanSixteenBitCornersGoesOnInANewSurface) {
    constexpr int kVertices = 70000;
    ModelWriter file;
    file.Begin("NODE").Node("wide");
    // (0, 1, 2) opens the first surface. Adding (69997, 69998, 69999) would stretch that surface
    // to 70000 vertices, so it starts a second one. (0, 1, 69999) spans 70000 vertices on its own
    // and is dropped.
    std::vector<std::int32_t> corners = {0, 1, 2, 69997, 69998, 69999, 0, 1, 69999};
    Mesh(file, -1, Row(kVertices), {{-1, corners}}, 1);
    auto mesh = Load(file);
    ASSERT_TRUE(mesh);
    ASSERT_EQ(mesh->CountSurfaces(), 2);
    auto first = mesh->GetSurface(1), second = mesh->GetSurface(2);
    EXPECT_EQ(std::make_tuple(first->vmin, first->vmax, first->CountVertices(), first->CountTriangles()),
              std::make_tuple(0, 2, 3, 1));
    EXPECT_EQ(std::make_tuple(second->vmin, second->vmax, second->CountVertices(), second->CountTriangles()),
              std::make_tuple(69997, 69999, 3, 1))
        << "the triangle spanning the whole list has no surface to go to";
    EXPECT_EQ(CornerList(*second), (std::vector<int>{0, 1, 2}));
    // Surface corner 2 is list vertex 69999, at (69999 / 2, 69999 % 2, 0) = (34999, 1, 0).
    EXPECT_TRUE(PointNear(Position(*second, 2), {34999, 1, 0}, 0));
}

TEST_F(ModelTest, SixteenBitCornersReachExactlySixtyFiveThousandFiveHundredAndThirtySixVertices) {
    // A list of 65537 vertices; each case adds a first triangle and then a second one.
    constexpr int kVertices = 65537;
    // A surface holds at most 65536 vertices, counted as vmax - vmin + 1. The span 0 to 65535 fits
    // and 0 to 65536 does not, whether the span comes from a run or from one triangle.
    const struct {
        const char* what;
        std::vector<std::int32_t> corners;
        std::vector<std::pair<int, int>> ranges;  // vmin, vmax of each surface
    } cases[] = {
        {"a run spanning 65536 vertices stays one surface", {0, 1, 2, 65533, 65534, 65535}, {{0, 65535}}},
        {"one vertex more goes on in a new surface", {0, 1, 2, 65534, 65535, 65536}, {{0, 2}, {65534, 65536}}},
        {"a lone triangle spanning 65536 vertices is kept", {0, 1, 65535}, {{0, 65535}}},
        {"a lone triangle spanning 65537 is dropped", {0, 1, 2, 0, 1, 65536}, {{0, 2}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ModelWriter file;
        file.Begin("NODE").Node("edge");
        Mesh(file, -1, Row(kVertices), {{-1, c.corners}}, 1);
        auto mesh = Load(file);
        ASSERT_TRUE(mesh);
        ASSERT_EQ(mesh->CountSurfaces(), static_cast<int>(c.ranges.size()));
        for (int i = 0; i < mesh->CountSurfaces(); ++i) {
            auto s = mesh->GetSurface(i + 1);
            const auto [vmin, vmax] = c.ranges[static_cast<std::size_t>(i)];
            EXPECT_EQ(std::make_pair(s->vmin, s->vmax), std::make_pair(vmin, vmax)) << i;
            EXPECT_EQ(s->CountVertices(), vmax - vmin + 1) << i;
            // last is a corner relative to the surface, and adding vmin gives the list vertex
            // whose Row position is checked. For example, vmin 65534 and last 2 give vertex 65536
            // at (32768, 0, 0).
            const int last = s->TriangleVertex(s->CountTriangles() - 1, 2);
            EXPECT_TRUE(PointNear(Position(*s, last), {static_cast<float>((vmin + last) / 2), static_cast<float>((vmin + last) % 2), 0}, 0))
                << "surface " << i << ": its last corner addresses the vertex it names";
        }
        // The world is reset after each case, so each case starts with no entities left from the
        // one before.
        ClearWorld();
    }
}

TEST_F(ModelTest, NormalsAreComputedOnTheCornersTheTrimmedSurfaceKeeps) {
    // Vertices past 65535 are named by corners whose low 16 bits point elsewhere until the
    // surface is trimmed; vertices 4464 to 4466 of the list lie on another plane.
    constexpr int kVertices = 70003;
    std::vector<Vertex> vertices = Row(kVertices);
    // 70000 - 65536 = 4464, so the low 16 bits of corners 70000 to 70002 name vertices 4464 to
    // 4466. These vertices are moved to x = 0 with z of 1, 2 and 1, a triangle whose normal lies
    // along x. Normals taken from them would fail the check below.
    for (int v = 4464; v <= 4466; ++v) vertices[static_cast<std::size_t>(v)] = {0, static_cast<float>(v - 4464), 1.0f + static_cast<float>(v % 2)};
    ModelWriter file;
    file.Begin("NODE").Node("far");
    Mesh(file, -1, vertices, {{-1, {70000, 70001, 70002}}});
    auto mesh = Load(file);
    ASSERT_TRUE(mesh);
    auto s = mesh->GetSurface(1);
    ASSERT_EQ(s->CountVertices(), 3);
    for (int v = 0; v < 3; ++v) {
        SCOPED_TRACE(v);
        EXPECT_NEAR(std::fabs(s->VertexNZ(v)), 1.0f, 1e-5f);
    }
}

TEST_F(ModelTest, FarVerticesGetASurfaceOfTheirOwnSpan) {
    // The triangle lies more than 65535 vertices above vertex 1000000, where a new
    // surface's range starts.
    constexpr int kVertices = 1065540;
    ModelWriter file;
    file.Begin("NODE").Node("far");
    // The triangle starts 65537 vertices above 1000000, the vmin a new surface begins with, yet
    // the surface ends up spanning only 1065537 to 1065539.
    Mesh(file, -1, Row(kVertices), {{-1, {1065537, 1065538, 1065539}}}, 1);
    auto mesh = LoadBytes(file.Bytes());
    ASSERT_TRUE(mesh);
    ASSERT_EQ(mesh->CountSurfaces(), 1);
    auto s = mesh->GetSurface(1);
    EXPECT_EQ(std::make_pair(s->vmin, s->vmax), std::make_pair(1065537, 1065539));
    EXPECT_EQ(s->CountVertices(), 3);
    EXPECT_EQ(CornerList(*s), (std::vector<int>{0, 1, 2}));
    // Surface vertex 0 is list vertex 1065537, at (532768, 1, 0) by Row's rule.
    EXPECT_TRUE(PointNear(Position(*s, 0), {532768, 1, 0}, 0));
}

TEST_F(ModelTest, FileNormalsOfAnEarlierVertexListStay) {
    // The mesh's second vertex list has no normals: only the surface made from it gets
    // computed ones.
    ModelWriter file;
    file.Begin("NODE").Node("two lists");
    Mesh(file, -1, Row(3), {{-1, {0, 1, 2}}}, 1);  // normals (0, 0, 1), the opposite of computed ones
    // A second vertex chunk in the same mesh has positions only, and its triangle chunk makes a
    // second surface.
    file.Begin("VRTS").Int(0).Int(0).Int(0);
    for (const auto& v : Row(3)) file.Floats({v.x, v.y, v.z});
    file.End();
    file.Begin("TRIS").Int(-1).Int(0).Int(1).Int(2).End();
    auto mesh = Load(file);
    ASSERT_TRUE(mesh);
    ASSERT_EQ(mesh->CountSurfaces(), 2);
    const Point given = Normal(*mesh->GetSurface(1), 0), computed = Normal(*mesh->GetSurface(2), 0);
    EXPECT_TRUE(PointNear(given, {0, 0, 1}, 0));
    EXPECT_NEAR(std::fabs(computed[2]), 1.0f, 1e-5f);
    // The computed normal differs from the file's (0, 0, 1), which shows the first surface kept
    // the normals the file gave.
    EXPECT_FALSE(PointNear(computed, given, 1e-3f));
}

TEST_F(ModelTest, ARunWithoutTrianglesKeepsNoVertices) {
    // Empty triangle chunks of alternating brushes: each one is a surface of its own.
    ModelWriter file;
    file.Begin("NODE").Node("empty runs");
    // Four triangle chunks with brushes 0, 1, 0, 1 each start a surface at every brush change, and
    // only the second one has a triangle.
    Mesh(file, -1, Row(50), {{0, {}}, {1, {3, 4, 5}}, {0, {}}, {1, {}}});
    auto mesh = Load(file);
    ASSERT_TRUE(mesh);
    ASSERT_EQ(mesh->CountSurfaces(), 4);
    EXPECT_EQ(mesh->CountVertices(), 3) << "only the surface with a triangle holds vertices";
    for (int i : {1, 3, 4}) {
        SCOPED_TRACE(i);
        auto s = mesh->GetSurface(i);
        EXPECT_EQ(s->CountTriangles(), 0);
        EXPECT_EQ(s->vert_coords.size(), 0u);
        EXPECT_EQ(std::make_pair(s->vmin, s->vmax), std::make_pair(1000000, 0)) << "no vertex number lies in its range";
    }
}

TEST_F(ModelTest, TrianglesNamingNoVertexAreDropped) {
    ModelWriter file;
    file.Begin("NODE").Node("holes");
    // Of five triangles, (1, 2, 4) names vertex 4 of a four-vertex list, (-1, 0, 1) a negative
    // vertex and (2000000000, 0, 1) one far past the end. Only (0, 1, 2) and (1, 2, 3) are kept.
    Mesh(file, -1, Row(4), {{-1, {0, 1, 2, 1, 2, 4, -1, 0, 1, 2000000000, 0, 1, 1, 2, 3}}}, 1);
    auto mesh = Load(file);
    ASSERT_TRUE(mesh);
    auto s = mesh->GetSurface(1);
    EXPECT_EQ(CornerList(*s), (std::vector<int>{0, 1, 2, 1, 2, 3}));
    EXPECT_EQ(std::make_pair(s->vmin, s->vmax), std::make_pair(0, 3));
    EXPECT_EQ(s->CountVertices(), 4);
}

TEST_F(ModelTest, TrianglesWithoutMeshOrVerticesChangeNothing) {
    ModelWriter file;
    file.Begin("TRIS").Int(-1).Int(0).Int(1).Int(2).End();  // before any mesh
    file.Begin("NODE").Node("bare");
    file.Begin("MESH").Int(-1);
    file.Begin("TRIS").Int(-1).Int(0).Int(1).Int(2).End();  // a mesh, but no vertices yet
    auto mesh = Load(file);
    ASSERT_TRUE(mesh);
    // Neither triangle chunk made a surface: the first comes before any mesh and the second before
    // any vertices.
    EXPECT_EQ(mesh->CountSurfaces(), 0);
}

TEST_F(ModelTest, VerticesTakeOnlyWhatTheirChunkCarries) {
    // The first mesh's vertices carry colours, normals and coordinates; the second's none.
    ModelWriter file;
    file.Begin("NODE").Node("first");
    file.Begin("MESH").Int(-1);
    file.Begin("VRTS").Int(3).Int(1).Int(2);
    // Vertex v is at (v == 1, v == 2, 0), with normal (0, 0, 1), colour (0.2, 0.3, 0.4, 0.5) and
    // coordinates (0.7, 0.9).
    for (int v = 0; v < 3; ++v) file.Floats({static_cast<float>(v == 1), static_cast<float>(v == 2), 0, 0, 0, 1, 0.2f, 0.3f, 0.4f, 0.5f, 0.7f, 0.9f});
    file.End();
    file.Begin("TRIS").Int(-1).Int(0).Int(1).Int(2).End();
    file.End();  // mesh
    file.End();  // node
    file.Begin("NODE").Node("second");
    Mesh(file, -1, {{0, 0, 0}, {0, 1, 0}, {1, 0, 0}}, {{-1, {0, 1, 2}}});
    // The load returns the first node, so the second mesh is looked up by name in the entity list
    // below.
    Load(file);
    std::shared_ptr<TMesh> second;
    for (const auto& e : TEntity::entity_list)
        if (e->name == "second") second = std::dynamic_pointer_cast<TMesh>(e);
    ASSERT_TRUE(second);
    auto s = second->GetSurface(1);
    for (int v = 0; v < 3; ++v) {
        SCOPED_TRACE(v);
        EXPECT_EQ(std::vector<float>({s->VertexRed(v), s->VertexGreen(v), s->VertexBlue(v), s->VertexAlpha(v)}),
                  (std::vector<float>{255, 255, 255, 1}));
        EXPECT_EQ(std::make_pair(s->VertexU(v), s->VertexV(v)), std::make_pair(0.0f, 0.0f));
        EXPECT_NEAR(std::fabs(s->VertexNZ(v)), 1.0f, 1e-6f) << "normals are computed";
    }
}

TEST_F(ModelTest, CoordinateSetsOfAnySizeStayInStep) {
    // Three sets of four components: sets 0 and 1 are kept, the rest read and dropped.
    ModelWriter file;
    file.Begin("NODE").Node("sets");
    file.Begin("MESH").Int(-1);
    // No flags, and three coordinate sets of four components, make fifteen floats per vertex.
    file.Begin("VRTS").Int(0).Int(3).Int(4);
    for (int v = 0; v < 3; ++v) {
        file.Floats({static_cast<float>(v), 0, 0});
        // Set s gives u = 10 * s + v, then 0.5, 9 and 9.
        for (int set = 0; set < 3; ++set) file.Floats({10.0f * set + v, 0.5f, 9, 9});
    }
    file.End();
    file.Begin("TRIS").Int(-1).Int(0).Int(1).Int(2).End();
    auto mesh = Load(file);
    ASSERT_TRUE(mesh);
    auto s = mesh->GetSurface(1);
    // Vertex 2's position is read after all fifteen floats of vertices 0 and 1, so a correct
    // position shows the dropped set was still consumed.
    EXPECT_TRUE(PointNear(Position(*s, 2), {2, 0, 0}, 0));
    EXPECT_EQ(s->VertexU(2, 0), 2.0f);
    // Set 1 of vertex 2 gives u = 10 * 1 + 2 = 12.
    EXPECT_EQ(s->VertexU(2, 1), 12.0f);
    EXPECT_EQ(s->VertexV(2, 1), 0.5f);
}

TEST_F(ModelTest, BrushIdsOutsideTheTableNameNoBrush) {
    ModelWriter file;
    file.Begin("BRUS").Int(0).Brush("red", {1, 0, 0, 1}, 0, 0, 0, {}).End();
    file.Begin("NODE").Node("m");
    // The table has only brush 0, so mesh brush 1 and run brush 7 name none. A green of 1 shows
    // the default brush is used, not the red one with green 0.
    Mesh(file, 1, Row(3), {{7, {0, 1, 2}}});
    auto mesh = Load(file);
    ASSERT_TRUE(mesh);
    EXPECT_EQ(mesh->brush->green, 1.0f);
    EXPECT_EQ(mesh->GetSurface(1)->brush->green, 1.0f);
}

// Moving a loaded model moves its children with it and turns none of them.
TEST_F(ModelTest, MovingTheRootKeepsTheChildrenInPlace) {
    // These are the cosine and sine of 0.2617994 radians, 15 degrees. Both nodes get a rotation
    // built from them, and the child also gets a scale of 2 and a position (1, 2, 3).
    const float c15 = std::cos(0.2617994f), s15 = std::sin(0.2617994f);
    ModelWriter file;
    file.Begin("NODE").Node("root", {0, 0, 0}, {1, 1, 1}, {c15, s15, 0, 0});
    Mesh(file, -1, Row(3), {{-1, {0, 1, 2}}});
    // This closes the root's mesh, so the child node lies inside the root node.
    file.End();
    file.Begin("NODE").Node("child", {1, 2, 3}, {2, 2, 2}, {c15, 0, s15, 0});
    Mesh(file, -1, Row(3), {{-1, {0, 1, 2}}});
    auto root = Load(file);
    ASSERT_TRUE(root);
    auto child = root->GetChild(1);
    // A copy of the child's matrix, taken before the root moves.
    const TMatrix loaded = child->mat;
    root->PositionEntity(5, 0, 0, 0);
    // Only grid[3][0], the x of the translation row, may change, and only by the 5 the root moved.
    // Every rotation and scale entry must stay as loaded.
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j)
            EXPECT_NEAR(child->mat.grid[i][j], loaded.grid[i][j] + (i == 3 && j == 0 ? 5.0f : 0.0f), 1e-4f) << i << j;
}

}  // namespace
}  // namespace korvelle_test
