/*
 * Parses the embedded text form of the font into a glyph table once, on the first FontGlyph call.
 * ParseFont walks the text line by line, expecting a "char" header followed by exactly 16 pixel
 * rows; other lines are skipped.
 */
#include "platform/font.h"

#include <charconv>

namespace platform {
namespace {

// font8x16: assets/font8x16.txt, embedded at build time.
#include "font8x16.inc"

// Takes one line off the front of text, including a last line that has no newline, and drops a
// trailing carriage return.
std::string_view NextLine(std::string_view& text) {
    const auto end = text.find('\n');
    std::string_view line = text.substr(0, end);
    text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    return line;
}

std::optional<std::uint8_t> ParseRow(std::string_view row) {
    if (row.size() != GlyphWidth) return std::nullopt;
    std::uint8_t bits = 0;
    for (char c : row) {
        if (c != '#' && c != '.') return std::nullopt;
        // The first character ends up in bit 7: "#......#" gives 129.
        bits = static_cast<std::uint8_t>((bits << 1) | (c == '#'));
    }
    return bits;
}

std::optional<int> ParseHeader(std::string_view line) {
    constexpr std::string_view kHeader = "char ";
    if (line.substr(0, kHeader.size()) != kHeader) return std::nullopt;
    line.remove_prefix(kHeader.size());
    int code = 0;
    const auto [end, error] = std::from_chars(line.data(), line.data() + line.size(), code);
    // The number must end the line or be followed by a space: "char 65 A" gives 65, while "char
    // 65A" is treated as a comment.
    if (error != std::errc() || (end != line.data() + line.size() && *end != ' ')) return std::nullopt;
    return code;
}

}  // namespace

std::optional<GlyphTable> ParseFont(std::string_view text) {
    GlyphTable table{};
    std::array<bool, GlyphCount> seen{};
    while (!text.empty()) {
        const std::optional<int> code = ParseHeader(NextLine(text));
        if (!code) continue;  // a comment or a blank line
        // Negative or out-of-range codes and repeated codes fail the whole parse.
        if (*code < FirstGlyph || *code > LastGlyph || seen[*code - FirstGlyph]) return std::nullopt;
        Glyph& glyph = table[*code - FirstGlyph];
        // The rows must follow the header at once: a blank line among them fails the font.
        for (std::uint8_t& row : glyph) {
            const std::optional<std::uint8_t> bits = ParseRow(NextLine(text));
            if (!bits) return std::nullopt;
            row = *bits;
        }
        seen[*code - FirstGlyph] = true;
    }
    // All 96 characters must be present.
    for (bool s : seen) {
        if (!s) return std::nullopt;
    }
    return table;
}

const Glyph* FontGlyph(unsigned char c) {
    static const GlyphTable table = [] {
        const std::string_view text(reinterpret_cast<const char*>(font8x16), font8x16_size);
        // Only a damaged build lacks the font (the tests read the same text): it then
        // draws blanks rather than stopping the show.
        return ParseFont(text).value_or(GlyphTable{});
    }();
    if (c < FirstGlyph || c > LastGlyph) return nullptr;
    return &table[c - FirstGlyph];
}

}  // namespace platform
