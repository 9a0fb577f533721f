/*
 * Checks the mesh primitives the engine builds from a segment count: which counts it refuses, how
 * many vertices and triangles land in each surface, and how a sphere too large for one surface
 * spills into a second. It also checks where positions, normals and both texture-coordinate sets
 * fall on the cube, sphere, cylinder and cone. Each test builds a primitive without a parent and
 * reads it back through its surfaces. Layouts turns a mesh into an ordered list of per-surface
 * counts, so a whole case is compared at once.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <vector>

#include "mesh_fixture.h"

namespace korvelle_test {
namespace {

using Primitives = MeshTest;

// Counts of one surface; a mesh's expected shape is a list of these in surface order.
struct Layout {
    int vertices, triangles;
};

// Index 0 holds the first surface CountedSurfaces yields, which the assertions below label surface
// 1.
std::vector<Layout> Layouts(const TMesh& mesh) {
    std::vector<Layout> out;
    for (const auto& s : mesh.CountedSurfaces()) out.push_back({s->CountVertices(), s->CountTriangles()});
    return out;
}

// From these cases, spheres refuse 1 and 101 segments, and cylinders and cones refuse 2 and 101,
// with the solid flag either way. The other tests show 2, 3 and 100 are accepted.
TEST_F(Primitives, SegmentCountsOutsideTheRangeMakeNothing) {
    const struct {
        const char* what;
        std::function<TMesh::Ptr()> make;
    } cases[] = {
        {"sphere 1", [] { return TMesh::CreateSphere(1, nullptr); }},
        {"sphere 101", [] { return TMesh::CreateSphere(101, nullptr); }},
        {"cylinder 2", [] { return TMesh::CreateCylinder(2, 1, nullptr); }},
        {"cylinder 101", [] { return TMesh::CreateCylinder(101, 0, nullptr); }},
        {"cone 2", [] { return TMesh::CreateCone(2, 1, nullptr); }},
        {"cone 101", [] { return TMesh::CreateCone(101, 0, nullptr); }},
    };
    // A refused count must return null and also leave no entity behind in the world, so WorldSize
    // is checked after each case.
    for (const auto& c : cases) {
        EXPECT_EQ(c.make(), nullptr) << c.what;
        EXPECT_EQ(WorldSize(), 0) << c.what;
    }
}

// Sphere counts follow 8n² − 4n vertices and 4n² − 4n triangles: 3 segments give 72 − 12 = 60 and
// 36 − 12 = 24, and 90 give 64440 and 32040, still in one surface; two segments have 16 vertices
// instead of 24. Cylinder sides have 2(n + 1) vertices and 2n triangles, and flag 1 adds a surface
// of 2n vertices, while 2 adds none. Cones have 2n + 1 side vertices and n triangles, and caps
// have n + 1 vertices and n − 1 triangles.
TEST_F(Primitives, SurfaceLayouts) {
    const struct {
        const char* what;
        std::function<TMesh::Ptr()> make;
        std::vector<Layout> want;
    } cases[] = {
        {"cube", [] { return TMesh::CreateCube(nullptr); }, {{24, 12}}},
        {"sphere 2", [] { return TMesh::CreateSphere(2, nullptr); }, {{16, 8}}},
        {"sphere 3", [] { return TMesh::CreateSphere(3, nullptr); }, {{60, 24}}},
        {"sphere 8", [] { return TMesh::CreateSphere(8, nullptr); }, {{480, 224}}},
        {"sphere 90", [] { return TMesh::CreateSphere(90, nullptr); }, {{64440, 32040}}},
        {"open cylinder 3", [] { return TMesh::CreateCylinder(3, 0, nullptr); }, {{8, 6}}},
        {"solid cylinder 3", [] { return TMesh::CreateCylinder(3, 1, nullptr); }, {{8, 6}, {6, 2}}},
        {"cylinder 8 with solid 2", [] { return TMesh::CreateCylinder(8, 2, nullptr); }, {{18, 16}}},
        {"open cone 3", [] { return TMesh::CreateCone(3, 0, nullptr); }, {{7, 3}}},
        {"solid cone 3", [] { return TMesh::CreateCone(3, 1, nullptr); }, {{7, 3}, {4, 2}}},
        {"solid cone 100", [] { return TMesh::CreateCone(100, 1, nullptr); }, {{201, 100}, {101, 99}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        auto mesh = c.make();
        ASSERT_TRUE(mesh);
        EXPECT_EQ(mesh->EntityClass(), "Mesh");
        const auto got = Layouts(*mesh);
        // Asserting the surface count first keeps the index loop from reading past either list.
        ASSERT_EQ(got.size(), c.want.size());
        for (std::size_t i = 0; i < got.size(); ++i) {
            EXPECT_EQ(got[i].vertices, c.want[i].vertices) << "surface " << i + 1;
            EXPECT_EQ(got[i].triangles, c.want[i].triangles) << "surface " << i + 1;
        }
    }
}

// From 91 segments a sphere has more vertices than 16-bit corners reach: it goes on in a
// second surface instead of wrapping its indices.
TEST_F(Primitives, LargeSpheresSpillIntoAnotherSurface) {
    // 91 is the first count whose 8n² − 4n vertices, 65884, exceed the 65536 indices 16 bits can
    // hold; 100 is the largest accepted count.
    for (int n : {91, 100}) {
        SCOPED_TRACE(n);
        auto sphere = TMesh::CreateSphere(n, nullptr);
        ASSERT_TRUE(sphere);
        EXPECT_EQ(sphere->CountSurfaces(), 2);
        // The totals match the single-surface formula, so spilling duplicates no vertices: 91
        // segments give 65884 vertices and 32760 triangles.
        EXPECT_EQ(sphere->CountVertices(), 8 * n * n - 4 * n);
        EXPECT_EQ(sphere->CountTriangles(), 4 * n * n - 4 * n);
        for (const auto& s : sphere->CountedSurfaces()) {
            EXPECT_LE(s->CountVertices(), TMesh::kMaxSurfaceVertices);
            // Each corner must index into its own surface, so an index that wrapped or referred to
            // the other surface's numbering would fail here.
            for (int corner : CornerList(*s)) ASSERT_LT(corner, s->CountVertices());
        }
    }
}

// Four vertices per face make 24, so a corner such as (−1, −1, −1) is vertex 0 with the −z normal
// and again vertex 20 with the −x normal. These normals are the face's own, not smoothed, and both
// coordinate sets hold the same values.
TEST_F(Primitives, CubeVerticesAreTheTableWithFaceNormals) {
    auto cube = TMesh::CreateCube(nullptr);
    auto s = cube->GetSurface(1);
    const struct {
        int vertex;
        Point position, normal;
        float u, v;
    } cases[] = {
        {0, {-1, -1, -1}, {0, 0, -1}, 0, 1},
        {6, {1, 1, 1}, {0, 0, 1}, 0, 0},
        {9, {-1, 1, 1}, {0, 1, 0}, 0, 0},
        {15, {1, -1, -1}, {0, -1, 0}, 1, 0},
        {20, {-1, -1, -1}, {-1, 0, 0}, 1, 1},
        {23, {1, -1, -1}, {1, 0, 0}, 0, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.vertex);
        EXPECT_TRUE(PointNear(Position(*s, c.vertex), c.position, 0.0f));
        EXPECT_TRUE(PointNear(Normal(*s, c.vertex), c.normal, 0.0f));
        for (int set = 0; set < 2; ++set) {
            EXPECT_EQ(s->VertexU(c.vertex, set), c.u);
            EXPECT_EQ(s->VertexV(c.vertex, set), c.v);
        }
    }
    // Index 3 × 2 is the first corner of triangle 2.
    EXPECT_EQ(CornerList(*s)[3 * 2], 6);  // (6, 5, 4) opens the z = 1 face
    // Each triangle faces the way its corners' normals point.
    for (int t = 0; t < s->CountTriangles(); ++t) {
        // The triangle normal follows the winding, so a positive dot product with its first
        // corner's stored normal shows the winding agrees with the table.
        const int corner = s->TriangleVertex(t, 0);
        const float facing = s->TriangleNX(t) * s->VertexNX(corner) + s->TriangleNY(t) * s->VertexNY(corner) +
                             s->TriangleNZ(t) * s->VertexNZ(corner);
        EXPECT_GT(facing, 0.0f) << "triangle " << t;
    }
}

// U falls as positions move round from +z towards +x: on two segments vertex 2 sits at +z halfway
// down in V, vertex 3 at +x has U 0.75, and the top pole takes 0.875. Two segments leave the
// second set all zero.
TEST_F(Primitives, SpheresStartOnPlusZAndUFallsAroundThem) {
    auto two = TMesh::CreateSphere(2, nullptr)->GetSurface(1);
    EXPECT_TRUE(PointNear(Position(*two, 0), {0, 1, 0}, 0.0f));
    EXPECT_FLOAT_EQ(two->VertexU(0), 0.875f);
    EXPECT_TRUE(PointNear(Position(*two, 2), {0, 0, 1}, 1e-6f));
    EXPECT_FLOAT_EQ(two->VertexV(2), 0.5f);
    EXPECT_TRUE(PointNear(Position(*two, 3), {1, 0, 0}, 1e-6f));
    EXPECT_FLOAT_EQ(two->VertexU(3), 0.75f);
    for (int v = 0; v < two->CountVertices(); ++v) {
        EXPECT_EQ(two->VertexU(v, 1), 0.0f);
        EXPECT_EQ(two->VertexV(v, 1), 0.0f);
    }

    // Three segments: 36 cap vertices without the second set, then 24 band vertices with it.
    auto three = TMesh::CreateSphere(3, nullptr)->GetSurface(1);
    // Only band vertices copy their first set into the second, so the check splits at index 36.
    for (int v = 0; v < three->CountVertices(); ++v) {
        const bool band = v >= 36;
        EXPECT_EQ(three->VertexU(v, 1), band ? three->VertexU(v, 0) : 0.0f) << v;
        EXPECT_EQ(three->VertexV(v, 1), band ? three->VertexV(v, 0) : 0.0f) << v;
    }
    // Ring 1 of slice 0 lies at polar angle 60 degrees on the +z side.
    EXPECT_TRUE(PointNear(Position(*three, 2), {0, 0.5f, 0.8660254f}, 1e-6f));
    // Vertex 3 mirrors vertex 2 across y = 0, at polar angle 120 degrees.
    EXPECT_TRUE(PointNear(Position(*three, 3), {0, -0.5f, 0.8660254f}, 1e-6f));
}

// Smooth normals of a sphere point away from its centre: the winding faces outwards.
TEST_F(Primitives, SphereNormalsPointOutwardsAndCloseTheSeam) {
    // The positions lie at radius 1, so the dot product is a cosine; two segments are coarse
    // enough that only 0.5 is asked, while seven must reach 0.95.
    for (int n : {2, 7}) {
        auto s = TMesh::CreateSphere(n, nullptr)->GetSurface(1);
        for (int v = 0; v < s->CountVertices(); ++v) {
            const Point p = Position(*s, v), nv = Normal(*s, v);
            const float along = p[0] * nv[0] + p[1] * nv[1] + p[2] * nv[2];
            EXPECT_GT(along, n == 2 ? 0.5f : 0.95f) << "segments " << n << " vertex " << v;
        }
    }
    // Ring 1 where the first slice starts and where the last slice ends.
    auto seven = TMesh::CreateSphere(7, nullptr)->GetSurface(1);
    // 6 × 13 + 4 is 82. Equality is exact: the seam must repeat the first position bit for bit, so
    // both get one smoothed normal, and U ends at 0.
    const int first = 2, last = 6 * 13 + 4;
    EXPECT_EQ(Position(*seven, last), Position(*seven, first));
    EXPECT_EQ(Normal(*seven, last), Normal(*seven, first));
    EXPECT_EQ(seven->VertexU(last), 0.0f);
}

// The side surface holds the top ring as vertices 0 to 7 and the bottom ring as 8 to 15, eight per
// ring for seven segments. Each ring starts at +z with U 1 and ends back there with U 0.
TEST_F(Primitives, RimsStartOnPlusZAndCloseTheirSeam) {
    // Seven segments: a step that single precision cannot hold exactly.
    auto cylinder = TMesh::CreateCylinder(7, 1, nullptr);
    auto side = cylinder->GetSurface(1);
    const struct {
        int first, last;
        float y, v;
    } rings[] = {{0, 7, 1, 0}, {8, 15, -1, 1}};
    for (const auto& ring : rings) {
        EXPECT_TRUE(PointNear(Position(*side, ring.first), {0, ring.y, 1}, 1e-6f));
        // The seam closes exactly, so both of its vertices smooth to one normal.
        EXPECT_EQ(Position(*side, ring.last), Position(*side, ring.first));
        EXPECT_EQ(Normal(*side, ring.last), Normal(*side, ring.first));
        EXPECT_EQ(side->VertexU(ring.first), 1.0f);
        EXPECT_EQ(side->VertexU(ring.last), 0.0f);
        EXPECT_EQ(side->VertexV(ring.first, 1), ring.v);
        // U must strictly fall along each ring, so no step repeats or wraps early.
        for (int k = ring.first + 1; k <= ring.last; ++k) EXPECT_LT(side->VertexU(k), side->VertexU(k - 1));
    }
    // Surface 2 interleaves the two caps: vertex 0 is on the top rim and vertex 1 on the bottom,
    // each with a flat ±y normal and second-set coordinates (0.5, 1).
    auto caps = cylinder->GetSurface(2);
    EXPECT_TRUE(PointNear(Position(*caps, 0), {0, 1, 1}, 1e-6f));
    EXPECT_TRUE(PointNear(Position(*caps, 1), {0, -1, 1}, 1e-6f));
    EXPECT_FLOAT_EQ(caps->VertexU(0, 1), 0.5f);
    EXPECT_FLOAT_EQ(caps->VertexV(0, 1), 1.0f);
    EXPECT_TRUE(PointNear(Normal(*caps, 0), {0, 1, 0}, 1e-6f));
    EXPECT_TRUE(PointNear(Normal(*caps, 1), {0, -1, 0}, 1e-6f));

    // The side runs A0, E0, E1, A1, E2 and so on, each slice adding an apex and an edge vertex,
    // which gives the 2n + 1 count. U falls by 0.25 per slice on four segments.
    auto cone = TMesh::CreateCone(4, 0, nullptr)->GetSurface(1);
    EXPECT_TRUE(PointNear(Position(*cone, 0), {0, 1, 0}, 0.0f));
    EXPECT_FLOAT_EQ(cone->VertexU(0), 0.875f) << "the apex sits in the middle of its slice";
    EXPECT_TRUE(PointNear(Position(*cone, 1), {0, -1, 1}, 1e-6f));
    EXPECT_TRUE(PointNear(Position(*cone, 2), {1, -1, 0}, 1e-6f));
    EXPECT_FLOAT_EQ(cone->VertexU(2), 0.75f);
    EXPECT_FLOAT_EQ(cone->VertexU(3), 0.625f) << "the second apex";
    EXPECT_EQ(cone->VertexU(3, 1), cone->VertexU(3, 0)) << "every side vertex has both sets";
    // Each side triangle starts at the slice's later edge vertex, so triangle 0 begins at vertex 2
    // and triangle 1 at vertex 4.
    EXPECT_EQ(CornerList(*cone)[0], 2);  // (E1, A0, E0)
    EXPECT_EQ(CornerList(*cone)[3], 4);  // (E2, A1, E1)
}

// The last cap triangle of a solid cone has no area; it must not spoil the cap's normals.
TEST_F(Primitives, SolidConeCapNormalsAreWholeNumbers) {
    // Finiteness is asserted on every surface before the cap is compared with flat −y, so a NaN
    // stops the case and reports its segment count and vertex.
    for (int n : {3, 17, 100}) {
        auto cone = TMesh::CreateCone(n, 1, nullptr);
        for (const auto& s : cone->CountedSurfaces())
            for (int v = 0; v < s->CountVertices(); ++v)
                for (int k = 0; k < 3; ++k) ASSERT_TRUE(std::isfinite(Normal(*s, v)[k])) << n << " " << v;
        auto cap = cone->GetSurface(2);
        for (int v = 0; v < cap->CountVertices(); ++v)
            EXPECT_TRUE(PointNear(Normal(*cap, v), {0, -1, 0}, 1e-5f)) << n << " " << v;
    }
}

}  // namespace
}  // namespace korvelle_test
