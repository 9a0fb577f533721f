#include "show/choreography/place_index.h"

#include <cmath>

namespace korvelle {

bool PlaceIndex::Near(float x, float y, float z) const {
    for (const Point& p : points_)
        if (std::fabs(p.x - x) + std::fabs(p.y - y) + std::fabs(p.z - z) < 2.0f) return true;
    return false;
}

bool PlaceIndex::Holds(float x, float y, float z) const {
    for (const Point& p : points_)
        if (p.x == x && p.y == y && p.z == z) return true;
    return false;
}

}  // namespace korvelle
