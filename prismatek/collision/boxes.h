#pragma once
// Axis-aligned box helpers of the engine. A box is six floats: minimum x, y, z, then
// maximum x, y, z. Touching counts as overlapping.

namespace prismatek {

// The box of two points, in either order. Returns 0.
int BoxFromPoints(float x1, float y1, float z1, float x2, float y2, float z2, float& min_x, float& min_y,
                  float& min_z, float& max_x, float& max_y, float& max_z);

// The box of three points. Returns 0.
int BoxFromTri(float x1, float y1, float z1, float x2, float y2, float z2, float x3, float y3, float z3,
               float& min_x, float& min_y, float& min_z, float& max_x, float& max_y, float& max_z);

// 1 when the boxes overlap or touch, else 0.
int BoxBoxIntersection(float a_min_x, float a_min_y, float a_min_z, float a_max_x, float a_max_y, float a_max_z,
                       float b_min_x, float b_min_y, float b_min_z, float b_max_x, float b_max_y, float b_max_z);

// 1 when the sphere overlaps or touches the box, else 0. A negative radius acts like its
// magnitude.
int BoxSphereIntersection(float min_x, float min_y, float min_z, float max_x, float max_y, float max_z,
                          float cx, float cy, float cz, float radius);

}  // namespace prismatek
