#pragma once
// The engine's start-up and reset. A program calls StartEngine once, after the platform
// is up and before any other engine call; it wires every hook that joins a later subsystem
// to an earlier one. ResetEngine returns the engine to the state StartEngine left: the
// world emptied, every list and counter back to its first value (tests call it between
// cases).

namespace prismatek {

void StartEngine();
void ResetEngine();

}  // namespace prismatek
