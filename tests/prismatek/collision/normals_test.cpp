/*
 * Tests C_UpdateNormals, which writes a smooth unit normal per vertex of a StoredSurface, and
 * collision::GroupPositions. The helpers read stored coordinates with z negated to get back the
 * coordinates addVertex took. The normal tests show that a face points along (B - A) x (C - B),
 * and that each triangle touching a position adds its unit face normal once. They also show that
 * vertices at matching positions share one result, and that degenerate or cancelling sums come out
 * as zero rather than NaN.
 */
#include <algorithm>
#include <cmath>
#include <numeric>

#include "prismatek/collision/library/flat.h"
#include "prismatek/collision/library/position_groups.h"
#include "test_geometry.h"

namespace korvelle_test {
namespace {

using namespace prismatek;
using collision::Vector;

// Smooth normals of a stored surface, turned back to interface coordinates.
std::vector<Vector> smooth(const StoredSurface& s) {
    // Seeded with 99 so that the zeros expected later can only come from C_UpdateNormals writing
    // them.
    std::vector<float> out(s.coords.size(), 99);
    C_UpdateNormals(s.triangleCount(), s.vertexCount(), s.tris.data(), s.coords.data(), out.data());
    std::vector<Vector> normals;
    for (std::size_t i = 0; i < out.size(); i += 3) normals.emplace_back(out[i], out[i + 1], -out[i + 2]);
    return normals;
}

Vector position(const StoredSurface& s, int v) {
    return {s.coords[3 * v], s.coords[3 * v + 1], -s.coords[3 * v + 2]};
}

// Adds a triangle wound so that it faces away from the given point.
void addFacingAway(StoredSurface& s, int a, int b, int c, const Vector& inside) {
    const Vector A = position(s, a), B = position(s, b), C = position(s, c);
    // This is the direction the normals follow: for the first test's triangle, (0, 1, 0) x (1, -1,
    // 0) gives (0, 0, -1).
    const Vector face = (B - A).cross(C - B);
    if (face.dot(A - inside) >= 0) {
        s.addTriangle(a, b, c);
    } else {
        s.addTriangle(a, c, b);
    }
}

TEST(SmoothNormals, AClockwiseTriangleFacesItsViewer) {
    StoredSurface s;
    s.addVertex(0, 0, 0);
    s.addVertex(0, 1, 0);
    s.addVertex(1, 0, 0);
    s.addTriangle(0, 1, 2);
    for (const Vector& n : smooth(s)) EXPECT_EQ(n, Vector(0, 0, -1));
}

TEST(SmoothNormals, EveryTouchingTriangleCountsOnceWhateverItsSize) {
    StoredSurface s;
    // A unit quad in z = 0 split through its corner at the origin, and a large triangle
    // in x = 0 touching that corner.
    const int origin = s.addVertex(0, 0, 0);
    const int right = s.addVertex(1, 0, 0);
    const int far = s.addVertex(1, 1, 0);
    const int up = s.addVertex(0, 1, 0);
    const int wall = s.addVertex(0, 0, 0);  // another vertex at the origin
    const int wall_up = s.addVertex(0, 50, 0);
    const int wall_back = s.addVertex(0, 0, 50);
    s.addTriangle(origin, far, right);  // faces -z
    s.addTriangle(origin, up, far);     // faces -z
    s.addTriangle(wall, wall_back, wall_up);  // faces -x
    const std::vector<Vector> normals = smooth(s);
    // Unit face normals are summed once per triangle: two of (0, 0, -1) plus (-1, 0, 0) give (-1,
    // 0, -2), of length sqrt 5. The wall's far larger area and its 90-degree corner, against 45
    // for each quad half, give it no extra weight.
    const Vector expected = Vector(-1, 0, -2) / std::sqrt(5.0f);
    ExpectNear(normals[origin], expected);
    EXPECT_EQ(normals[wall], normals[origin]);
    ExpectNear(normals[right], {0, 0, -1});
    ExpectNear(normals[wall_up], {-1, 0, 0});
}

TEST(SmoothNormals, CubeCornersPointOutwardAndAgreeAcrossFaces) {
    StoredSurface s;
    const Vector centre(0, 0, 0);
    // Each face its own four vertices: a corner's three vertices share one normal.
    for (int axis = 0; axis < 3; ++axis) {
        for (float side : {-1.0f, 1.0f}) {
            int v[4];
            const float square[4][2] = {{-1, -1}, {1, -1}, {1, 1}, {-1, 1}};
            for (int k = 0; k < 4; ++k) {
                float p[3];
                // p holds side on the fixed axis and the square's corners on the next two axes, so
                // each face gets four new vertices.
                p[axis] = side;
                p[(axis + 1) % 3] = square[k][0];
                p[(axis + 2) % 3] = square[k][1];
                v[k] = s.addVertex(p[0], p[1], p[2]);
            }
            addFacingAway(s, v[0], v[1], v[2], centre);
            addFacingAway(s, v[0], v[2], v[3], centre);
        }
    }
    const std::vector<Vector> normals = smooth(s);
    // Each of the 24 vertices must be unit length and match its corner's sign on every axis. It
    // must also equal every earlier vertex at the same position.
    for (int v = 0; v < s.vertexCount(); ++v) {
        const Vector p = position(s, v);
        EXPECT_NEAR(normals[v].length(), 1, 1e-6f);
        EXPECT_GT(normals[v].x * p.x, 0);
        EXPECT_GT(normals[v].y * p.y, 0);
        EXPECT_GT(normals[v].z * p.z, 0);
        for (int other = 0; other < v; ++other) {
            if (position(s, other) == p) {
                EXPECT_EQ(normals[other], normals[v]);
            }
        }
    }
}

TEST(SmoothNormals, ASphereIsSmoothAcrossItsSeamAndPoles) {
    StoredSurface s;
    const int rings = 8, segments = 12;
    const float pi = std::acos(-1.0f);
    // Seam and pole vertices repeat positions that rounding leaves a hair apart.
    for (int ring = 0; ring <= rings; ++ring) {
        // Rings 0 and 8 are the poles, whose 13 vertices each sit at one point up to rounding, and
        // column 12 repeats column 0.
        const float polar = pi * static_cast<float>(ring) / rings;
        for (int seg = 0; seg <= segments; ++seg) {
            const float around = 2 * pi * static_cast<float>(seg) / segments;
            s.addVertex(std::sin(polar) * std::cos(around), std::cos(polar), std::sin(polar) * std::sin(around));
        }
    }
    const auto at = [&](int ring, int seg) { return ring * (segments + 1) + seg; };
    for (int ring = 0; ring < rings; ++ring) {
        for (int seg = 0; seg < segments; ++seg) {
            // Skipping this triangle on ring 0, and the next one on the last ring, leaves out
            // triangles with two corners on a pole.
            if (ring > 0) addFacingAway(s, at(ring, seg), at(ring, seg + 1), at(ring + 1, seg), {});
            if (ring < rings - 1) addFacingAway(s, at(ring, seg + 1), at(ring + 1, seg + 1), at(ring + 1, seg), {});
        }
    }
    const std::vector<Vector> normals = smooth(s);
    for (int ring = 0; ring <= rings; ++ring) {
        SCOPED_TRACE(ring);
        EXPECT_EQ(normals[at(ring, 0)], normals[at(ring, segments)]);
        for (int seg = 0; seg <= segments; ++seg) {
            EXPECT_GT(normals[at(ring, seg)].dot(position(s, at(ring, seg))), 0.97f);
        }
    }
    for (int seg = 1; seg <= segments; ++seg) {
        EXPECT_EQ(normals[at(0, seg)], normals[at(0, 0)]);
        EXPECT_EQ(normals[at(rings, seg)], normals[at(rings, 0)]);
    }
}

TEST(SmoothNormals, DirectionlessTrianglesAndSumsGiveNoNumbersThatAreNotNumbers) {
    StoredSurface s;
    const int a = s.addVertex(0, 0, 0);
    const int b = s.addVertex(0, 1, 0);
    const int c = s.addVertex(1, 0, 0);
    s.addTriangle(a, b, c);
    // Zero-area triangles add nothing, so a and b keep the first triangle's normal alone.
    s.addTriangle(a, a, b);  // two corners at one place
    s.addTriangle(a, b, b);
    const int lone = s.addVertex(5, 5, 5);
    const int line_end = s.addVertex(7, 5, 5);
    s.addTriangle(lone, line_end, s.addVertex(9, 5, 5));  // three corners on a line
    const int p = s.addVertex(3, 0, 0);
    const int q = s.addVertex(3, 1, 0);
    const int r = s.addVertex(4, 0, 0);
    s.addTriangle(p, q, r);
    // Its face normal cancels the one before, leaving p, q and r a zero sum that must come out as
    // zero; EXPECT_EQ fails on NaN.
    s.addTriangle(p, r, q);  // the same triangle facing the other way
    s.addVertex(8, 8, 8);   // touched by no triangle
    const std::vector<Vector> normals = smooth(s);
    EXPECT_EQ(normals[a], Vector(0, 0, -1));
    EXPECT_EQ(normals[b], Vector(0, 0, -1));
    for (int v : {lone, line_end, p, q, r, s.vertexCount() - 1}) {
        SCOPED_TRACE(v);
        EXPECT_EQ(normals[v], Vector(0, 0, 0));
    }
}

TEST(SmoothNormals, CornersAreUnsignedAndOnlyCountedElementsAreTouched) {
    StoredSurface s;
    for (int i = 0; i < 40000; ++i) s.addVertex(static_cast<float>(i), 0, 0);
    // Lifting vertex 39998 to y = 1 gives the triangle area: (1, 1, 0) x (1, -1, 0) is (0, 0, -2),
    // facing -z.
    s.coords[3 * 39998 + 1] = 1;
    s.addTriangle(39997, 39998, 39999);
    s.tris.insert(s.tris.end(), {0, 1, 40000});  // a corner past the vertices is passed over
    const std::vector<Vector> normals = smooth(s);
    ExpectNear(normals[39999], {0, 0, -1});
    // Corner 40000 puts the appended triangle out, so vertex 0 gets nothing.
    EXPECT_EQ(normals[0], Vector(0, 0, 0));

    float untouched[3] = {7, 7, 7};
    // With a vertex count of 0 every corner is out of range, so the first output entry keeps its
    // 7.
    C_UpdateNormals(s.triangleCount(), 0, s.tris.data(), s.coords.data(), untouched);
    EXPECT_EQ(untouched[0], 7);
}

TEST(PositionGroups, PositionsWithinAMillionthShareAGroup) {
    // The float spacing just above 16 is 2^-19, about 1.9 millionths, so these neighbours lie
    // farther apart than the tolerance. Near 10 the spacing is 2^-20, which is within it.
    const float above_sixteen = std::nextafter(16.0f, 17.0f);
    const struct {
        const char* name;
        Vector a, b;
        bool shared;
    } cases[] = {
        {"a millionth apart", {0, 0, 0}, {0.000001f, 0, 0}, true},
        {"more than a millionth apart", {0, 0, 0}, {0.0000011f, 0, 0}, false},
        {"apart in z only", {0, 0, 0}, {0, 0, 0.0000011f}, false},
        {"a millionth apart near ten", {10, 0, 0}, {10.000001f, 0, 0}, true},
        {"neighbouring values above sixteen", {16, 0, 0}, {above_sixteen, 0, 0}, false},
        {"not a number", {NAN, 0, 0}, {NAN, 0, 0}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::vector<Vector> positions = {c.a, c.b};
        const std::vector<std::int32_t> group = collision::GroupPositions(positions);
        EXPECT_EQ(group[0], 0);
        // A group is numbered by its first member's index, so the second position gets 0 when
        // shared and its own index 1 otherwise.
        EXPECT_EQ(group[1], c.shared ? 0 : 1);
    }
}

TEST(PositionGroups, ChainsOfMatchesFormOneGroupWhateverTheOrder) {
    // p matches q and q matches r, while p and r lie apart.
    const Vector chain[3] = {{0, 0, 0}, {0.0000008f, 0, 0.0000008f}, {0.0000016f, 0, 0.0000016f}};
    int order[3] = {0, 1, 2};
    do {
        const std::vector<Vector> positions = {chain[order[0]], chain[order[1]], chain[order[2]], {1, 1, 1}};
        // next_permutation from the sorted start visits all six orders. The unrelated fourth point
        // keeps its own index 3.
        EXPECT_EQ(collision::GroupPositions(positions), (std::vector<std::int32_t>{0, 0, 0, 3}));
    } while (std::next_permutation(order, order + 3));
}

}  // namespace
}  // namespace korvelle_test
