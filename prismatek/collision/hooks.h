#pragma once
// Connects picking and collisions to the engine core: freeing and copying keep the pick
// and type lists right, the entity's and camera's pick calls reach TPick, and the world
// update runs the collision update. The engine's start-up (StartEngine) calls it, before
// any entity can be made pickable or given a collision type, so list membership is always
// undone when the entity is freed. Calling it again changes nothing.

namespace prismatek {

void InstallCollisionHooks();

}  // namespace prismatek
