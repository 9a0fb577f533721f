#include "prismatek/collision/collision_update.h"

#include "prismatek/collision/collision_impact.h"
#include "prismatek/collision/collision_types.h"
#include "prismatek/collision/target.h"
#include "prismatek/core/collision_pair.h"
#include "prismatek/core/entity.h"

namespace prismatek {

namespace {

// Made at the first update and overwritten for every entity and target after it.
struct UpdateWork {
    TVecHandle position{C_CreateVecObject(0, 0, 0)};
    TVecHandle old_position{C_CreateVecObject(0, 0, 0)};
    TVecHandle radii{C_CreateVecObject(0, 0, 0)};
    TTFormHandle target{NewTargetTransform()};
};

UpdateWork& Work() {
    static UpdateWork work;
    return work;
}

struct PassHit {
    std::shared_ptr<TEntity> entity;  // Null: the leg is clear
    int response = 0;                 // of the rule the entity was tested under
};

// The nearest hit along the moving entity's current leg among the targets that the rules
// of its type name. Of equal hits, the one tested last wins.
PassHit NearestHit(UpdateWork& work, const TEntity& moving, int type, collision::CollisionInfo* state,
                   collision::Collision* record) {
    PassHit hit;
    for (const auto& rule : TCollisionPair::list) {
        if (rule->src_type != type) continue;
        const TEntityList* targets = TypeList(rule->des_type);
        if (!targets) continue;
        for (const auto& target : *targets) {
            if (target.get() == &moving || target->Hidden() == 1 || QuickCheck(moving, *target) == 0) continue;
            LoadTargetTransform(work.target.get(), *target);
            if (rule->col_method != 2) LoadTargetShape(state, *target);
            const collision::MeshCollider* tree = TargetTree(*target);
            if (C_CollisionDetect(state, record, work.target.get(), tree, rule->col_method) == 1) {
                hit.entity = target;
                hit.response = rule->response;
            }
        }
    }
    return hit;
}

// Appends the impact of the pass's hit, as the library reports it, to the moving entity.
TCollisionImpact& RecordImpact(TEntity& moving, const std::shared_ptr<TEntity>& hit) {
    auto impact = platform::New<TCollisionImpact>();
    impact->nx = C_CollisionNX();
    impact->ny = C_CollisionNY();
    impact->nz = C_CollisionNZ();
    impact->time = C_CollisionTime();
    impact->ent = hit;
    impact->surf = TargetSurface(*hit, C_CollisionSurface());
    impact->tri = C_CollisionTriangle();
    moving.collision.push_back(impact);
    moving.no_collisions = static_cast<int>(moving.collision.size());
    return *impact;
}

void StoreOldPosition(TEntity& entity) {
    entity.old_x = entity.EntityX(1);
    entity.old_y = entity.EntityY(1);
    entity.old_z = entity.EntityZ(1);
}

// One moving entity's turn.
void Turn(UpdateWork& work, TEntity& moving, int type) {
    moving.no_collisions = 0;
    moving.collision.clear();
    if (moving.Hidden() == 1) return;  // it keeps its old position until it is shown again

    C_UpdateVecObject(work.position.get(), moving.EntityX(1), moving.EntityY(1), moving.EntityZ(1));
    C_UpdateVecObject(work.old_position.get(), moving.old_x, moving.old_y, moving.old_z);
    C_UpdateVecObject(work.radii.get(), moving.radius_x, moving.radius_y, moving.radius_x);
    TCollisionInfoHandle state(C_CreateCollisionInfoObject(work.position.get(), work.old_position.get(),
                                                           work.radii.get()));
    // The response ends the motion by the tenth hit at the latest.
    for (;;) {
        TCollisionHandle record(C_CreateCollisionObject());
        const PassHit hit = NearestHit(work, moving, type, state.get(), record.get());
        if (!hit.entity) break;
        TCollisionImpact& impact = RecordImpact(moving, hit.entity);
        const int goes_on = C_CollisionResponse(state.get(), record.get(), hit.response);
        impact.x = C_CollisionX();
        impact.y = C_CollisionY();
        impact.z = C_CollisionZ();
        if (goes_on == 0) break;
    }
    if (C_CollisionFinal(state.get()) != 0)
        moving.PositionEntity(C_CollisionPosX(), C_CollisionPosY(), C_CollisionPosZ(), 1);
    StoreOldPosition(moving);
}

}  // namespace

int QuickCheck(const TEntity& moving, const TEntity& /*target*/) {
    const bool still = moving.EntityX(1) == moving.old_x && moving.EntityY(1) == moving.old_y &&
                       moving.EntityZ(1) == moving.old_z;
    return still ? 0 : 1;
}

int UpdateCollisions() {
    UpdateWork& work = Work();
    for (int type = 0; type < TCollisionPair::kTypes; ++type) {
        TEntityList* movers = TypeList(type);
        if (!movers) continue;
        for (const auto& moving : *movers) Turn(work, *moving, type);
    }
    return 0;
}

}  // namespace prismatek
