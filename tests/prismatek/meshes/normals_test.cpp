// Smooth normals of whole meshes, built and read back through the surface interface, so
// the stored form (z negated, corners reversed) is crossed both ways.

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <numbers>

#include "mesh_fixture.h"

namespace korvelle_test {
namespace {

using MeshNormals = MeshTest;

float Dot(const Point& a, const Point& b) { return a[0] * b[0] + a[1] * b[1] + a[2] * b[2]; }
float Length(const Point& a) { return std::sqrt(Dot(a, a)); }

bool SamePlace(const Point& a, const Point& b) {
    for (int k = 0; k < 3; ++k)
        if (std::fabs(a[k] - b[k]) > 1e-6f) return false;
    return true;
}

// A UV sphere of radius 1 whose last column is computed at 360 degrees, so its seam
// repeats the first column's positions only to within rounding; wound to face outwards.
TMesh::Ptr RoundedSeamSphere() {
    constexpr int kRings = 6, kColumns = 10;
    auto mesh = TMesh::CreateMesh(nullptr);
    auto s = mesh->CreateSurface();
    const float pi = std::numbers::pi_v<float>;
    for (int ring = 0; ring <= kRings; ++ring) {
        const float polar = pi * static_cast<float>(ring) / kRings;
        // The poles are single points: rounding must not open them into tiny rings whose
        // sliver triangles would each add a whole (and inward) face normal.
        const float ring_radius = ring == 0 || ring == kRings ? 0.0f : std::sin(polar);
        for (int column = 0; column <= kColumns; ++column) {
            const float around = 2 * pi * static_cast<float>(column) / kColumns;
            s->AddVertex(ring_radius * std::sin(around), std::cos(polar), ring_radius * std::cos(around));
        }
    }
    const auto at = [](int ring, int column) { return ring * (kColumns + 1) + column; };
    for (int ring = 0; ring < kRings; ++ring)
        for (int column = 0; column < kColumns; ++column) {
            // Clockwise seen from outside, the engine's front.
            s->AddTriangle(at(ring, column), at(ring + 1, column + 1), at(ring, column + 1));
            s->AddTriangle(at(ring, column), at(ring + 1, column), at(ring + 1, column + 1));
        }
    return mesh;
}

// Every vertex of a closed solid around the origin gets a unit normal pointing outwards,
// and vertices at one place get the very same normal. A cube's corner leans towards the
// faces whose two triangles both touch it, but every face there pulls it outwards.
TEST_F(MeshNormals, ClosedSolidsSmoothOutwardsAndAgreeAtSharedPlaces) {
    const struct {
        const char* name;
        std::function<TMesh::Ptr()> make;
        float outwards;  // least cosine between normal and position
        bool every_axis;  // each component points out along its own axis
    } solids[] = {
        {"cube", [] { return TMesh::CreateCube(nullptr); }, 0.94f, true},
        {"sphere with a rounded seam", RoundedSeamSphere, 0.95f, false},
    };
    for (const auto& solid : solids) {
        SCOPED_TRACE(solid.name);
        auto mesh = solid.make();
        auto s = mesh->GetSurface(1);
        s->reset_vbo = 0;
        EXPECT_EQ(mesh->UpdateNormals(), 0);
        EXPECT_EQ(s->reset_vbo, TSurface::kResetNormals);
        for (int v = 0; v < s->CountVertices(); ++v) {
            SCOPED_TRACE(v);
            const Point p = Position(*s, v), n = Normal(*s, v);
            EXPECT_NEAR(Length(n), 1.0f, 1e-6f);
            EXPECT_GT(Dot(n, p) / Length(p), solid.outwards);
            if (solid.every_axis) {
                for (int k = 0; k < 3; ++k) EXPECT_GT(n[k] * p[k], 0.0f) << "axis " << k;
            }
            for (int other = 0; other < v; ++other) {
                if (!SamePlace(Position(*s, other), p)) continue;
                EXPECT_EQ(Normal(*s, other), n) << "vertex " << other;
            }
        }
    }
}

// Triangles without area add nothing: the cube smooths as it would without them, and a
// vertex that only they touch is left without a direction rather than with NaN.
TEST_F(MeshNormals, TrianglesWithoutAreaChangeNothing) {
    auto plain = TMesh::CreateCube(nullptr);
    plain->UpdateNormals();
    auto cube = TMesh::CreateCube(nullptr);
    auto s = cube->GetSurface(1);
    s->AddTriangle(0, 0, 1);   // two corners on one vertex
    s->AddTriangle(0, 1, 13);  // vertices 1 and 13 share a place
    const int apart = s->AddVertex(4, 4, 4);
    const int middle = s->AddVertex(5, 5, 5);
    const int end = s->AddVertex(6, 6, 6);
    s->AddTriangle(apart, middle, end);  // three corners on a line
    cube->UpdateNormals();

    const auto reference = plain->GetSurface(1);
    for (int v = 0; v < reference->CountVertices(); ++v) EXPECT_EQ(Normal(*s, v), Normal(*reference, v)) << v;
    for (int v : {apart, middle, end}) EXPECT_EQ(Normal(*s, v), (Point{0, 0, 0})) << v;
}

}  // namespace
}  // namespace korvelle_test
