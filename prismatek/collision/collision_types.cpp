/*
 * Keeps each entity in the list of its collision type, held in TCollisionPair::ent_lists, and
 * stores the entity's place in that list in collision_link so it can later be taken out.
 */
#include "prismatek/collision/collision_types.h"

#include "prismatek/core/collision_pair.h"

namespace prismatek {

bool IsCollisionType(int type) { return type >= 0 && type < TCollisionPair::kTypes; }

TEntityList* TypeList(int type) { return IsCollisionType(type) ? TCollisionPair::ent_lists[type].get() : nullptr; }

void JoinTypeList(const std::shared_ptr<TEntity>& entity) {
    const int type = entity->collision_type;
    // An entity of type 0, one already linked, or one without a world link is skipped, so it
    // stands in a list at most once.
    if (type == 0 || !IsCollisionType(type) || entity->collision_link || !entity->link) return;
    auto& slot = TCollisionPair::ent_lists[type];
    if (!slot) slot = platform::New<TEntityList>();
    entity->collision_link = slot->AddLast(entity);
}

void LeaveTypeList(TEntity& entity) {
    if (!entity.collision_link) return;
    TEntityList* list = TypeList(entity.collision_type);
    // The link is copied and the entity's own link cleared before Remove, so nothing reads the
    // entity once Remove has run.
    const auto link = *entity.collision_link;
    entity.collision_link.reset();
    if (list) list->Remove(link);  // may drop the last reference to the entity: nothing after this
}

}  // namespace prismatek
