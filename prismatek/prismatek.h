#pragma once
// The engine's start-up and reset. A program calls StartEngine once, after the platform
// is up and before any other engine call; it wires every hook that joins a later subsystem
// to an earlier one (picking and collisions today). ResetEngine returns the engine to the
// state StartEngine left: the world emptied, textures and texture filters freed, the
// collision rules, pick results, lists and counters back to their first values, the hooks
// wired again. An open display stays open, and so do the settings Graphics3D made for it
// (tests call ResetEngine between cases).

namespace prismatek {

void StartEngine();
void ResetEngine();

}  // namespace prismatek
