#pragma once
// What picking and the collision update hand the collision library about one target
// entity: its world transform, its sphere radius and box, and its mesh tree.

#include "prismatek/collision/handles.h"
#include "prismatek/core/entity.h"

namespace prismatek {

class TSurface;

// A transform record for LoadTargetTransform to overwrite, made once by its user.
TTFormHandle NewTargetTransform();

// The target's world transform in interface coordinates.
void LoadTargetTransform(collision::Transform* tform, const TEntity& target);

// The target's sphere radius (radius_x) and box corners, for the sphere and box methods.
void LoadTargetShape(collision::CollisionInfo* info, const TEntity& target);

// The target's collision tree, brought up to date first; none when it is not a mesh.
const collision::MeshCollider* TargetTree(const TEntity& target);

// Surface `number` (from 1) of the target when it is a mesh; Null otherwise or when it
// has no such surface.
std::shared_ptr<TSurface> TargetSurface(const TEntity& target, int number);

}  // namespace prismatek
