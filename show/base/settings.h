#pragma once
// "Settings.txt": nine lines without keys, one number each, read at the start of every
// show. Lines 1 to 8 are integers, line 9 a decimal number:
//   1 texture quality   2 touch screen   3 width   4 height   5 refresh rate
//   6 video memory in MiB   7 load on demand   8 sprite target   9 memory limit in MiB

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace korvelle {

struct ShowState;

struct SettingsFile {
    std::int32_t textureQuality = 0;
    std::int32_t touchScreen = 0;
    std::int32_t width = 0;
    std::int32_t height = 0;
    std::int32_t rate = 0;
    std::int32_t vramMiB = 0;
    std::int32_t loadOnDemand = 0;
    std::int32_t targetSprites = 0;
    float memoryMiB = 0;
};

// Leading blanks, a sign, then decimal digits, "$" hexadecimal or "%" binary digits, up
// to the first other character; 0 when there are none. Saturates at the 32-bit limits.
std::int32_t TextToInt(const std::string& text);

// The nine lines of the file's bytes (read as every text file is); lines past its end
// read as empty.
SettingsFile ParseSettings(const std::vector<std::uint8_t>& bytes);
// Nothing when the file cannot be read.
std::optional<SettingsFile> ReadSettingsFile(const std::string& path);

// The window the settings ask for; all 0 when they ask for full screen.
struct DisplayChoice {
    std::int32_t width = 0;
    std::int32_t height = 0;
    std::int32_t rate = 0;
};

// Takes the settings into the show's state (texture quality, touch screen, load on
// demand, sprite target, memory limit) as a show start does, with a missing file leaving
// the first three as they were. Returns the window asked for.
DisplayChoice ApplySettings(ShowState& show, const std::optional<SettingsFile>& settings);

// The memory limit in bytes for line 9, or nothing when the line leaves the limit as it
// is (below 0.1 MiB, not a number).
std::optional<std::int64_t> MemoryLimitBytes(float memoryMiB);

}  // namespace korvelle
