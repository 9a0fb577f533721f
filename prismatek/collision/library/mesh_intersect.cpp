// Whether two meshes touch: a plain yes or no, from the leaves of both trees.

#include <algorithm>
#include <array>

#include "prismatek/collision/library/mesh_collider.h"

namespace prismatek::collision {
namespace {

using Corners = std::array<Vector, 3>;

// The three planes that stand on the edges of a triangle, at right angles to it, with
// normals pointing into it.
std::array<Plane, 3> edgePlanes(const Corners& a, const Vector& n) {
    return {Plane(a[0] + n, a[1], a[0]), Plane(a[1] + n, a[2], a[1]), Plane(a[2] + n, a[0], a[2])};
}

// Whether a segment that lies in a triangle's plane meets the triangle: the segment is
// clipped by the three edge planes and must keep some length (or a point).
bool segmentMeetsTriangle(const std::array<Plane, 3>& edges, const Vector& e0, const Vector& e1) {
    float first = 0, last = 1;
    for (const Plane& edge : edges) {
        const float d0 = edge.signedDistance(e0);
        const float d1 = edge.signedDistance(e1);
        if (d0 < 0 && d1 < 0) return false;
        if (d0 < 0) first = std::max(first, d0 / (d0 - d1));
        if (d1 < 0) last = std::min(last, d0 / (d0 - d1));
    }
    return first <= last;
}

// True when an edge of triangle b passes through triangle a. A triangle a of no area has
// no inside for an edge to pass through.
bool triTest(const Corners& a, const Corners& b) {
    const Plane plane(a[0], a[1], a[2]);
    const Vector& n = plane.normal;
    if (!n.finite()) return false;
    const std::array<Plane, 3> edges = edgePlanes(a, n);
    for (int k = 0; k < 3; ++k) {
        const Vector& e0 = b[k];
        const Vector& e1 = b[(k + 1) % 3];
        const float height = n.dot(e0) + plane.distance;
        const float rise = n.dot(e1 - e0);
        if (rise == 0) {
            // Parallel to the plane: it can only touch a while lying in the plane.
            if (height == 0 && segmentMeetsTriangle(edges, e0, e1)) return true;
            continue;
        }
        const float t = -height / rise;
        if (!(t >= 0 && t <= 1)) continue;
        const Vector p = e0 + (e1 - e0) * t;
        bool inside = true;
        for (const Plane& edge : edges) inside = inside && edge.signedDistance(p) >= 0;
        if (inside) return true;
    }
    return false;
}

}  // namespace

bool MeshCollider::intersects(const MeshCollider& other, const Transform& tform) const {
    if (!tree_ || !other.tree_) return false;
    if (!(tform * tree_->box).overlaps(other.tree_->box)) return false;
    std::array<Corners, kLeafSize> mapped;
    for (const Node* mine : leaves_) {
        const Box mine_box = tform * mine->box;
        bool mapped_yet = false;
        for (const Node* theirs : other.leaves_) {
            if (!mine_box.overlaps(theirs->box)) continue;
            if (!mapped_yet) {
                // Once per leaf of this mesh, and only when some leaf of the other is near.
                for (std::size_t k = 0; k < mine->triangles.size(); ++k) {
                    const Triangle& tri = triangles_[static_cast<std::size_t>(mine->triangles[k])];
                    mapped[k] = {tform * corner(tri, 0), tform * corner(tri, 1), tform * corner(tri, 2)};
                }
                mapped_yet = true;
            }
            for (std::int32_t j : theirs->triangles) {
                const Triangle& tri = other.triangles_[static_cast<std::size_t>(j)];
                const Corners b{other.corner(tri, 0), other.corner(tri, 1), other.corner(tri, 2)};
                for (std::size_t k = 0; k < mine->triangles.size(); ++k) {
                    if (triTest(mapped[k], b) || triTest(b, mapped[k])) return true;
                }
            }
        }
    }
    return false;
}

}  // namespace prismatek::collision
