#include "show/programme/vram_budget.h"

#include "show/base/log.h"
#include "show/base/state.h"
#include "vramsize/vramsize.h"

namespace korvelle {

void ChooseVramBudget(ShowState& state, std::int32_t configMiB, std::int32_t maxTexSize) {
    if (configMiB > 0) {
        state.VRAMScope = std::int64_t{configMiB} * 1024 * 1024;
        logString(state, "Loaded Config VRAM Size: " + std::to_string(state.VRAMScope));
        return;
    }
    // A negative figure would make a negative budget and a show without pictures.
    if (configMiB < 0) logString(state, "Ignored Config VRAM Size: " + std::to_string(configMiB));

    state.VRAMScope = GetVramSize(state.host.VideoMemory(), 0);
    if (state.VRAMScope > 0) {
        logString(state, "System Reported VRAM Size: " + std::to_string(state.VRAMScope));
        return;
    }
    state.VRAMScope = 4 * std::int64_t{maxTexSize} * maxTexSize;
    if (state.VRAMScope > 0) {
        logString(state, "Calculated VRAM Size: " + std::to_string(state.VRAMScope));
        return;
    }
    state.VRAMScope = kFallbackVramBytes;
    logString(state, "Manualy Set VRAM Size: " + std::to_string(kFallbackVramBytes));
}

}  // namespace korvelle
