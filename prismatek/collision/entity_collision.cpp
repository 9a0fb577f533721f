// The entity's collision type and the results of its last collision update.

#include <vector>

#include "prismatek/collision/collision_impact.h"
#include "prismatek/collision/collision_types.h"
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
    if (recursive != 1) {  // other non-zero flags count as false too
        SetType(*this, type);
        return 0;
    }
    // Depth first, children in order, without recursing: hierarchies may be deep.
    std::vector<TEntity*> pending{this};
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
        if (auto other = impact->ent.lock(); other && other->collision_type == type) return other;
    const TEntityList* others = TypeList(type);
    if (!others) return nullptr;
    for (const auto& other : *others)
        for (const auto& impact : other->collision)
            if (impact->ent.lock().get() == this) return other;
    return nullptr;
}

int TEntity::CountCollisions() const { return no_collisions; }

namespace {

// Impact number `index` (from 1), or none outside 1 to the count.
const TCollisionImpact* Impact(const TEntity& entity, int index) {
    if (index < 1 || index > entity.no_collisions || index > static_cast<int>(entity.collision.size())) return nullptr;
    return entity.collision[index - 1].get();
}

// A field of impact number `index`; 0 or Null outside the count.
template <class T>
T ImpactField(const TEntity& entity, int index, T TCollisionImpact::*field) {
    const TCollisionImpact* impact = Impact(entity, index);
    return impact ? impact->*field : T{};
}

}  // namespace

float TEntity::CollisionX(int index) const { return ImpactField(*this, index, &TCollisionImpact::x); }
float TEntity::CollisionY(int index) const { return ImpactField(*this, index, &TCollisionImpact::y); }
float TEntity::CollisionZ(int index) const { return ImpactField(*this, index, &TCollisionImpact::z); }
float TEntity::CollisionNX(int index) const { return ImpactField(*this, index, &TCollisionImpact::nx); }
float TEntity::CollisionNY(int index) const { return ImpactField(*this, index, &TCollisionImpact::ny); }
float TEntity::CollisionNZ(int index) const { return ImpactField(*this, index, &TCollisionImpact::nz); }
float TEntity::CollisionTime(int index) const { return ImpactField(*this, index, &TCollisionImpact::time); }
std::shared_ptr<TEntity> TEntity::CollisionEntity(int index) const {
    return ImpactField(*this, index, &TCollisionImpact::ent).lock();  // Null once released
}
std::shared_ptr<TSurface> TEntity::CollisionSurface(int index) const {
    return ImpactField(*this, index, &TCollisionImpact::surf);
}
int TEntity::CollisionTriangle(int index) const { return ImpactField(*this, index, &TCollisionImpact::tri); }

int TEntity::GetEntityType() const { return collision_type; }

}  // namespace prismatek
