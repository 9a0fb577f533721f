#pragma once
// The entity lists per collision type (TCollisionPair::ent_lists). An entity of type t,
// t from 1 to 99, stands once in list t, in the order in which it joined; type 0 means no
// collisions and no list. A list is made when its type is first given and never removed.

#include <memory>

#include "prismatek/core/entity.h"

namespace prismatek {

// Types 0 to 99 are the ones with list slots.
bool IsCollisionType(int type);

// The list of `type`, or none when the type is out of range or its list was never made.
TEntityList* TypeList(int type);

// Appends the entity to the list of its collision_type (not 0). A freed entity, no longer
// in the world, is not taken: the list would keep it alive.
void JoinTypeList(const std::shared_ptr<TEntity>& entity);
// Takes the entity out of its type list, if it is in one.
void LeaveTypeList(TEntity& entity);

}  // namespace prismatek
