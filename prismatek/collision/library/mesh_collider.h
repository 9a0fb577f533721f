#pragma once
// A mesh's triangles in a tree of axis-aligned boxes, so that a swept sphere reaches the
// exact triangle test only for the triangles whose bounds meet the box around the sweep.
// Leaves hold at most 16 triangles; inner nodes split their triangles in half along the
// longest extent of their box.

#include <cstdint>
#include <memory>
#include <vector>

#include "prismatek/collision/library/collision.h"
#include "prismatek/collision/library/transform.h"

namespace prismatek::collision {

class MeshCollider {
public:
    static constexpr std::size_t kLeafSize = 16;

    struct Vertex {
        float x = 0, y = 0, z = 0;
    };
    struct Triangle {
        std::int32_t surface = 0;  // counted from 1 in the mesh's surface order
        std::int32_t verts[3] = {0, 0, 0};  // into the collider's vertex list
        std::int32_t index = 0;    // within its surface, counted from 0
    };
    struct Node {
        Box box;  // of all corners of all triangles below
        std::unique_ptr<Node> left, right;
        std::vector<std::int32_t> triangles;  // leaves only
    };

    // Triangles that name a vertex outside the list are left out.
    MeshCollider(const std::vector<Vertex>& vertices, const std::vector<Triangle>& triangles);

    // Sweeps a sphere through the mesh placed by tform (mesh space to the line's space).
    // Every accepted triangle hit writes its surface and index into the record; true when
    // any did.
    bool collide(const Line& line, float radius, const Transform& tform, Collision* record) const;
    // True when a triangle of this mesh, placed into the other's space by tform, crosses a
    // triangle of the other.
    bool intersects(const MeshCollider& other, const Transform& tform) const;

    const std::vector<Vertex>& vertices() const { return vertices_; }
    const std::vector<Triangle>& triangles() const { return triangles_; }
    const Node* tree() const { return tree_.get(); }
    // All leaves, left subtree before right.
    const std::vector<const Node*>& leaves() const { return leaves_; }

private:
    Vector corner(const Triangle& tri, int k) const;
    Box triangleBox(const Triangle& tri) const;
    Box nodeBox(const std::vector<std::int32_t>& list) const;
    std::unique_ptr<Node> createNode(std::vector<std::int32_t> list, const std::vector<Vector>& centres);
    std::unique_ptr<Node> createLeaf(std::vector<std::int32_t> list);
    bool collide(const Box& query, const Line& line, float radius, const Transform& tform, Collision* record,
                 const Node& node) const;

    std::vector<Vertex> vertices_;
    std::vector<Triangle> triangles_;
    std::unique_ptr<Node> tree_;
    std::vector<const Node*> leaves_;
};

// The geometry a mesh hands over, surface after surface, before its tree is built.
struct MeshInfo {
    std::vector<MeshCollider::Triangle> triangles;
    std::vector<MeshCollider::Vertex> vertices;
};

// Corner c (0 to 2) of triangle t in an index array of three per triangle; corner 0 is
// the triangle's third stored index, as surfaces store corners reversed.
std::int32_t TriangleVertex(std::int32_t t, std::int32_t c, const std::uint16_t* indices);

}  // namespace prismatek::collision
