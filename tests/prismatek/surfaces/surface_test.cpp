/*
 * Exercises TSurface, a container of vertices and triangles, through its readers and writers and
 * by inspecting its raw arrays directly. The tests pin down the stored form: z and normal z are
 * negated, colours are kept as fractions of 255, and triangle corners are reversed and held as
 * 16-bit values. They also cover capacity growth that keeps each capacity above its count, the
 * reset_vbo bits each writer leaves, and bounds checks that turn out-of-range indices into no-ops
 * that read zero. Helpers build a four-vertex quad and flatten triangle corners, so Copy,
 * RemoveTri and RemoveVerts can be checked by comparing corner lists.
 */
#include "prismatek/surfaces/surface.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "prismatek/surfaces/texture.h"

namespace korvelle_test {
namespace {

using namespace prismatek;

// Each test starts from a fresh surface made through the engine's allocator, so it sees a default
// brush, empty arrays and reset_vbo of -1.
TSurface::Ptr NewSurface() { return platform::New<TSurface>(); }

// A quad of four vertices (0,0,0) (1,0,0) (1,1,0) (0,1,0) and the triangles (0,1,2),
// (0,2,3).
TSurface::Ptr Quad() {
    auto s = NewSurface();
    s->AddVertex(0, 0, 0);
    s->AddVertex(1, 0, 0);
    s->AddVertex(1, 1, 0);
    s->AddVertex(0, 1, 0);
    s->AddTriangle(0, 1, 2);
    s->AddTriangle(0, 2, 3);
    return s;
}

// Lists each triangle's three corners in order, read back through TriangleVertex so the reversed
// storage order is undone; the quad gives six entries.
std::vector<int> Corners(const TSurface& s) {
    std::vector<int> out;
    for (int t = 0; t < s.CountTriangles(); ++t)
        for (int j = 0; j < 3; ++j) out.push_back(s.TriangleVertex(t, j));
    return out;
}

// A new surface claims capacity 1 for vertices and for triangles although its arrays are still
// empty. It marks every buffer dirty with -1, has no buffer names yet, and owns a brush that
// CompareBrushes reports as 1 against a default brush.
TEST(Surface, NewSurfaceIsEmptyWithEverythingDirty) {
    auto s = NewSurface();
    EXPECT_EQ(s->CountVertices(), 0);
    EXPECT_EQ(s->CountTriangles(), 0);
    EXPECT_EQ(s->reset_vbo, -1);
    EXPECT_EQ(s->vert_array_size, 1);
    EXPECT_EQ(s->tri_array_size, 1);
    EXPECT_TRUE(s->vert_coords.empty());
    EXPECT_TRUE(s->tris.empty());
    EXPECT_EQ(s->vbo_id[0], 0u);
    ASSERT_TRUE(s->brush);
    EXPECT_EQ(TBrush::CompareBrushes(s->brush, platform::New<TBrush>()), 1);
}

TEST(Surface, VertexReadsBackInInterfaceFormWhileStoredForm) {
    auto s = NewSurface();
    // AddVertex answers the new vertex's index, 0 here, and the third coordinate is stored
    // negated, so z 3 sits in vert_coords as -3; the normal's z below is negated the same way.
    EXPECT_EQ(s->AddVertex(1, 2, 3, 0.5f, 0.25f, 9), 0);
    EXPECT_EQ(s->vert_coords[2], -3.0f);
    s->VertexNormal(0, 0.1f, 0.2f, 0.3f);
    EXPECT_EQ(s->vert_norm[2], -0.3f);
    // Writes texture set 1 of vertex 0, leaving set 0 as AddVertex gave it.
    s->VertexTexCoords(0, 0.75f, 0.125f, 5, 1);

    // Each case pairs a reader with the value in interface form: z reads 3 despite being stored as
    // -3, an unknown set 2 reads 0, and the untouched default colour reads red 255 and alpha 1.
    struct Case {
        const char* what;
        float got, want;
    } cases[] = {
        {"x", s->VertexX(0), 1}, {"y", s->VertexY(0), 2}, {"z", s->VertexZ(0), 3},
        {"u0", s->VertexU(0, 0), 0.5f}, {"v0", s->VertexV(0, 0), 0.25f},
        {"u1", s->VertexU(0, 1), 0.75f}, {"v1", s->VertexV(0, 1), 0.125f},
        {"u of set 2", s->VertexU(0, 2), 0}, {"w", s->VertexW(0, 0), 0},
        {"red", s->VertexRed(0), 255}, {"alpha", s->VertexAlpha(0), 1},
        {"nx", s->VertexNX(0), 0.1f}, {"nz", s->VertexNZ(0), 0.3f},
    };
    for (const auto& c : cases) EXPECT_FLOAT_EQ(c.got, c.want) << c.what;
}

TEST(Surface, ColourIsStoredAsFractionAlphaAsGiven) {
    auto s = NewSurface();
    s->AddVertex(0, 0, 0);
    // Red 128 is stored as 128/255 ≈ 0.502 and read back multiplied by 255, hence the 1e-4
    // tolerance below; alpha is stored unscaled.
    s->VertexColor(0, 128, 64, 0, 0.5f);
    EXPECT_FLOAT_EQ(s->vert_col[0], 128.0f / 255.0f);
    EXPECT_FLOAT_EQ(s->vert_col[1], 64.0f / 255.0f);
    EXPECT_FLOAT_EQ(s->vert_col[3], 0.5f);
    EXPECT_NEAR(s->VertexRed(0), 128.0f, 1e-4);
    EXPECT_FLOAT_EQ(s->VertexAlpha(0), 0.5f);
}

TEST(Surface, CapacitiesDoubleAndStayAboveCounts) {
    auto s = NewSurface();
    // Capacity starts at 1 and doubles when the count reaches it, so it stays above the count: 1
    // vertex gives 2, 2 gives 4, 3 stays at 4, 4 gives 8, and 8 gives 16.
    const int want_capacity[] = {2, 4, 4, 8, 8, 8, 8, 16};
    for (int n = 1; n <= 8; ++n) {
        s->AddVertex(0, 0, 0);
        s->AddTriangle(0, 0, 0);
        const std::size_t cap = want_capacity[n - 1];
        EXPECT_EQ(s->vert_array_size, static_cast<int>(cap)) << n;
        EXPECT_EQ(s->tri_array_size, static_cast<int>(cap)) << n;
        // Each array is sized as capacity times its components: 3 coordinates, 2 texture
        // coordinates per set, 4 colour channels, and 3 indices per triangle.
        EXPECT_EQ(s->vert_coords.size(), cap * 3);
        EXPECT_EQ(s->vert_tex_coords1.size(), cap * 2);
        EXPECT_EQ(s->vert_col.size(), cap * 4);
        EXPECT_EQ(s->tris.size(), cap * 3);
    }
    EXPECT_TRUE(s->vert_bone1_no->empty()) << "growth never sizes the skinning arrays";
}

TEST(Surface, GrowthRepairsCapacitiesSetByHand) {
    auto s = NewSurface();
    // Both capacities are set by hand to values the arrays do not match. The vertex capacity of 0
    // still ends at 2 after one vertex, the same as growth from the default 1, and the vertex
    // written reads back correctly.
    s->vert_array_size = 0;
    s->tri_array_size = 64;  // claims room the arrays do not have
    s->AddVertex(1, 2, 3);
    s->AddTriangle(0, 0, 0);
    EXPECT_EQ(s->vert_array_size, 2);
    // The triangle array grows to cover the claimed 64 triangles, not just the one added.
    EXPECT_GE(s->tris.size(), 64u * 3);
    EXPECT_FLOAT_EQ(s->VertexZ(0), 3);
}

TEST(Surface, GeometryCountsAsManagedMemoryUntilTheSurfaceGoes) {
    // Measures the bytes the platform allocator reports as live, so the surface's arrays are
    // counted while it exists and must be released when its only pointer leaves scope.
    const auto before = platform::ManagedBytes();
    {
        auto s = NewSurface();
        // 100 vertices and 100 triangles need at least 100 × (14 × 4 + 3 × 2) = 6200 bytes,
        // whatever extra room capacity growth adds.
        for (int i = 0; i < 100; ++i) {
            s->AddVertex(0, 0, 0);
            s->AddTriangle(0, 0, 0);
        }
        // 14 floats a vertex and 3 indices a triangle, at the least.
        EXPECT_GE(platform::ManagedBytes() - before, 100 * (14 * 4 + 3 * 2));
    }
    // The count must return exactly to its starting value, not merely fall.
    EXPECT_EQ(platform::ManagedBytes(), before);
}

TEST(Surface, TrianglesStoreReversedSixteenBitCorners) {
    auto s = NewSurface();
    // AddTriangle answers the triangle count after adding, 1 then 2, whereas AddVertex answers the
    // new index.
    EXPECT_EQ(s->AddTriangle(0, 1, 2), 1);
    // Corners are kept as unsigned 16-bit values, so 70000 wraps to 70000 − 65536 = 4464, while
    // 65535 is the largest value that survives.
    EXPECT_EQ(s->AddTriangle(70000, 5, 65535), 2);
    // Storage reverses the corner order, so triangle (0,1,2) is held as 2,1,0; TriangleVertex
    // undoes the reversal.
    EXPECT_EQ(s->tris[0], 2);
    EXPECT_EQ(s->tris[2], 0);
    EXPECT_EQ(s->TriangleVertex(0, 0), 0);
    EXPECT_EQ(s->TriangleVertex(0, 2), 2);
    EXPECT_EQ(s->TriangleVertex(1, 0), 70000 - 65536);
    EXPECT_EQ(s->TriangleVertex(1, 2), 65535);
}

TEST(Surface, FaceNormalFollowsCornerOrder) {
    auto s = NewSurface();
    s->AddVertex(0, 0, 0);
    s->AddVertex(1, 0, 0);
    s->AddVertex(0, 1, 0);
    s->AddVertex(0, 0, 2);
    s->AddTriangle(0, 1, 2);
    s->AddTriangle(0, 3, 1);  // in the x-z plane, through the negated z of storage
    // The expected normals are the unnormalised cross product of the two edges from the first
    // corner. (1,0,0)×(0,1,0) gives (0,0,1), and (0,0,2)×(1,0,0) gives (0,2,0), whose length 2 is
    // twice the triangle's area.
    EXPECT_FLOAT_EQ(s->TriangleNX(0), 0);
    EXPECT_FLOAT_EQ(s->TriangleNY(0), 0);
    EXPECT_FLOAT_EQ(s->TriangleNZ(0), 1);
    EXPECT_FLOAT_EQ(s->TriangleNX(1), 0);
    EXPECT_FLOAT_EQ(s->TriangleNY(1), 2);
    EXPECT_FLOAT_EQ(s->TriangleNZ(1), 0);
}

TEST(Surface, WritersSetTheirDirtyBits) {
    // Each case runs one writer on a fresh quad whose reset_vbo was cleared and gives the bits it
    // must leave. AddVertex and PaintSurface mark nothing, the clearing and removing writers dirty
    // everything with -1, and the rest set their own bits.
    struct Case {
        const char* op;
        std::function<void(const TSurface::Ptr&)> run;
        int want;
    } cases[] = {
        {"AddVertex", [](auto& s) { s->AddVertex(1, 1, 1); }, 0},
        {"AddTriangle", [](auto& s) { s->AddTriangle(0, 1, 2); }, 19},
        {"VertexCoords", [](auto& s) { s->VertexCoords(0, 1, 2, 3); }, 1},
        {"VertexTexCoords", [](auto& s) { s->VertexTexCoords(0, 1, 2, 0, 0); }, 2},
        {"VertexTexCoords set 2", [](auto& s) { s->VertexTexCoords(0, 1, 2, 0, 2); }, 2},
        {"VertexNormal", [](auto& s) { s->VertexNormal(0, 1, 2, 3); }, 4},
        {"VertexColor", [](auto& s) { s->VertexColor(0, 1, 2, 3, 1); }, 8},
        {"ClearSurface(0, 0)", [](auto& s) { s->ClearSurface(0, 0); }, -1},
        {"RemoveTri", [](auto& s) { TSurface::RemoveTri(s, 0); }, -1},
        {"RemoveVerts", [](auto& s) { TSurface::RemoveVerts(s); }, -1},
        {"PaintSurface", [](auto& s) { s->PaintSurface(TBrush::CreateBrush(1, 2, 3)); }, 0},
    };
    for (const auto& c : cases) {
        auto s = Quad();
        // Clearing first separates the writer's own bits from the -1 that every surface starts
        // with.
        s->reset_vbo = 0;
        c.run(s);
        EXPECT_EQ(s->reset_vbo, c.want) << c.op;
    }
    auto s = Quad();
    s->reset_vbo = 0;
    // Texture set 2 sets the texture bit, yet the reads below show it changes neither set 0 nor
    // set 1.
    s->VertexTexCoords(0, 7, 8, 0, 2);
    EXPECT_FLOAT_EQ(s->VertexU(0, 0), 0) << "set 2 stores nothing";
    EXPECT_FLOAT_EQ(s->VertexU(0, 1), 0);
}

TEST(Surface, IndicesOutOfRangeAreIgnored) {
    auto s = Quad();
    const auto coords = s->vert_coords;
    const auto col = s->vert_col;
    // Index 4 lies inside the quad's capacity of 8 but past its count of 4, so bounds are checked
    // against the count; capacity itself and 1 << 20 are past both, and -1 tests the lower bound.
    for (int v : {-1, 4, s->vert_array_size, 1 << 20}) {
        s->VertexCoords(v, 9, 9, 9);
        s->VertexColor(v, 9, 9, 9, 9);
        s->VertexNormal(v, 9, 9, 9);
        s->VertexTexCoords(v, 9, 9, 9, 0);
        // Readers answer 0 for a bad index instead of reading storage.
        EXPECT_EQ(s->VertexX(v), 0.0f) << v;
        EXPECT_EQ(s->VertexNZ(v), 0.0f) << v;
        EXPECT_EQ(s->VertexU(v, 1), 0.0f) << v;
        EXPECT_EQ(s->VertexAlpha(v), 0.0f) << v;
    }
    // Writes through bad indices must have changed no stored value.
    EXPECT_EQ(s->vert_coords, coords);
    EXPECT_EQ(s->vert_col, col);
    // A bad triangle index, a corner outside 0–2 and the face normal of a missing triangle all
    // read 0.
    for (int t : {-1, 2, 1 << 20}) EXPECT_EQ(s->TriangleVertex(t, 0), 0) << t;
    for (int corner : {-1, 3}) EXPECT_EQ(s->TriangleVertex(1, corner), 0) << corner;
    EXPECT_FLOAT_EQ(s->TriangleNZ(7), 0.0f);
}

TEST(Surface, ClearSurfaceEmptiesWhatItIsAsked) {
    // Any nonzero argument clears that part: (1,0) drops only vertices, (0,1) only triangles,
    // (7,-1) both, and (0,0) neither, yet every call marks all buffers dirty.
    struct Case {
        int verts, tris;
        int want_verts, want_tris;
    } cases[] = {{0, 0, 4, 2}, {1, 0, 0, 2}, {0, 1, 4, 0}, {7, -1, 0, 0}};
    for (const auto& c : cases) {
        auto s = Quad();
        // Gives the skinning arrays content, so the test can see that clearing leaves them alone.
        s->vert_bone1_no->assign(4, 3);
        s->reset_vbo = 0;
        s->ClearSurface(c.verts, c.tris);
        EXPECT_EQ(s->CountVertices(), c.want_verts);
        EXPECT_EQ(s->CountTriangles(), c.want_tris);
        EXPECT_EQ(s->reset_vbo, -1);
        // When vertices are kept, the quad's capacity of 8 is kept too; when they are cleared,
        // capacity falls back to 1 with an empty array.
        EXPECT_EQ(s->vert_array_size, c.want_verts ? 8 : 1);
        EXPECT_EQ(s->vert_coords.empty(), c.want_verts == 0);
        EXPECT_EQ(s->tris.empty(), c.want_tris == 0);
        EXPECT_EQ(s->vert_bone1_no->size(), 4u) << "skinning arrays survive clearing";
    }
}

TEST(Surface, CopySharesNoArrayAndCopiesTheBrush) {
    auto s = Quad();
    auto tex = platform::New<TTexture>();
    s->brush->BrushTexture(tex, 0, 1);
    s->vert_weight1->assign(4, 0.5f);
    s->vmin = 3;
    s->vbo_id[0] = 42;  // as if it had buffers
    s->reset_vbo = 0;

    // The copy starts with no buffer names and reset_vbo of -1, whatever the source had.
    auto c = s->Copy();
    s->vbo_id[0] = 0;
    EXPECT_EQ(c->vbo_id[0], 0u);
    EXPECT_EQ(c->reset_vbo, -1);
    EXPECT_EQ(Corners(*c), Corners(*s));
    EXPECT_EQ(c->vert_array_size, s->vert_array_size);
    EXPECT_EQ(c->vmin, 3);
    // Skinning arrays are held through pointers: the copy gets its own arrays with equal contents,
    // and editing the copy's coordinates leaves the source's alone.
    EXPECT_NE(c->vert_weight1, s->vert_weight1);
    EXPECT_EQ(*c->vert_weight1, *s->vert_weight1);
    c->VertexCoords(0, 5, 5, 5);
    EXPECT_FLOAT_EQ(s->VertexX(0), 0);
    // The brush is a new object, but its texture slot still points at the same texture.
    EXPECT_NE(c->brush, s->brush);
    EXPECT_EQ(c->brush->tex[1], tex);

    s->brush = nullptr;
    EXPECT_TRUE(s->Copy()->brush) << "a copy of a brushless surface keeps a default brush";
}

TEST(Surface, PaintSurfaceCopiesIntoOwnBrushKeepingItsFrame) {
    auto s = NewSurface();
    // Keeps the raw pointer to show that PaintSurface writes into the surface's existing brush
    // object rather than replacing it.
    TBrush* own = s->brush.get();
    own->tex_frame = 2;
    auto paint = TBrush::CreateBrush(255, 0, 0);
    paint->tex_frame = 5;
    paint->name = "red";
    paint->BrushTexture(platform::New<TTexture>(), 0, 3);
    s->PaintSurface(paint);
    // Everything but tex_frame comes from the paint: the name, the colour and texture slot 3,
    // which raises the texture count to 4.
    EXPECT_EQ(s->brush.get(), own);
    EXPECT_EQ(own->tex_frame, 2);
    EXPECT_EQ(own->name, "red");
    EXPECT_EQ(own->no_texs, 4);
    EXPECT_EQ(own->tex[3], paint->tex[3]);
    EXPECT_FLOAT_EQ(own->green, 0);

    // A null paint changes nothing.
    s->PaintSurface(nullptr);
    EXPECT_EQ(own->name, "red");
    s->brush = nullptr;
    // With no brush of its own, the surface gets a new one whose tex_frame is 0, not the paint's
    // 5.
    s->PaintSurface(paint);
    ASSERT_TRUE(s->brush);
    EXPECT_EQ(s->brush->tex_frame, 0);
}

TEST(Surface, RemoveTriMovesLaterTrianglesDown) {
    struct Case {
        int remove;
        std::vector<int> want;
    } cases[] = {
        {0, {1, 2, 3, 2, 3, 0}},
        {1, {0, 1, 2, 2, 3, 0}},
        {2, {0, 1, 2, 1, 2, 3}},
        {3, {0, 1, 2, 1, 2, 3, 2, 3, 0}},
        {-1, {0, 1, 2, 1, 2, 3, 2, 3, 0}},
    };
    for (const auto& c : cases) {
        // ClearSurface(0, 1) drops the quad's triangles but keeps its four vertices; the three
        // triangles added below are (0,1,2), (1,2,3) and (2,3,0). Removing one moves later
        // triangles down a place, and indices 3 and -1 leave all three.
        auto s = Quad();
        s->ClearSurface(0, 1);
        s->AddTriangle(0, 1, 2);
        s->AddTriangle(1, 2, 3);
        s->AddTriangle(2, 3, 0);
        s->reset_vbo = 0;
        TSurface::RemoveTri(s, c.remove);
        EXPECT_EQ(Corners(*s), c.want) << c.remove;
        EXPECT_EQ(s->CountVertices(), 4);
        // Even a removal that removes nothing leaves every buffer marked dirty.
        EXPECT_EQ(s->reset_vbo, -1);
    }
    EXPECT_EQ(TSurface::RemoveTri(nullptr, 0), 0);
}

TEST(Surface, RemoveVertsKeepsUsedVerticesInOrderAndRenumbers) {
    // Kept vertices stay in their relative order and triangles are rewritten to the new numbers.
    // In "first unused", vertex 0 goes, so 1,2,3 become 0,1,2 and triangle (3,1,2) becomes
    // (2,0,1). A triangle with a corner past the vertex count is dropped, along with the vertices
    // that only it used.
    struct Case {
        const char* what;
        std::vector<std::array<int, 3>> tris;
        std::vector<int> kept;       // old indices of the vertices left, in order
        std::vector<int> want_tris;  // corners after renumbering
    } cases[] = {
        {"first unused", {{3, 1, 2}}, {1, 2, 3}, {2, 0, 1}},
        {"middle unused", {{0, 2, 3}, {3, 2, 0}}, {0, 2, 3}, {0, 1, 2, 2, 1, 0}},
        {"all used", {{0, 1, 2}, {0, 2, 3}}, {0, 1, 2, 3}, {0, 1, 2, 0, 2, 3}},
        {"no triangles", {}, {}, {}},
        {"corner past the vertices", {{0, 1, 9}, {1, 2, 3}}, {1, 2, 3}, {0, 1, 2}},
    };
    for (const auto& c : cases) {
        auto s = NewSurface();
        // Each attribute of vertex v is a multiple of v, so after renumbering each kept vertex
        // shows its old index in x, z, normal z, red, v of set 0 and u of set 1.
        for (int v = 0; v < 4; ++v) {
            s->AddVertex(v, 10.0f * v, 100.0f * v, 0.1f * v, 0.2f * v);
            s->VertexNormal(v, 0, 0, static_cast<float>(v));
            s->VertexColor(v, 10.0f * v, 20, 30, 0.25f);
            s->VertexTexCoords(v, 0.3f * v, 0.4f * v, 0, 1);
        }
        for (const auto& t : c.tris) s->AddTriangle(t[0], t[1], t[2]);
        TSurface::RemoveVerts(s);

        // The assertion stops the case before the loop reads past a shorter result.
        ASSERT_EQ(s->CountVertices(), static_cast<int>(c.kept.size())) << c.what;
        for (std::size_t i = 0; i < c.kept.size(); ++i) {
            const int v = static_cast<int>(i);
            const float old = static_cast<float>(c.kept[i]);
            EXPECT_FLOAT_EQ(s->VertexX(v), old) << c.what;
            EXPECT_FLOAT_EQ(s->VertexZ(v), 100 * old) << c.what;
            EXPECT_FLOAT_EQ(s->VertexNZ(v), old) << c.what;
            EXPECT_NEAR(s->VertexRed(v), 10 * old, 1e-3) << c.what;
            EXPECT_FLOAT_EQ(s->VertexAlpha(v), 1.0f) << c.what;
            EXPECT_FLOAT_EQ(s->VertexV(v, 0), 0.2f * old) << c.what;
            EXPECT_FLOAT_EQ(s->VertexU(v, 1), 0.3f * old) << c.what;
        }
        EXPECT_EQ(Corners(*s), c.want_tris) << c.what;
    }
}

TEST(Surface, CompareOrdersOpaqueBeforeBlended) {
    auto a = NewSurface(), b = NewSurface();
    a->alpha_enable = 1;
    // A blended surface compares greater than an opaque one, so ascending order puts opaque
    // surfaces first; equal alpha settings and a null other surface both answer 0.
    EXPECT_EQ(a->Compare(b.get()), 1);
    EXPECT_EQ(b->Compare(a.get()), -1);
    b->alpha_enable = 1;
    EXPECT_EQ(a->Compare(b.get()), 0);
    EXPECT_EQ(a->Compare(nullptr), 0);
}

TEST(Surface, CornersInRangeTellsWhetherTrianglesCanBeDrawn) {
    auto s = Quad();
    EXPECT_TRUE(s->CornersInRange());
    // Dropping the vertices leaves triangles pointing at missing ones; dropping the triangles
    // afterwards leaves nothing to check, which counts as in range.
    s->ClearSurface(1, 0);
    EXPECT_FALSE(s->CornersInRange());
    s->ClearSurface(0, 1);
    EXPECT_TRUE(s->CornersInRange());
}

}  // namespace
}  // namespace korvelle_test
