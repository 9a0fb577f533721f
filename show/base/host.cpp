/*
 * Supplies RealHost's keyboard and memory figures and ScriptedHost's frame stepping and scripted
 * random numbers.
 */
#include "show/base/host.h"

#include <algorithm>

#include "platform/keycodes.h"
#include "platform/memory.h"
#include "platform/system.h"

namespace korvelle {

platform::TInput& RealHost::Input() {
    // Escape goes down and up within one call, so every look while the end request stands finds a
    // fresh press.
    if (platform::EndRequested()) {
        input_.KeyPressed(platform::key::Escape);
        input_.KeyReleased(platform::key::Escape);
    }
    return input_;
}

bool EscapePressed(ShowHost& host) { return host.Input().KeyHit(platform::key::Escape) > 0; }

std::int64_t RealHost::ManagedBytes() { return platform::ManagedBytes(); }

void ScriptedHost::Present(platform::PresentMode mode) {
    ++presents;
    if (onPresent) onPresent();
    if (toDisplay && platform::DisplayIsOpen()) platform::Present(mode);
    // The clock steps after onPresent, so the callback still sees the frame's own time.
    clock.Advance(frameMilliSecs);
}

int ScriptedHost::Rand(int lo, int hi) {
    ++asks;
    if (recordAsks) asked.emplace_back(lo, hi);
    if (draws.empty()) return random.Rand(lo, hi);
    const int value = draws.front();
    draws.pop_front();
    // An out-of-range scripted value is still returned; only its ask number is kept.
    if (value < std::min(lo, hi) || value > std::max(lo, hi)) misfits.push_back(asks);
    return value;
}

}  // namespace korvelle
