/*
 * Builds axis-aligned boxes from two or three points and tests a box against another box or a
 * sphere. Each function stands alone, keeps no state and writes its box through reference
 * parameters.
 */
#include "prismatek/collision/boxes.h"

#include <algorithm>

namespace prismatek {
namespace {

// Orders two values into low and high, so 5 and 2 give low 2, high 5.
void spanOf(float a, float b, float& low, float& high) {
    low = a >= b ? b : a;
    high = a >= b ? a : b;
}

// 0 where the centre lies within the bounds on this axis, else the squared distance.
float squaredGap(float c, float low, float high) {
    if (c < low) return (c - low) * (c - low);
    if (c > high) return (c - high) * (c - high);
    return 0;
}

}  // namespace

int BoxFromPoints(float x1, float y1, float z1, float x2, float y2, float z2, float& min_x, float& min_y,
                  float& min_z, float& max_x, float& max_y, float& max_z) {
    spanOf(x1, x2, min_x, max_x);
    spanOf(y1, y2, min_y, max_y);
    spanOf(z1, z2, min_z, max_z);
    return 0;
}

int BoxFromTri(float x1, float y1, float z1, float x2, float y2, float z2, float x3, float y3, float z3,
               float& min_x, float& min_y, float& min_z, float& max_x, float& max_y, float& max_z) {
    min_x = std::min({x1, x2, x3});
    min_y = std::min({y1, y2, y3});
    min_z = std::min({z1, z2, z3});
    max_x = std::max({x1, x2, x3});
    max_y = std::max({y1, y2, y3});
    max_z = std::max({z1, z2, z3});
    return 0;
}

int BoxBoxIntersection(float a_min_x, float a_min_y, float a_min_z, float a_max_x, float a_max_y, float a_max_z,
                       float b_min_x, float b_min_y, float b_min_z, float b_max_x, float b_max_y, float b_max_z) {
    // Boxes are apart on an axis only when one ends strictly before the other starts, so a shared
    // face (a_max 3, b_min 3) still counts as overlapping.
    const auto apart = [](float a_min, float a_max, float b_min, float b_max) {
        return a_max < b_min || a_min > b_max;
    };
    if (apart(a_min_x, a_max_x, b_min_x, b_max_x)) return 0;
    if (apart(a_min_y, a_max_y, b_min_y, b_max_y)) return 0;
    if (apart(a_min_z, a_max_z, b_min_z, b_max_z)) return 0;
    return 1;
}

int BoxSphereIntersection(float min_x, float min_y, float min_z, float max_x, float max_y, float max_z,
                          float cx, float cy, float cz, float radius) {
    // Squared distance from the centre to the box's nearest point: centre (5,1,1) against a 0..3
    // box gives 4.
    const float d = squaredGap(cx, min_x, max_x) + squaredGap(cy, min_y, max_y) + squaredGap(cz, min_z, max_z);
    // Comparing squares avoids a root and makes a negative radius act like its magnitude; radius 2
    // against 4 touches.
    return d <= radius * radius ? 1 : 0;
}

}  // namespace prismatek
