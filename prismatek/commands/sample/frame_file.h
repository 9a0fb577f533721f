#pragma once
// Writes what has been drawn into the back buffer so far to a binary PPM file (P6, rows top
// to bottom), so a test can look at a frame the sample drew.

#include <string>

namespace prismatek::sample {

// false when no display is open or the file cannot be written.
bool SaveFrame(const std::string& path);

}  // namespace prismatek::sample
