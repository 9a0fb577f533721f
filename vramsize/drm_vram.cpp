/*
 * Reads a DRM card's video memory from a sysfs-style tree. It prefers a card with a connected
 * output, else the first card, in ListFolder's order, with a positive figure. A missing file reads
 * as an empty line and fails these checks.
 */
#include "vramsize/drm_vram.h"

#include <charconv>
#include <fstream>
#include <vector>

#include "platform/files.h"

namespace korvelle {

namespace {

std::string FirstLine(const std::string& path) {
    std::ifstream in(path);
    std::string line;
    std::getline(in, line);
    return line;
}

// "card0" names a card; "card0-HDMI-A-1" names one of its outputs.
bool IsCardName(const std::string& name) {
    // "card0" passes; "card", "card0-DP-1" and "renderD128" fail.
    return name.size() > 4 && name.starts_with("card") &&
           name.find_first_not_of("0123456789", 4) == std::string::npos;
}

std::optional<std::int64_t> CardVram(const std::string& drmRoot, const std::string& card) {
    const std::string text = FirstLine(drmRoot + "/" + card + "/device/mem_info_vram_total");
    std::int64_t bytes = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), bytes);
    // Rejects text without leading digits and counts of 0 or less; text after the digits is
    // ignored.
    if (error != std::errc() || end == text.data() || bytes <= 0) return std::nullopt;
    return bytes;
}

bool DrivesAConnectedOutput(const std::vector<std::string>& names, const std::string& drmRoot,
                            const std::string& card) {
    for (const std::string& name : names)
        if (name.starts_with(card + "-") && FirstLine(drmRoot + "/" + name + "/status") == "connected")
            return true;
    return false;
}

}  // namespace

std::optional<std::int64_t> DrmVramBytes(const std::string& drmRoot) {
    const std::vector<std::string> names = platform::ListFolder(drmRoot);
    std::vector<std::string> cards;
    for (const std::string& name : names)
        if (IsCardName(name)) cards.push_back(name);
    for (const std::string& card : cards)
        if (DrivesAConnectedOutput(names, drmRoot, card)) return CardVram(drmRoot, card);
    for (const std::string& card : cards)
        if (auto bytes = CardVram(drmRoot, card)) return bytes;
    return std::nullopt;
}

}  // namespace korvelle
