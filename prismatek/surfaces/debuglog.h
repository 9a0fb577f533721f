#pragma once
// The engine's diagnostic lines ("ERROR: Cannot find texture: ..."). By default they are
// discarded; a test or a tool may install a handler to see them.

#include <functional>
#include <string>

namespace prismatek {

using DebugLogHook = std::function<void(const std::string& line)>;

// Installs `hook` (an empty one restores discarding) and answers the previous hook.
DebugLogHook SetDebugLogHook(DebugLogHook hook);
void DebugLog(const std::string& line);

}  // namespace prismatek
