#pragma once
// Saving and restoring the GL state as a whole, and the fixed settings of the engine's 3D
// state. Graphics set-up saves the platform's 2D state with SaveState and the 2D overlay
// switches between the two. Each does nothing while no display is open.

namespace prismatek::glstate {

// One level of the server and client attribute stacks, then one entry each of the
// modelview, projection, texture and colour matrix stacks, in that order. The colour
// matrix stack exists only with the imaging subset; without it that stack is skipped,
// so no GL error is raised (Mesa has none).
void SaveState();
// Pops what SaveState pushed, attributes first.
void RestoreState();
// Light model, depth, perspective hint and alpha test of the 3D state.
void ApplySettings3D();

}  // namespace prismatek::glstate
