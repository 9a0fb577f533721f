/*
 * Hands both debug commands to TDebug directly, with none of Forward's Null checking.
 */
#include "prismatek/commands/prismatek.h"
#include "prismatek/debug/debug.h"

namespace prismatek {

int DebugWorld() { return TDebug::DebugWorld(); }

TEntityPtr DebugEntity(const TEntityPtr& entity, const TCameraPtr& camera, platform::TInput& keys) {
    return TDebug::DebugEntity(entity, camera, keys);
}

}  // namespace prismatek
