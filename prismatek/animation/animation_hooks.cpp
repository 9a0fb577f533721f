// Connects bone animation to the world update in the engine core.

#include "prismatek/animation/animation.h"
#include "prismatek/core/global.h"

namespace prismatek {

void InstallAnimationHooks() {
    TGlobal::hooks.animate_mesh = [](const std::shared_ptr<TEntity>& entity, float time, int first, int last) {
        TAnimation::AnimateMesh(entity, time, first, last);
    };
    TGlobal::hooks.animate_mesh2 = [](const std::shared_ptr<TEntity>& entity, float weight, int first, int last) {
        TAnimation::AnimateMesh2(entity, weight, first, last);
    };
}

}  // namespace prismatek
