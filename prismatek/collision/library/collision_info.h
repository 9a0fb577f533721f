#pragma once
// The record of one moving entity during one world update, and of the target under test.
// The moving ellipsoid (radii x, y, x) is handled as a sphere of radius x in a space whose
// y is multiplied by y_scale = x / y; points handed back are unscaled again.

#include <cstdint>

#include "prismatek/collision/library/collision.h"
#include "prismatek/collision/library/mesh_collider.h"
#include "prismatek/collision/library/transform.h"

namespace prismatek::collision {

struct CollisionInfo {
    Vector destination;  // end of the current leg, y scaled
    Vector source;       // start of the current leg, y scaled
    Vector radii;        // unscaled
    Vector start_position;  // the source at creation, unscaled: where a given-up update rests
    Transform y_scale_transform;
    float radius = 0;
    float inverse_y_scale = 1;
    float y_scale = 1;

    // Working state of the response to hits.
    std::int32_t plane_count = 0;
    Plane planes[2];
    Line move_line;
    Vector first_direction;  // the first leg's motion, y scaled
    float travel_left = 0;
    float travel_left_xz = 0;
    std::int32_t hit_count = 0;

    // The target under test: its sphere radius and its box in its own axes.
    float target_radius = 1;
    Vector target_box_min{1, 1, 1};
    Vector target_box_max{1, 1, 1};

    CollisionInfo() = default;
    // A moving entity going from source to destination with radii (x, y, x). Radii that
    // give no finite, non-zero y scale (a zero radius) leave the space unscaled.
    CollisionInfo(const Vector& destination, const Vector& source, const Vector& radii);
};

// Tests one target by its method: 1 sphere (radius target_radius about the transform's
// translation, neither turned nor scaled), 2 the mesh tree under the full transform,
// 3 the target box turned and placed by the transform but not scaled. Any other method,
// or method 2 without a tree, never hits. A sphere or box hit names no triangle.
bool hitTest(const Line& line, float radius, const Transform& tform, const MeshCollider* collider, int method,
             Collision* record, const CollisionInfo& info);

}  // namespace prismatek::collision
