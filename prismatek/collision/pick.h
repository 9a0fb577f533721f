#pragma once
// TPick: finds the first pickable entity along a segment, and keeps what that pick found
// (point, normal, time, entity, surface, triangle) for the Picked* readers. Never made as
// an object; everything here is class-level.
//
// Every entity whose pick_mode is not 0 stands once in `ent_list`, in the order in which it
// became pickable. A pick tests each listed entity that is not hidden by the shape its mode
// names (1 a sphere of radius_x about its position, 2 its mesh's triangles, 3 its box) and
// keeps the nearest hit; of equal hits, the one later in the list wins. All coordinates
// are the interface's world coordinates.

#include <memory>

#include "prismatek/core/entity.h"

namespace prismatek {

class TCamera;
class TSurface;

class TPick {
public:
    TPick() = delete;

    static TEntityList ent_list;

    // The last pick. After a miss only picked_ent (Null) and picked_time (1) change.
    static float picked_x, picked_y, picked_z;
    static float picked_nx, picked_ny, picked_nz;
    static float picked_time;  // 0 at the segment's start, 1 at its end
    static std::shared_ptr<TEntity> picked_ent;
    static std::shared_ptr<TSurface> picked_surface;  // only a mesh hit names one
    static int picked_triangle;

    // The ray under display point (x, y), pixels from the top-left corner, from the
    // camera's near plane to its far plane, through the matrices it saved when it was last
    // drawn. A camera never drawn, or a point its matrices cannot unproject, picks nothing.
    static std::shared_ptr<TEntity> CameraPick(const std::shared_ptr<TCamera>& camera, float x, float y);
    // From the entity's position to `range` units ahead along its own z axis (its world
    // scale applies).
    static std::shared_ptr<TEntity> EntityPick(const std::shared_ptr<TEntity>& entity, float range);
    // From (x, y, z) to (x + dx, y + dy, z + dz), sweeping a sphere of the radius.
    static std::shared_ptr<TEntity> LinePick(float x, float y, float z, float dx, float dy, float dz, float radius);
    // 1 when nothing pickable lies between the two entities' positions, or the first
    // thing there is `destination`; the last pick is left as it was.
    static int EntityVisible(const std::shared_ptr<TEntity>& source, const std::shared_ptr<TEntity>& destination);

    static float PickedX() { return picked_x; }
    static float PickedY() { return picked_y; }
    static float PickedZ() { return picked_z; }
    static float PickedNX() { return picked_nx; }
    static float PickedNY() { return picked_ny; }
    static float PickedNZ() { return picked_nz; }
    static float PickedTime() { return picked_time; }
    static std::shared_ptr<TEntity> PickedEntity() { return picked_ent; }
    static std::shared_ptr<TSurface> PickedSurface() { return picked_surface; }
    static int PickedTriangle() { return picked_triangle; }

    // From A to B; the segment's time runs from 0 at A to 1 at B.
    static std::shared_ptr<TEntity> Pick(float ax, float ay, float az, float bx, float by, float bz, float radius);
    // The pick that finds nothing: what a pick along no usable segment leaves.
    static std::shared_ptr<TEntity> PickNothing();

    // List membership (EntityPickMode, copies, freeing) and clearing the world.
    static void Join(const std::shared_ptr<TEntity>& entity);
    static void Leave(TEntity& entity);
    static void ClearPicks();
};

}  // namespace prismatek
