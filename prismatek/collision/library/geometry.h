#pragma once
// The collision library's plain value types: vectors, segments, planes and axis-aligned
// boxes. Every operation works in single precision, in the order its formula is written,
// so that hit times and normals come out the same on every run. Nothing here checks its
// input: a zero vector normalises to non-finite components, and the tests that build
// planes and normals guard against that themselves.

#include <cmath>
#include <limits>

namespace prismatek::collision {

struct Vector {
    float x = 0, y = 0, z = 0;

    Vector() = default;
    Vector(float x_, float y_, float z_) : x(x_), y(y_), z(z_) {}

    Vector operator+(const Vector& o) const { return {x + o.x, y + o.y, z + o.z}; }
    Vector operator-(const Vector& o) const { return {x - o.x, y - o.y, z - o.z}; }
    Vector operator-() const { return {-x, -y, -z}; }
    Vector operator*(float s) const { return {x * s, y * s, z * s}; }
    // Three divisions, not one reciprocal: the results differ in the last bit.
    Vector operator/(float s) const { return {x / s, y / s, z / s}; }
    Vector& operator+=(const Vector& o) { return *this = *this + o; }
    bool operator==(const Vector&) const = default;

    float dot(const Vector& o) const { return x * o.x + y * o.y + z * o.z; }
    Vector cross(const Vector& o) const {
        return {y * o.z - z * o.y, z * o.x - x * o.z, x * o.y - y * o.x};
    }
    float length() const { return std::sqrt(dot(*this)); }

    void normalize() {
        const float len = std::sqrt(x * x + y * y + z * z);
        x /= len;
        y /= len;
        z /= len;
    }
    Vector normalized() const {
        Vector v = *this;
        v.normalize();
        return v;
    }
    bool finite() const { return std::isfinite(x) && std::isfinite(y) && std::isfinite(z); }
};

// Component 0 (x), 1 (y) or 2 (z).
inline float Component(const Vector& v, int axis) { return axis == 0 ? v.x : axis == 1 ? v.y : v.z; }

// Ascending order of coordinates with values that are not a number after all others, so
// that sorting vertices that hold such values stays well defined.
inline bool LessNanLast(float a, float b) {
    if (std::isnan(b)) return !std::isnan(a);
    return a < b;
}

// A segment: the point at t is origin + direction * t, t = 0 the start and t = 1 the end.
struct Line {
    Vector origin, direction;

    Vector at(float t) const { return origin + direction * t; }
    // The point of the unbounded line nearest q.
    Vector nearest(const Vector& q) const {
        const float t = (q - origin).dot(direction) / direction.dot(direction);
        return origin + direction * t;
    }
};

// Points p with normal . p + distance = 0; the constructors give a unit normal, so
// normal . p + distance is a true signed distance.
struct Plane {
    Vector normal;
    float distance = 0;

    Plane() = default;
    Plane(const Vector& n, float d) : normal(n), distance(d) {}
    // Through three points; the normal points to the side from which a, b, c run
    // counter-clockwise in a right-handed view.
    Plane(const Vector& a, const Vector& b, const Vector& c)
        : normal((b - a).cross(c - a).normalized()), distance(-normal.dot(a)) {}

    float signedDistance(const Vector& p) const { return normal.dot(p) + distance; }
    // The point where the unbounded line meets the plane.
    Vector intersect(const Line& line) const {
        const float t = -(normal.dot(line.origin) + distance) / normal.dot(line.direction);
        return line.origin + line.direction * t;
    }
    // The line on both planes, with a unit direction; not finite for parallel planes.
    Line intersect(const Plane& other) const;
};

struct Box {
    static constexpr float kInf = std::numeric_limits<float>::infinity();
    Vector min{kInf, kInf, kInf};
    Vector max{-kInf, -kInf, -kInf};

    Box() = default;  // empty: growing it by one point gives that point's box
    Box(const Vector& mn, const Vector& mx) : min(mn), max(mx) {}
    explicit Box(const Line& line);  // the box of the segment

    // Corner n takes x from max when bit 1 is set, y when bit 2 is set, z when bit 4 is set.
    Vector corner(int n) const {
        return {(n & 1) ? max.x : min.x, (n & 2) ? max.y : min.y, (n & 4) ? max.z : min.z};
    }
    void update(const Vector& p);
    // Boxes that only touch overlap; the empty box overlaps nothing.
    bool overlaps(const Box& o) const;
};

}  // namespace prismatek::collision
