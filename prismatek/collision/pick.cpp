#include "prismatek/collision/pick.h"

#include "prismatek/collision/target.h"
#include "prismatek/surfaces/surface.h"

namespace prismatek {

TEntityList TPick::ent_list;
float TPick::picked_x = 0, TPick::picked_y = 0, TPick::picked_z = 0;
float TPick::picked_nx = 0, TPick::picked_ny = 0, TPick::picked_nz = 0;
float TPick::picked_time = 0;
std::shared_ptr<TEntity> TPick::picked_ent;
std::shared_ptr<TSurface> TPick::picked_surface;
int TPick::picked_triangle = 0;

namespace {

// Made at the first pick and rewritten by every pick after it, so a pick allocates
// nothing per entity.
struct PickWork {
    TLineHandle line{C_CreateLineObject(0, 0, 0, 0, 0, 0)};
    TCollisionInfoHandle info;
    TTFormHandle target{NewTargetTransform()};

    PickWork() {
        TVecHandle zero(C_CreateVecObject(0, 0, 0));
        info.reset(C_CreateCollisionInfoObject(zero.get(), zero.get(), zero.get()));
    }
};

PickWork& Work() {
    static PickWork work;
    return work;
}

// Tests one listed entity; true when its hit became the nearest so far.
bool PickTarget(PickWork& work, TEntity& entity, float radius, collision::Collision* record) {
    LoadTargetTransform(work.target.get(), entity);
    if (entity.pick_mode != 2) LoadTargetShape(work.info.get(), entity);
    const collision::MeshCollider* tree = TargetTree(entity);
    return C_Pick(work.info.get(), work.line.get(), radius, record, work.target.get(), tree, entity.pick_mode) == 1;
}

void RecordPick(const std::shared_ptr<TEntity>& hit) {
    TPick::picked_x = C_CollisionX();
    TPick::picked_y = C_CollisionY();
    TPick::picked_z = C_CollisionZ();
    TPick::picked_nx = C_CollisionNX();
    TPick::picked_ny = C_CollisionNY();
    TPick::picked_nz = C_CollisionNZ();
    TPick::picked_time = C_CollisionTime();
    // A sphere or box hit carries whatever surface number the pick's record held: none,
    // or that of a triangle accepted earlier in the same pick.
    TPick::picked_surface = TargetSurface(*hit, C_CollisionSurface());
    TPick::picked_triangle = C_CollisionTriangle();
}

}  // namespace

std::shared_ptr<TEntity> TPick::Pick(float ax, float ay, float az, float bx, float by, float bz, float radius) {
    PickWork& work = Work();
    PickNothing();  // until a hit says otherwise
    C_UpdateLineObject(work.line.get(), ax, ay, az, bx - ax, by - ay, bz - az);
    TCollisionHandle record(C_CreateCollisionObject());
    std::shared_ptr<TEntity> hit;
    for (const auto& entity : ent_list) {
        if (entity->pick_mode == 0 || entity->Hidden() == 1) continue;
        if (PickTarget(work, *entity, radius, record.get())) hit = entity;
    }
    if (hit) RecordPick(hit);
    picked_ent = hit;
    return hit;
}

std::shared_ptr<TEntity> TPick::PickNothing() {
    picked_ent = nullptr;
    picked_time = 1.0f;
    return nullptr;
}

std::shared_ptr<TEntity> TPick::EntityPick(const std::shared_ptr<TEntity>& entity, float range) {
    if (!entity) return PickNothing();
    TEntity::TFormPoint(0, 0, 0, entity, nullptr);
    const float ax = TEntity::TFormedX(), ay = TEntity::TFormedY(), az = TEntity::TFormedZ();
    TEntity::TFormPoint(0, 0, range, entity, nullptr);
    return Pick(ax, ay, az, TEntity::TFormedX(), TEntity::TFormedY(), TEntity::TFormedZ(), 0);
}

std::shared_ptr<TEntity> TPick::LinePick(float x, float y, float z, float dx, float dy, float dz, float radius) {
    return Pick(x, y, z, x + dx, y + dy, z + dz, radius);
}

int TPick::EntityVisible(const std::shared_ptr<TEntity>& source, const std::shared_ptr<TEntity>& destination) {
    if (!source || !destination) return 1;  // nothing to look along
    struct Saved {
        float x = picked_x, y = picked_y, z = picked_z;
        float nx = picked_nx, ny = picked_ny, nz = picked_nz;
        float time = picked_time;
        std::shared_ptr<TEntity> ent = picked_ent;
        std::shared_ptr<TSurface> surface = picked_surface;
        int triangle = picked_triangle;
    } saved;
    const auto hit = Pick(source->EntityX(1), source->EntityY(1), source->EntityZ(1), destination->EntityX(1),
                          destination->EntityY(1), destination->EntityZ(1), 0);
    picked_x = saved.x, picked_y = saved.y, picked_z = saved.z;
    picked_nx = saved.nx, picked_ny = saved.ny, picked_nz = saved.nz;
    picked_time = saved.time;
    picked_ent = std::move(saved.ent);
    picked_surface = std::move(saved.surface);
    picked_triangle = saved.triangle;
    return (!hit || hit == destination) ? 1 : 0;
}

// ---- List membership -------------------------------------------------------------------------

void TPick::Join(const std::shared_ptr<TEntity>& entity) {
    // A freed entity (out of the world) never rejoins: the list would keep it alive.
    if (entity->pick_link || !entity->link) return;
    entity->pick_link = ent_list.AddLast(entity);
}

void TPick::Leave(TEntity& entity) {
    if (!entity.pick_link) return;
    const auto link = *entity.pick_link;
    entity.pick_link.reset();
    ent_list.Remove(link);  // may drop the last reference to the entity: nothing after this
}

void TPick::ClearPicks() {
    for (const auto& entity : ent_list) entity->pick_link.reset();
    ent_list.Clear();
    picked_ent = nullptr;
    picked_surface = nullptr;
}

}  // namespace prismatek
