#pragma once
// Connects picking and collisions to the engine core: freeing and copying keep the pick
// and type lists right, the entity's and camera's pick calls reach TPick, and the world
// update runs the collision update. The engine's start-up calls it; making an entity
// pickable or giving it a collision type calls it too, so list membership is always
// undone when the entity is freed. Calling it again changes nothing.

namespace prismatek {

void InstallCollisionHooks();

}  // namespace prismatek
