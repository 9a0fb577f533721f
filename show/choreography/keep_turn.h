#pragma once
// Re-parenting that keeps an entity's world turn. The engine's attach carries the turn over
// angle by angle (the world angles less the new parent's world angles), which is right only
// while the new parent is unturned or turned about the vertical alone: under a rolled or
// pitched camera a picture handed to it would jump. Here the local turn is solved from the
// rotations themselves: the new parent's turn undone, times the entity's world turn.

#include <memory>

#include "prismatek/core/entity.h"

namespace korvelle {

// Attaches `entity` under `parent` (Null: the world) keeping its world position and turn.
// When the parent stays the same the local angles stay exactly as they were.
void AttachKeepingTurn(prismatek::TEntity& entity, const std::shared_ptr<prismatek::TEntity>& parent);

}  // namespace korvelle
