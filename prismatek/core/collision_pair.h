#pragma once
// TCollisionPair: one collision rule, "entities of src_type are tested against entities of
// des_type by col_method and respond by response". The rules and the per-type entity lists
// are program-wide: the world functions (TGlobal::Collisions, ClearCollisions) keep the
// rules, and the collision subsystem fills the type lists (EntityType) and walks both in
// its update. They live here, in the core, so both sides reach them without the core
// depending on the collision subsystem.

#include <array>
#include <memory>

#include "platform/list.h"
#include "prismatek/core/entity.h"

namespace prismatek {

class TCollisionPair {
public:
    static constexpr int kTypes = 100;  // collision types 0 to 99

    int src_type = 0;
    int des_type = 0;
    int col_method = 0;  // 1 sphere, 2 polygon, 3 box
    int response = 0;    // 1 stop, 2 slide, 3 slide limited in the xz plane

    // Every rule, in the order the rules were first made.
    static platform::TList<TCollisionPair> list;
    // The entities of each collision type; a slot stays Null until its type is first given.
    static std::array<std::shared_ptr<TEntityList>, kTypes> ent_lists;
};

}  // namespace prismatek
