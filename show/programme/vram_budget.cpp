/*
 * Every path overwrites VRAMScope and stops at the first positive figure, so a later source is
 * asked only when all earlier ones gave none.
 */
#include "show/programme/vram_budget.h"

#include "show/base/log.h"
#include "show/base/state.h"
#include "vramsize/vramsize.h"

namespace korvelle {

void ChooseVramBudget(ShowState& show, std::int32_t configMiB, std::int32_t maxTexSize) {
    if (configMiB > 0) {
        // 64-bit arithmetic: 4096 MiB gives 4,294,967,296 bytes, past the range of 32 bits.
        show.settings.VRAMScope = std::int64_t{configMiB} * 1024 * 1024;
        logString(show, "Loaded Config VRAM Size: " + std::to_string(show.settings.VRAMScope));
        return;
    }
    // A negative figure would make a negative budget and a show without pictures.
    if (configMiB < 0) logString(show, "Ignored Config VRAM Size: " + std::to_string(configMiB));

    show.settings.VRAMScope = GetVramSize(show.host.VideoMemory(), 0);
    if (show.settings.VRAMScope > 0) {
        logString(show, "System Reported VRAM Size: " + std::to_string(show.settings.VRAMScope));
        return;
    }
    // A largest texture side of 16384 gives 4 x 16384 x 16384, which is 1 GiB. A side of 0 gives 0
    // and falls through to the fixed figure.
    show.settings.VRAMScope = 4 * std::int64_t{maxTexSize} * maxTexSize;
    if (show.settings.VRAMScope > 0) {
        logString(show, "Calculated VRAM Size: " + std::to_string(show.settings.VRAMScope));
        return;
    }
    show.settings.VRAMScope = kFallbackVramBytes;
    logString(show, "Manualy Set VRAM Size: " + std::to_string(kFallbackVramBytes));
}

}  // namespace korvelle
