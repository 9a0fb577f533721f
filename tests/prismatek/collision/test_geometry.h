#pragma once
// Shared helpers of the collision tests: vector comparison and small meshes.

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "prismatek/collision/library/geometry.h"
#include "prismatek/collision/library/mesh_collider.h"

namespace korvelle_test {

using prismatek::collision::MeshCollider;
using prismatek::collision::Vector;

inline void ExpectNear(const Vector& actual, const Vector& expected, float tolerance = 1e-5f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

// A mesh of separate triangles, each with its own three vertices, all in surface 1.
struct Soup {
    std::vector<MeshCollider::Vertex> vertices;
    std::vector<MeshCollider::Triangle> triangles;

    void add(const Vector& a, const Vector& b, const Vector& c) {
        const auto first = static_cast<std::int32_t>(vertices.size());
        for (const Vector& v : {a, b, c}) vertices.push_back({v.x, v.y, v.z});
        MeshCollider::Triangle tri;
        tri.surface = 1;
        tri.verts[0] = first;
        tri.verts[1] = first + 1;
        tri.verts[2] = first + 2;
        tri.index = static_cast<std::int32_t>(triangles.size());
        triangles.push_back(tri);
    }
    MeshCollider build() const { return MeshCollider(vertices, triangles); }
};

// A surface's arrays as the engine stores them: z negated, each triangle's corners reversed.
struct StoredSurface {
    std::vector<float> coords;
    std::vector<std::uint16_t> tris;

    int addVertex(float x, float y, float z) {
        coords.insert(coords.end(), {x, y, -z});
        return static_cast<int>(coords.size() / 3 - 1);
    }
    void addTriangle(int a, int b, int c) {
        tris.insert(tris.end(), {static_cast<std::uint16_t>(c), static_cast<std::uint16_t>(b),
                                 static_cast<std::uint16_t>(a)});
    }
    int vertexCount() const { return static_cast<int>(coords.size() / 3); }
    int triangleCount() const { return static_cast<int>(tris.size() / 3); }
};

}  // namespace korvelle_test
