/*
 * Builds a box tree once, at construction, and then only reads it when sweeping spheres. The
 * constructor drops triangles with bad vertex indices and takes each triangle's centre. createNode
 * then sorts by centre along the box's longest axis, halves the list, and recurses until the lists
 * are small enough for createLeaf, which also records each leaf. A sweep widens the segment's box
 * by the radius, maps it into mesh space, and descends only into overlapping nodes. Leaf triangles
 * are moved into the line's space and handed to the collision record's triangle test.
 */
#include "prismatek/collision/library/mesh_collider.h"

#include <algorithm>

namespace prismatek::collision {
namespace {

// The longest extent of the box; on ties y goes before z, and z before x.
int splitAxis(const Box& box) {
    // Example: an extent of (2, 2, 1) ties x and y, and y wins, giving axis 1.
    const Vector extent = box.max - box.min;
    const float longest = std::max({extent.x, extent.y, extent.z});
    if (extent.y == longest) return 1;
    if (extent.z == longest) return 2;
    return 0;
}

}  // namespace

MeshCollider::MeshCollider(const std::vector<Vertex>& vertices, const std::vector<Triangle>& triangles)
    : vertices_(vertices) {
    // This rejects negative indices as well as those at or past the vertex count, so with 4
    // vertices a triangle (0, 1, 4) is left out. Tree indices refer to positions in the filtered
    // list, not the caller's.
    const auto in_mesh = [count = vertices_.size()](std::int32_t v) {
        return v >= 0 && static_cast<std::size_t>(v) < count;
    };
    triangles_.reserve(triangles.size());
    for (const Triangle& tri : triangles) {
        if (std::all_of(std::begin(tri.verts), std::end(tri.verts), in_mesh)) triangles_.push_back(tri);
    }

    std::vector<Vector> centres;
    std::vector<std::int32_t> all;
    centres.reserve(triangles_.size());
    all.reserve(triangles_.size());
    for (std::size_t i = 0; i < triangles_.size(); ++i) {
        const Triangle& tri = triangles_[i];
        centres.push_back((corner(tri, 0) + corner(tri, 1) + corner(tri, 2)) / 3);
        all.push_back(static_cast<std::int32_t>(i));
    }
    // With no triangles the list is empty, so it becomes a single leaf whose box is empty and
    // overlaps nothing.
    tree_ = createNode(std::move(all), centres);
}

Vector MeshCollider::corner(const Triangle& tri, int k) const {
    const Vertex& v = vertices_[static_cast<std::size_t>(tri.verts[k])];
    return {v.x, v.y, v.z};
}

Box MeshCollider::triangleBox(const Triangle& tri) const {
    Box box;
    for (int k = 0; k < 3; ++k) box.update(corner(tri, k));
    return box;
}

Box MeshCollider::nodeBox(const std::vector<std::int32_t>& list) const {
    Box box;
    for (std::int32_t i : list) {
        const Triangle& tri = triangles_[static_cast<std::size_t>(i)];
        for (int k = 0; k < 3; ++k) box.update(corner(tri, k));
    }
    return box;
}

std::unique_ptr<MeshCollider::Node> MeshCollider::createNode(std::vector<std::int32_t> list,
                                                             const std::vector<Vector>& centres) {
    // Left takes the floor of half: 17 triangles split into 8 and 9, and 40 split into 20 and 20,
    // then into four leaves of 10.
    if (list.size() <= kLeafSize) return createLeaf(std::move(list));
    auto node = std::make_unique<Node>();
    node->box = nodeBox(list);
    const int axis = splitAxis(node->box);
    // The stable sort keeps index order among equal centres, so the same mesh always builds the
    // same tree. Centres that are not a number sort last.
    std::stable_sort(list.begin(), list.end(), [&](std::int32_t a, std::int32_t b) {
        return LessNanLast(Component(centres[static_cast<std::size_t>(a)], axis),
                           Component(centres[static_cast<std::size_t>(b)], axis));
    });
    const auto middle = list.begin() + static_cast<std::ptrdiff_t>(list.size() / 2);
    node->left = createNode(std::vector<std::int32_t>(list.begin(), middle), centres);
    node->right = createNode(std::vector<std::int32_t>(middle, list.end()), centres);
    return node;
}

std::unique_ptr<MeshCollider::Node> MeshCollider::createLeaf(std::vector<std::int32_t> list) {
    auto leaf = std::make_unique<Node>();
    leaf->box = nodeBox(list);
    leaf->triangles = std::move(list);
    // Left subtrees are built first, so leaves_ lists them left before right. The stored pointers
    // stay valid because each node stays in place on the heap, owned by its parent.
    leaves_.push_back(leaf.get());
    return leaf;
}

bool MeshCollider::collide(const Line& line, float radius, const Transform& tform, Collision* record) const {
    if (!tree_) return false;
    // Example: origin (0,0,0), direction (4,0,0) and radius 1 give the box (-1,-1,-1) to (5,1,1).
    Box query(line);
    const Vector grow(radius, radius, radius);
    query.min = query.min - grow;
    query.max = query.max + grow;
    // Into the mesh's own space once, so that no node box is ever mapped.
    return collide((-tform) * query, line, radius, tform, record, *tree_);
}

bool MeshCollider::collide(const Box& query, const Line& line, float radius, const Transform& tform,
                           Collision* record, const Node& node) const {
    if (!query.overlaps(node.box)) return false;
    // Both children are searched even after a hit, and each accepted hit overwrites surface and
    // index, so the record ends with the last triangle it accepted.
    if (node.left || node.right) {
        bool hit = false;
        if (node.left && collide(query, line, radius, tform, record, *node.left)) hit = true;
        if (node.right && collide(query, line, radius, tform, record, *node.right)) hit = true;
        return hit;
    }
    bool hit = false;
    for (std::int32_t i : node.triangles) {
        const Triangle& tri = triangles_[static_cast<std::size_t>(i)];
        // A cheap box test in mesh space is made before the three corners are mapped.
        if (!query.overlaps(triangleBox(tri))) continue;
        if (record->triangleCollide(line, radius, tform * corner(tri, 0), tform * corner(tri, 1),
                                    tform * corner(tri, 2))) {
            record->surface = tri.surface;
            record->index = tri.index;
            hit = true;
        }
    }
    return hit;
}

// Example: t = 1 and c = 0 read indices[5], while c = 2 reads indices[3].
std::int32_t TriangleVertex(std::int32_t t, std::int32_t c, const std::uint16_t* indices) {
    return indices[3 * t + 2 - c];
}

}  // namespace prismatek::collision
