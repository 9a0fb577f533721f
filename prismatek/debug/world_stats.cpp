// DebugWorld: how many entities of each kind the world holds. Kinds are told by type, never
// by class text, and each test stands alone: a sprite is a mesh too, so it counts under
// both, and the entities total is cameras + lights + pivots + meshes + bones.

#include "prismatek/core/camera.h"
#include "prismatek/core/entity.h"
#include "prismatek/core/light.h"
#include "prismatek/core/pivot.h"
#include "prismatek/debug/debug.h"
#include "prismatek/meshes/bone.h"
#include "prismatek/meshes/mesh.h"
#include "prismatek/meshes/sprite.h"

namespace prismatek {
namespace {

struct KindCount {
    const char* label;
    bool (*is_kind)(const TEntity*);
    int count = 0;
};

template <class Kind>
bool Is(const TEntity* entity) {
    return dynamic_cast<const Kind*>(entity) != nullptr;
}

}  // namespace

int TDebug::DebugWorld() {
    return DrawLaidOut([](TDebugLayout& layout) { DebugWorld(layout); });
}

void TDebug::DebugWorld(TDebugLayout& layout) {
    KindCount kinds[] = {
        {"Entities: ", Is<TEntity>}, {"Cameras: ", Is<TCamera>}, {"Lights: ", Is<TLight>},
        {"Pivots: ", Is<TPivot>},    {"Meshes: ", Is<TMesh>},    {"Sprites: ", Is<TSprite>},
        {"Bones: ", Is<TBone>},
    };
    for (const auto& entity : TEntity::entity_list) {
        for (KindCount& kind : kinds) kind.count += kind.is_kind(entity.get()) ? 1 : 0;
    }
    int y = 120;
    for (const KindCount& kind : kinds) {
        layout.Add(0, y, kind.label + IntText(kind.count));
        y += 20;
    }
}

}  // namespace prismatek
