// Value records, the result record and the pick test of the flat interface.

#include "prismatek/collision/library/flat.h"
#include "prismatek/collision/library/results.h"

namespace prismatek {

using collision::Results;

namespace collision {

// A single record that lives for the whole run, created on first use and shared by every caller:
// picks write into it, and the getters read back whatever was written last.
ResultRecord& Results() {
    static ResultRecord record;
    return record;
}

// This copies the normal, time, surface and triangle index of one collision into the shared
// record, replacing the previous values, and leaves the coordinate fields to the caller.
void RecordHit(const Collision& hit) {
    ResultRecord& r = Results();
    r.col_normal = hit.normal;
    r.col_time = hit.time;
    r.col_surface = hit.surface;
    r.col_index = hit.index;
}

}  // namespace collision

// Each value handle is allocated with new, so it must be released through its matching delete
// function; each update overwrites the object in place and keeps the handle valid.
collision::Vector* C_CreateVecObject(float x, float y, float z) { return new collision::Vector(x, y, z); }
void C_UpdateVecObject(collision::Vector* vec, float x, float y, float z) { *vec = {x, y, z}; }
float C_VecX(const collision::Vector* vec) { return vec->x; }
float C_VecY(const collision::Vector* vec) { return vec->y; }
float C_VecZ(const collision::Vector* vec) { return vec->z; }
void C_DeleteVecObject(collision::Vector* vec) { delete vec; }

collision::Line* C_CreateLineObject(float ox, float oy, float oz, float dx, float dy, float dz) {
    return new collision::Line{{ox, oy, oz}, {dx, dy, dz}};
}
void C_UpdateLineObject(collision::Line* line, float ox, float oy, float oz, float dx, float dy, float dz) {
    *line = {{ox, oy, oz}, {dx, dy, dz}};
}
void C_DeleteLineObject(collision::Line* line) { delete line; }

collision::Matrix* C_CreateMatrixObject(const collision::Vector* x_axis, const collision::Vector* y_axis,
                                        const collision::Vector* z_axis) {
    return new collision::Matrix(*x_axis, *y_axis, *z_axis);
}
void C_UpdateMatrixObject(collision::Matrix* mat, const collision::Vector* x_axis, const collision::Vector* y_axis,
                          const collision::Vector* z_axis) {
    *mat = {*x_axis, *y_axis, *z_axis};
}
void C_DeleteMatrixObject(collision::Matrix* mat) { delete mat; }

collision::Transform* C_CreateTFormObject(const collision::Matrix* mat, const collision::Vector* translation) {
    return new collision::Transform(*mat, *translation);
}
void C_UpdateTFormObject(collision::Transform* tform, const collision::Matrix* mat,
                         const collision::Vector* translation) {
    *tform = {*mat, *translation};
}
// This reads a 16-float grid in which g[0..2], g[4..6] and g[8..10] become the x, y and z axes and
// g[12..14] the translation, while g[3], g[7], g[11] and g[15] are ignored. Every term that pairs
// z with x or y changes sign, as does the z translation, so (1, 2, 3) becomes (1, 2, -3), which
// matches the z negation applied to stored surfaces.
void C_UpdateTFormFromGrid(collision::Transform* tform, const float* g) {
    tform->matrix = {{g[0], g[1], -g[2]}, {g[4], g[5], -g[6]}, {-g[8], -g[9], g[10]}};
    tform->translation = {g[12], g[13], -g[14]};
}
void C_DeleteTFormObject(collision::Transform* tform) { delete tform; }

collision::Collision* C_CreateCollisionObject() { return new collision::Collision(); }
void C_DeleteCollisionObject(collision::Collision* coll) { delete coll; }

collision::CollisionInfo* C_CreateCollisionInfoObject(const collision::Vector* destination,
                                                      const collision::Vector* source,
                                                      const collision::Vector* radii) {
    return new collision::CollisionInfo(*destination, *source, *radii);
}
// Only the target radius and box change here; the destination, source and radii given at creation
// stay as they were.
void C_UpdateCollisionInfoObject(collision::CollisionInfo* info, float radius, float min_x, float min_y,
                                 float min_z, float max_x, float max_y, float max_z) {
    info->target_radius = radius;
    info->target_box_min = {min_x, min_y, min_z};
    info->target_box_max = {max_x, max_y, max_z};
}
void C_DeleteCollisionInfoObject(collision::CollisionInfo* info) { delete info; }

// These getters all read the shared record, so after a failed pick they still report the last
// successful one.
float C_CollisionX() { return Results().col_coords.x; }
float C_CollisionY() { return Results().col_coords.y; }
float C_CollisionZ() { return Results().col_coords.z; }
float C_CollisionNX() { return Results().col_normal.x; }
float C_CollisionNY() { return Results().col_normal.y; }
float C_CollisionNZ() { return Results().col_normal.z; }
float C_CollisionTime() { return Results().col_time; }
std::int32_t C_CollisionSurface() { return Results().col_surface; }
std::int32_t C_CollisionTriangle() { return Results().col_index; }
float C_CollisionPosX() { return Results().col_pos.x; }
float C_CollisionPosY() { return Results().col_pos.y; }
float C_CollisionPosZ() { return Results().col_pos.z; }

// The method value is passed through to hitTest unchanged. The return is 1 on a hit and 0
// otherwise, and a miss writes nothing to the shared record or to the result fields.
int C_Pick(const collision::CollisionInfo* info, const collision::Line* line, float radius,
           collision::Collision* coll, const collision::Transform* tform, const collision::MeshCollider* tree,
           int method) {
    if (!collision::hitTest(*line, radius, *tform, tree, method, coll, *info)) return 0;
    // RecordHit fills in the record before the contact point is derived from the same collision.
    // For example, with origin (0,0,0), direction (10,0,0), time 0.5, normal (-1,0,0) and radius
    // 1, the sphere's centre is (5,0,0) and the contact point is (6,0,0).
    collision::RecordHit(*coll);
    // Where the swept sphere touches the target: on its surface itself for a ray.
    Results().col_coords = (line->direction * coll->time + line->origin) - coll->normal * radius;
    return 1;
}

}  // namespace prismatek
