#include "prismatek/collision/library/geometry.h"

#include <algorithm>

namespace prismatek::collision {

Line Plane::intersect(const Plane& other) const {
    const Vector dir = normal.cross(other.normal).normalized();
    // The point of this plane nearest the origin, pulled back onto the plane in case the
    // normal is not quite of unit length.
    const Vector p = normal * -distance;
    const float s = normal.dot(p) + distance;
    const Vector q = p - normal * s;
    // A line in this plane that crosses the wanted line at a right angle.
    const Line across{q, normal.cross(dir)};
    return Line{other.intersect(across), dir};
}

Box::Box(const Line& line) : min(line.origin), max(line.origin) {
    const Vector e = line.origin + line.direction;
    if (min.x > e.x) min.x = e.x;
    if (min.y > e.y) min.y = e.y;
    if (min.z > e.z) min.z = e.z;
    if (e.x > max.x) max.x = e.x;
    if (e.y > max.y) max.y = e.y;
    if (e.z > max.z) max.z = e.z;
}

void Box::update(const Vector& p) {
    min = {std::min(min.x, p.x), std::min(min.y, p.y), std::min(min.z, p.z)};
    max = {std::max(max.x, p.x), std::max(max.y, p.y), std::max(max.z, p.z)};
}

bool Box::overlaps(const Box& o) const {
    return std::min(max.x, o.max.x) >= std::max(min.x, o.min.x) &&
           std::min(max.y, o.max.y) >= std::max(min.y, o.min.y) &&
           std::min(max.z, o.max.z) >= std::max(min.z, o.min.z);
}

}  // namespace prismatek::collision
