#pragma once
// The accumulation buffer of anti-aliased frames (render_gl.cpp). Each call works on the
// whole display, whatever scissor box the last camera left, and does nothing while no
// display is open.

namespace prismatek {

// False on a display without an accumulation buffer; true without a display, so the
// anti-aliased passes still run there.
bool CanAccumulate();
void ClearAccumulation();
// Adds the back buffer, weighted.
void Accumulate(float weight);
// Writes the sum back to the back buffer.
void ReturnAccumulation();

}  // namespace prismatek
