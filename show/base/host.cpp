#include "show/base/host.h"

#include "platform/keycodes.h"
#include "platform/memory.h"
#include "platform/system.h"

namespace korvelle {

platform::TInput& RealHost::Input() {
    if (platform::EndRequested()) {
        input_.KeyPressed(platform::key::Escape);
        input_.KeyReleased(platform::key::Escape);
    }
    return input_;
}

std::int64_t RealHost::ManagedBytes() { return platform::ManagedBytes(); }

void ScriptedHost::Present(platform::PresentMode mode) {
    ++presents;
    if (onPresent) onPresent();
    if (toDisplay && platform::DisplayIsOpen()) platform::Present(mode);
    clock.Advance(frameMilliSecs);
}

}  // namespace korvelle
