/*
 * Keeps one process-wide hook in a function-local static; DebugLog calls whatever SetDebugLogHook
 * installed last.
 */
#include "prismatek/surfaces/debuglog.h"

#include <utility>

namespace prismatek {
namespace {
DebugLogHook& Hook() {
    static DebugLogHook hook;
    return hook;
}
}  // namespace

DebugLogHook SetDebugLogHook(DebugLogHook hook) { return std::exchange(Hook(), std::move(hook)); }

void DebugLog(const std::string& line) {
    if (Hook()) Hook()(line);
}

}  // namespace prismatek
