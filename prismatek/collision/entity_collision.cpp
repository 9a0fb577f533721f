// The entity's collision type and the results of its last collision update.

#include <utility>
#include <vector>

#include "prismatek/collision/collision_impact.h"
#include "prismatek/collision/collision_types.h"
#include "prismatek/collision/hooks.h"
#include "prismatek/core/entity.h"

namespace prismatek {

namespace {

// Takes the entity into the list of its new type, or out of its type's list.
void ChangeType(TEntity& entity, int type) {
    if (type == entity.collision_type) return;
    if (entity.collision_type != 0) LeaveTypeList(entity);
    entity.collision_type = type;
    if (type != 0) JoinTypeList(entity.shared_from_this());
}

void SetType(TEntity& entity, int type) {
    ChangeType(entity, type);
    entity.old_x = entity.EntityX(1);
    entity.old_y = entity.EntityY(1);
    entity.old_z = entity.EntityZ(1);
}

}  // namespace

int TEntity::EntityType(int type, int recursive) {
    // Only types 0 to 99 have lists; any other is ignored rather than indexing past them.
    if (!IsCollisionType(type)) return 0;
    InstallCollisionHooks();  // so freeing takes the entity out of its type list again
    SetType(*this, type);
    if (recursive != 1) return 0;
    // Depth first, children in order, without recursing: hierarchies may be deep.
    std::vector<TEntity*> pending;
    for (auto it = child_list.end(); it != child_list.begin();) pending.push_back((--it)->get());
    while (!pending.empty()) {
        TEntity* entity = pending.back();
        pending.pop_back();
        SetType(*entity, type);
        for (auto it = entity->child_list.end(); it != entity->child_list.begin();) pending.push_back((--it)->get());
    }
    return 0;
}

std::shared_ptr<TEntity> TEntity::EntityCollided(int type) {
    for (const auto& impact : collision)
        if (impact->ent && impact->ent->collision_type == type) return impact->ent;
    const TEntityList* others = TypeList(type);
    if (!others) return nullptr;
    for (const auto& other : *others)
        for (const auto& impact : other->collision)
            if (impact->ent.get() == this) return other;
    return nullptr;
}

int TEntity::CountCollisions() const { return no_collisions; }

namespace {

// Impact number `index` (from 1), or none outside 1 to the count.
const TCollisionImpact* Impact(const TEntity& entity, int index) {
    if (index < 1 || index > entity.no_collisions || index > static_cast<int>(entity.collision.size())) return nullptr;
    return entity.collision[index - 1].get();
}

}  // namespace

float TEntity::CollisionX(int index) const {
    const auto* impact = Impact(*this, index);
    return impact ? impact->x : 0.0f;
}
float TEntity::CollisionY(int index) const {
    const auto* impact = Impact(*this, index);
    return impact ? impact->y : 0.0f;
}
float TEntity::CollisionZ(int index) const {
    const auto* impact = Impact(*this, index);
    return impact ? impact->z : 0.0f;
}
float TEntity::CollisionNX(int index) const {
    const auto* impact = Impact(*this, index);
    return impact ? impact->nx : 0.0f;
}
float TEntity::CollisionNY(int index) const {
    const auto* impact = Impact(*this, index);
    return impact ? impact->ny : 0.0f;
}
float TEntity::CollisionNZ(int index) const {
    const auto* impact = Impact(*this, index);
    return impact ? impact->nz : 0.0f;
}
float TEntity::CollisionTime(int index) const {
    const auto* impact = Impact(*this, index);
    return impact ? impact->time : 0.0f;
}
std::shared_ptr<TEntity> TEntity::CollisionEntity(int index) const {
    const auto* impact = Impact(*this, index);
    return impact ? impact->ent : nullptr;
}
std::shared_ptr<TSurface> TEntity::CollisionSurface(int index) const {
    const auto* impact = Impact(*this, index);
    return impact ? impact->surf : nullptr;
}
int TEntity::CollisionTriangle(int index) const {
    const auto* impact = Impact(*this, index);
    return impact ? impact->tri : 0;
}

int TEntity::GetEntityType() const { return collision_type; }

}  // namespace prismatek
