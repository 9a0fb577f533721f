#include "prismatek/prismatek.h"

#include "prismatek/collision/hooks.h"

namespace prismatek {

void StartEngine() { InstallCollisionHooks(); }

void ResetEngine() { StartEngine(); }

}  // namespace prismatek
