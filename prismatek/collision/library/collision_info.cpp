/*
 * Builds the record of one moving entity in y-scaled space and tests one target by method: sphere,
 * mesh tree, or box. Each test writes an accepted hit into the shared Collision record.
 */
#include "prismatek/collision/library/collision_info.h"

#include <cmath>

namespace prismatek::collision {
namespace {

bool boxTarget(const Line& line, float radius, const Transform& tform, Collision* record,
               const CollisionInfo& info) {
    // The box turns and moves with the target but keeps its own size.
    Matrix axes = tform.matrix;
    // Normalising strips the target's scale, so the box keeps its stated size; an axis that gives
    // non-finite values refuses the test.
    axes.x_axis.normalize();
    axes.y_axis.normalize();
    axes.z_axis.normalize();
    if (!axes.x_axis.finite() || !axes.y_axis.finite() || !axes.z_axis.finite()) return false;
    const Transform frame(axes, tform.translation);
    if (!record->boxCollide((~frame) * line, radius, Box(info.target_box_min, info.target_box_max))) {
        return false;
    }
    record->normal = axes * record->normal;  // back to world axes
    return true;
}

}  // namespace

CollisionInfo::CollisionInfo(const Vector& destination_, const Vector& source_, const Vector& radii_)
    : destination(destination_), source(source_), radii(radii_), start_position(source_), radius(radii_.x) {
    // Radii (2, 4, 2) give scale 0.5, so a move from y 0 to 8 becomes 0 to 4 and the ellipsoid a
    // sphere of radius 2. A zero y radius gives an infinite scale and a zero x radius a scale of
    // 0; both leave the space unscaled.
    const float scale = radii.x / radii.y;
    if (radii.y != radii.x && std::isfinite(scale) && scale != 0) {
        y_scale = scale;
        y_scale_transform.matrix.y_axis = {0, y_scale, 0};
        inverse_y_scale = 1 / y_scale;
        source.y *= y_scale;
        destination.y *= y_scale;
    }
    move_line = {source, destination - source};
    first_direction = move_line.direction;
    const Vector& d = move_line.direction;
    travel_left = d.length();
    travel_left_xz = std::sqrt(d.x * d.x + d.z * d.z);
}

bool hitTest(const Line& line, float radius, const Transform& tform, const MeshCollider* collider, int method,
             Collision* record, const CollisionInfo& info) {
    bool hit = false;
    switch (method) {
    case 1:
        hit = record->sphereCollide(line, radius, tform.translation, info.target_radius);
        break;
    case 2:
        // Mesh hits return here, so the surface and index the tree wrote stay in the record.
        return collider != nullptr && collider->collide(line, radius, tform, record);
    case 3:
        hit = boxTarget(line, radius, tform, record, info);
        break;
    default:
        return false;
    }
    if (hit) {
        // The record may still name a triangle of a mesh hit earlier in the same query.
        record->surface = 0;
        record->index = 0;
    }
    return hit;
}

}  // namespace prismatek::collision
