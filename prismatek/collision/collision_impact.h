#pragma once
// TCollisionImpact: one collision of a moving entity in the last collision update.

#include <memory>

namespace prismatek {

class TEntity;
class TSurface;

class TCollisionImpact {
public:
    float x = 0, y = 0, z = 0;     // point of contact, world
    float nx = 0, ny = 0, nz = 0;  // normal as the library reports it (in the y-scaled space)
    float time = 0;                // fraction of the leg of the move at which the hit came
    // The entity hit, held weakly: two movers that hit each other would otherwise keep
    // each other alive after both are freed.
    std::weak_ptr<TEntity> ent;
    std::shared_ptr<TSurface> surf;  // the surface of the triangle hit; Null when none was
    int tri = 0;                   // that triangle's index within the surface
};

}  // namespace prismatek
