#include "prismatek/prismatek.h"

#include "prismatek/animation/animation.h"
#include "prismatek/collision/hooks.h"

namespace prismatek {

void StartEngine() {
    InstallCollisionHooks();
    InstallAnimationHooks();
}

void ResetEngine() { StartEngine(); }

}  // namespace prismatek
