#pragma once
// The show's video-memory budget, VRAMScope, from the first source that gives a figure:
// the settings' line 6, the display system, the largest texture side the engine last
// measured, or 128 MiB. Each source logs the figure it gave.

#include <cstdint>

namespace korvelle {

struct ShowState;

inline constexpr std::int64_t kFallbackVramBytes = 134217728;

// configMiB is line 6 of the settings (0 when absent); maxTexSize the engine's largest
// texture side as it stands before the show's display opens.
void ChooseVramBudget(ShowState& show, std::int32_t configMiB, std::int32_t maxTexSize);

}  // namespace korvelle
