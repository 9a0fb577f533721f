/*
 * RealHost's memory count and ScriptedHost's present, which counts the frame, runs any hook, may
 * display it, then advances time.
 */
#include "show/host.h"

#include "platform/memory.h"

namespace korvelle {

std::int64_t RealHost::ManagedBytes() { return platform::ManagedBytes(); }

void ScriptedHost::Present(platform::PresentMode mode) {
    ++presents;
    if (onPresent) onPresent();
    if (toDisplay && platform::DisplayIsOpen()) platform::Present(mode);
    clock.Advance(frameMilliSecs);
}

}  // namespace korvelle
