#include "prismatek/prismatek.h"

#include "prismatek/animation/model_loader.h"
#include "prismatek/collision/hooks.h"

namespace prismatek {

void StartEngine() {
    InstallCollisionHooks();
    InstallModelLoader();
}

void ResetEngine() { StartEngine(); }

}  // namespace prismatek
