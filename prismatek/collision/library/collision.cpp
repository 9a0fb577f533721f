#include "prismatek/collision/library/collision.h"

#include <algorithm>
#include <array>
#include <optional>
#include <span>

#include "prismatek/collision/library/transform.h"

namespace prismatek::collision {
namespace {

// How far the start of a line may lie behind a contact plane and still be hit there: a
// sphere resting on a surface, nudged by rounding, must not fall through it.
constexpr float kBehindTolerance = 0.001f;

// The earlier root of A t^2 + B t + C = 0 (A > 0), or none when the sphere never
// touches. The root is formed in double from the single-precision coefficients, which
// keeps grazing contacts stable.
std::optional<float> earlierRoot(float A, float B, float C) {
    const float disc = B * B - 4.0f * A * C;
    if (!(disc >= 0)) return std::nullopt;  // also a discriminant that is not a number
    const double root = std::sqrt(static_cast<double>(disc));
    const float twoA = 2 * A;
    const float t0 = static_cast<float>((-static_cast<double>(B) - root) / twoA);
    const float t1 = static_cast<float>((-static_cast<double>(B) + root) / twoA);
    return std::min(t0, t1);
}

// The sphere against the edge from a to b (a cylinder) and the sphere about a. pn is
// the face normal, en the normal of the edge's plane, pointing into the face. The sphere
// about b is left to the edge that starts at b, so each corner is tried once.
bool edgeTest(const Vector& a, const Vector& b, const Vector& pn, const Vector& en, const Line& line,
              float radius, Collision& record) {
    const float edge_length = (b - a).length();
    if (!(edge_length > 0)) return false;  // a point has no edge direction
    const Matrix frame(en, (b - a).normalized(), pn);
    const Matrix to_frame = frame.transposed();
    const Vector S = to_frame * (line.origin - a);
    const Vector D = to_frame * (line.origin + line.direction - a) - S;

    float A = D.x * D.x + D.z * D.z;
    if (A == 0) return false;  // moving along the edge, or not moving
    std::optional<float> t =
        earlierRoot(A, 2 * (S.x * D.x + S.z * D.z), S.x * S.x + S.z * S.z - radius * radius);
    if (!t || *t > record.time) return false;

    const float along = S.y + *t * D.y;
    if (along > edge_length) return false;
    Vector frame_normal;
    if (along >= 0) {
        frame_normal = {S.x + *t * D.x, 0, S.z + *t * D.z};
    } else {
        A = D.dot(D);
        if (A == 0) return false;
        t = earlierRoot(A, 2 * S.dot(D), S.dot(S) - radius * radius);
        if (!t || *t > record.time) return false;
        frame_normal = S + D * *t;
    }
    return record.update(line, *t, (frame * frame_normal).normalized());
}

struct FaceResult {
    bool hit = false;
    bool later = false;  // the face's moved plane is reached after the held hit
};

// A flat convex face whose corners run so that the plane through the first three has
// the outward normal. A face seen from behind or edge-on, or one of no area, is skipped.
FaceResult faceCollide(const Line& line, float radius, std::span<const Vector> corners, Collision& record) {
    const Plane face(corners[0], corners[1], corners[2]);
    const Vector& n = face.normal;
    if (!n.finite()) return {};
    const float nd = n.dot(line.direction);
    if (nd >= 0) return {};
    const float t = -(n.dot(line.origin) + (face.distance - radius)) / nd;
    if (t > record.time) return {false, true};

    const std::size_t count = corners.size();
    std::array<Plane, 4> edges;
    bool inside = true;
    const Vector centre = line.at(t);
    for (std::size_t k = 0; k < count; ++k) {
        edges[k] = Plane(corners[k] + n, corners[(k + 1) % count], corners[k]);
        inside = inside && edges[k].signedDistance(centre) >= 0;
    }
    if (inside) return {record.update(line, t, n), false};
    if (radius <= 0) return {};
    bool hit = false;
    for (std::size_t k = 0; k < count; ++k) {
        if (edgeTest(corners[k], corners[(k + 1) % count], n, edges[k].normal, line, radius, record)) hit = true;
    }
    return {hit, false};
}

// Corner numbers of each box face, in order around the face, outward normals
// -z, +x, +z, -x, +y, -y.
constexpr int kQuads[6][4] = {{2, 3, 1, 0}, {3, 7, 5, 1}, {7, 6, 4, 5}, {6, 2, 0, 4}, {6, 7, 3, 2}, {0, 1, 5, 4}};

}  // namespace

bool Collision::update(const Line& line, float t, const Vector& n) {
    if (!std::isfinite(t) || !n.finite()) return false;
    if (t > time) return false;
    if (n.dot(line.direction) >= 0) return false;  // moving along or away from the surface
    if (n.dot(line.origin) - n.dot(line.at(t)) < -kBehindTolerance) return false;
    time = t;
    normal = n;
    return true;
}

bool Collision::sphereCollide(const Line& line, float radius, const Vector& centre, float target_radius) {
    const Vector& d = line.direction;
    const float A = d.dot(d);
    if (A == 0) return false;
    const Vector v = line.origin - centre;
    const float R = radius + target_radius;
    const std::optional<float> t = earlierRoot(A, 2 * v.dot(d), v.dot(v) - R * R);
    if (!t || *t > time) return false;
    return update(line, *t, (v + d * *t).normalized());
}

bool Collision::triangleCollide(const Line& line, float radius, const Vector& a, const Vector& b, const Vector& c) {
    const std::array<Vector, 3> corners{a, b, c};
    return faceCollide(line, radius, corners, *this).hit;
}

bool Collision::boxCollide(const Line& line, float radius, const Box& box) {
    bool hit = false;
    for (const auto& quad : kQuads) {
        const std::array<Vector, 4> corners{box.corner(quad[0]), box.corner(quad[1]), box.corner(quad[2]),
                                            box.corner(quad[3])};
        const FaceResult face = faceCollide(line, radius, corners, *this);
        hit = hit || face.hit;
        // No face can be entered before the hit already held; whatever this box gave
        // so far stays, and is reported.
        if (face.later) return hit;
    }
    return hit;
}

}  // namespace prismatek::collision
