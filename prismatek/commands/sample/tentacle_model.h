#pragma once
// The model the sample animates, written by the sample itself: a ribbon 3 units tall and
// 0.6 wide, skinned to a chain of three bones one unit apart that sway about z over 20
// frames. Written as a "BB3D" chunk file, the format LoadAnimMesh reads.

#include <string>

namespace prismatek::sample {

// Writes the model to `path`; false when the file cannot be written.
bool WriteTentacleModel(const std::string& path);

}  // namespace prismatek::sample
