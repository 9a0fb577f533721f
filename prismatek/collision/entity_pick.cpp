// The entity's pick settings: its pick mode and the radii and box that picking and
// collisions test it by.

#include "prismatek/collision/pick.h"
#include "prismatek/core/entity.h"

namespace prismatek {

int TEntity::EntityRadius(float new_radius_x, float new_radius_y) {
    radius_x = new_radius_x;
    radius_y = new_radius_y != 0 ? new_radius_y : new_radius_x;
    return 0;
}

int TEntity::EntityBox(float x, float y, float z, float width, float height, float depth) {
    box_x = x, box_y = y, box_z = z;
    box_w = width, box_h = height, box_d = depth;
    return 0;
}

int TEntity::EntityPickMode(int mode, int new_obscurer) {
    // A change between two non-zero modes keeps the entity's place in the list.
    if (pick_mode == 0 && mode != 0) {
        TPick::Join(shared_from_this());
    } else if (pick_mode != 0 && mode == 0) {
        TPick::Leave(*this);
    }
    pick_mode = mode;
    obscurer = new_obscurer;
    return 0;
}

}  // namespace prismatek
