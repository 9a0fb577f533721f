/*
 * Fills the engine's hook slots on TEntity, TCamera and TGlobal with lambdas that forward to
 * TPick, the type lists and the collision update. Installing again replaces each slot with the
 * same forwarders.
 */
#include "prismatek/collision/hooks.h"

#include "prismatek/collision/collision_types.h"
#include "prismatek/collision/collision_update.h"
#include "prismatek/collision/pick.h"
#include "prismatek/core/camera.h"
#include "prismatek/core/global.h"

namespace prismatek {

void InstallCollisionHooks() {
    TEntityHooks& entity = TEntity::hooks;
    // On free the entity leaves both its pick list and its type list; LeaveTypeList does nothing
    // when the entity holds no link.
    entity.leave_lists = [](TEntity& e) {
        TPick::Leave(e);
        LeaveTypeList(e);
    };
    // A copy joins only the lists its carried-over settings call for: pick mode and collision type
    // non-zero.
    entity.join_lists = [](const std::shared_ptr<TEntity>& copy) {
        if (copy->pick_mode != 0) TPick::Join(copy);
        if (copy->collision_type != 0) JoinTypeList(copy);
    };
    entity.entity_pick = [](const std::shared_ptr<TEntity>& e, float range) { return TPick::EntityPick(e, range); };
    entity.line_pick = [](float x, float y, float z, float dx, float dy, float dz, float radius) {
        return TPick::LinePick(x, y, z, dx, dy, dz, radius);
    };
    entity.entity_visible = [](const std::shared_ptr<TEntity>& source, const std::shared_ptr<TEntity>& destination) {
        return TPick::EntityVisible(source, destination);
    };
    TCamera::camera_pick = [](const std::shared_ptr<TCamera>& camera, float x, float y) {
        return TPick::CameraPick(camera, x, y);
    };
    // The update's int result is dropped.
    TGlobal::hooks.update_collisions = [] { UpdateCollisions(); };
    TGlobal::hooks.clear_picks = [] { TPick::ClearPicks(); };
}

}  // namespace prismatek
