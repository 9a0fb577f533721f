/*
 * Reads Settings.txt into a SettingsFile and copies its values into the show's settings. TextToInt
 * parses each integer line. ApplySettings clamps texture quality, keeps the current sprite target
 * and memory limit when their lines give nothing usable, and returns the window size asked for.
 */
#include "show/base/settings.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>

#include "korvelle/sharedfunctions.h"
#include "platform/files.h"
#include "platform/stream.h"
#include "show/base/state.h"

namespace korvelle {

namespace {

constexpr std::int32_t kMaxTextureQuality = 30;

int DigitValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    // 99 is above every base, so any other character ends the number.
    return 99;
}

// A size or rate of 0 or less asks for full screen.
std::int32_t PositiveOrZero(std::int32_t value) { return std::max(value, 0); }

}  // namespace

std::int32_t TextToInt(const std::string& text) {
    std::size_t at = text.find_first_not_of(" \t");
    if (at == std::string::npos) return 0;
    bool negative = false;
    // A sign is taken only before the base marker: "-$1F" gives -31.
    if (text[at] == '-' || text[at] == '+') negative = text[at++] == '-';
    int base = 10;
    if (at < text.size() && (text[at] == '$' || text[at] == '%')) base = text[at++] == '$' ? 16 : 2;
    // The running value stops growing at 2^31, so -2147483648 can be reached and long digit runs
    // cannot overflow: "99999999999" gives 2147483647.
    constexpr std::int64_t kLimit = std::int64_t{std::numeric_limits<std::int32_t>::max()} + 1;
    std::int64_t value = 0;
    for (; at < text.size() && DigitValue(text[at]) < base; ++at)
        value = std::min(value * base + DigitValue(text[at]), kLimit);
    if (negative) value = -value;
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(value, std::numeric_limits<std::int32_t>::min(),
                                                              std::numeric_limits<std::int32_t>::max()));
}

SettingsFile ParseSettings(const std::vector<std::uint8_t>& bytes) {
    platform::TStream stream(FileBytesAsUtf8(bytes));
    SettingsFile settings;
    // Fields are read in this order, which is the file's line order.
    for (std::int32_t* field : {&settings.textureQuality, &settings.touchScreen, &settings.width, &settings.height,
                                &settings.rate, &settings.vramMiB, &settings.loadOnDemand, &settings.targetSprites})
        *field = TextToInt(stream.ReadLine());
    // atof gives 0 for an empty or non-numeric line, which leaves the memory limit as it is.
    settings.memoryMiB = static_cast<float>(std::atof(stream.ReadLine().c_str()));
    return settings;
}

std::optional<SettingsFile> ReadSettingsFile(const std::string& path) {
    const auto bytes = platform::ReadFileBytes(path);
    if (!bytes) return std::nullopt;
    return ParseSettings(*bytes);
}

std::optional<std::int64_t> MemoryLimitBytes(float memoryMiB) {
    // The negated test also rejects NaN. For example, 2.5 MiB gives 2621440 bytes.
    if (!(memoryMiB >= 0.1f) || std::isinf(memoryMiB)) return std::nullopt;
    // In double, clamped: a figure of a few million MiB still gives a limit that fits.
    const double bytes = std::trunc(static_cast<double>(memoryMiB) * 1048576.0);
    // Just under the int64 maximum of about 9.22e18, so the cast stays in range.
    constexpr double kMax = 9.2e18;
    return static_cast<std::int64_t>(std::min(bytes, kMax));
}

DisplayChoice ApplySettings(ShowState& show, const std::optional<SettingsFile>& settings) {
    // With no file, the show's settings stay as they were and the full-screen choice is returned.
    if (!settings) return {};
    show.settings.textureQuality = std::clamp(settings->textureQuality, 0, kMaxTextureQuality);
    show.settings.touchScreen = settings->touchScreen;
    show.settings.loadOnDemand = settings->loadOnDemand;
    // A target of 0 keeps the current sprite target.
    if (settings->targetSprites != 0) show.settings.TargetSprites = settings->targetSprites;
    if (auto limit = MemoryLimitBytes(settings->memoryMiB)) show.settings.MemAllocLimit = *limit;
    return {PositiveOrZero(settings->width), PositiveOrZero(settings->height), PositiveOrZero(settings->rate)};
}

}  // namespace korvelle
