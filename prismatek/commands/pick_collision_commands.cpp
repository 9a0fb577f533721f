/*
 * Picking and collision commands. The pick commands call TPick statics directly, with no Null
 * check at this layer. TPick keeps the result of its latest pick, which PickedX and the other
 * Picked readers return, so a pick must come before them. Pairing collision types is a world-wide
 * setting held by TGlobal. The per-entity collision setup and queries go through Forward, so a
 * Null entity answers 0, 0.0 or Null.
 */
#include "prismatek/collision/pick.h"
#include "prismatek/commands/forward.h"
#include "prismatek/commands/prismatek.h"
#include "prismatek/core/global.h"

namespace prismatek {

using commands::Forward;

// The camera and entity arguments reach TPick unchecked; TPick decides what a Null one does.
TEntityPtr CameraPick(const TCameraPtr& camera, float x, float y) { return TPick::CameraPick(camera, x, y); }
TEntityPtr EntityPick(const TEntityPtr& entity, float range) { return TPick::EntityPick(entity, range); }
TEntityPtr LinePick(float x, float y, float z, float dx, float dy, float dz, float radius) {
    return TPick::LinePick(x, y, z, dx, dy, dz, radius);
}
int EntityVisible(const TEntityPtr& source, const TEntityPtr& destination) {
    return TPick::EntityVisible(source, destination);
}
// These read TPick's record of the latest pick, whichever of CameraPick, EntityPick or LinePick
// made it.
float PickedX() { return TPick::PickedX(); }
float PickedY() { return TPick::PickedY(); }
float PickedZ() { return TPick::PickedZ(); }
float PickedNX() { return TPick::PickedNX(); }
float PickedNY() { return TPick::PickedNY(); }
float PickedNZ() { return TPick::PickedNZ(); }
float PickedTime() { return TPick::PickedTime(); }
TEntityPtr PickedEntity() { return TPick::PickedEntity(); }
TSurfacePtr PickedSurface() { return TPick::PickedSurface(); }
int PickedTriangle() { return TPick::PickedTriangle(); }
// EntityPickMode on a Null entity answers 0 without setting anything.
int EntityPickMode(const TEntityPtr& entity, int mode, int obscurer) {
    return Forward(entity, &TEntity::EntityPickMode, mode, obscurer);
}

// No object is involved, so the call goes straight to TGlobal with all four values unchanged.
int Collisions(int source_type, int destination_type, int method, int response) {
    return TGlobal::Collisions(source_type, destination_type, method, response);
}
int ClearCollisions() { return TGlobal::ClearCollisions(); }
// EntityRadius and EntityBox below leave a Null entity alone and answer 0.
int EntityRadius(const TEntityPtr& entity, float x_radius, float y_radius) {
    return Forward(entity, &TEntity::EntityRadius, x_radius, y_radius);
}
int EntityBox(const TEntityPtr& entity, float x, float y, float z, float width, float height, float depth) {
    return Forward(entity, &TEntity::EntityBox, x, y, z, width, height, depth);
}
int EntityType(const TEntityPtr& entity, int type, int recursive) {
    return Forward(entity, &TEntity::EntityType, type, recursive);
}
int GetEntityType(const TEntityPtr& entity) { return Forward(entity, &TEntity::GetEntityType); }
// A Null entity answers an empty pointer; the type goes to EntityCollided unchecked.
TEntityPtr EntityCollided(const TEntityPtr& entity, int type) {
    return Forward(entity, &TEntity::EntityCollided, type);
}
int CountCollisions(const TEntityPtr& entity) { return Forward(entity, &TEntity::CountCollisions); }
// The index goes to the method unchecked, and a Null entity answers 0.0. An index outside the
// collisions recorded is left to the method.
float CollisionX(const TEntityPtr& entity, int index) { return Forward(entity, &TEntity::CollisionX, index); }
float CollisionY(const TEntityPtr& entity, int index) { return Forward(entity, &TEntity::CollisionY, index); }
float CollisionZ(const TEntityPtr& entity, int index) { return Forward(entity, &TEntity::CollisionZ, index); }
float CollisionNX(const TEntityPtr& entity, int index) { return Forward(entity, &TEntity::CollisionNX, index); }
float CollisionNY(const TEntityPtr& entity, int index) { return Forward(entity, &TEntity::CollisionNY, index); }
float CollisionNZ(const TEntityPtr& entity, int index) { return Forward(entity, &TEntity::CollisionNZ, index); }
float CollisionTime(const TEntityPtr& entity, int index) { return Forward(entity, &TEntity::CollisionTime, index); }
// A Null entity answers an empty pointer, as CollisionSurface does below.
TEntityPtr CollisionEntity(const TEntityPtr& entity, int index) {
    return Forward(entity, &TEntity::CollisionEntity, index);
}
TSurfacePtr CollisionSurface(const TEntityPtr& entity, int index) {
    return Forward(entity, &TEntity::CollisionSurface, index);
}
// A Null entity answers 0. A real triangle at index 0 gives the same answer.
int CollisionTriangle(const TEntityPtr& entity, int index) {
    return Forward(entity, &TEntity::CollisionTriangle, index);
}

}  // namespace prismatek
