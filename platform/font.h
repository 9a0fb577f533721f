#pragma once
// The built-in fixed font: 8 x 16 pixel glyphs for the characters 32 to 127, drawn for
// this program (assets/font8x16.txt) and compiled into it.

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

namespace platform {

inline constexpr int GlyphWidth = 8;
inline constexpr int GlyphHeight = 16;
inline constexpr int FirstGlyph = 32;
inline constexpr int LastGlyph = 127;
inline constexpr int GlyphCount = LastGlyph - FirstGlyph + 1;

// Rows from the top; bit 7 of a row is its leftmost pixel.
using Glyph = std::array<std::uint8_t, GlyphHeight>;
using GlyphTable = std::array<Glyph, GlyphCount>;

// Reads the font's text form: for each character a line "char <code>", then 16 rows of
// 8 pixels, "#" drawn and "." clear. Other lines between glyphs are comments. Nothing
// when a glyph is missing, repeated, out of range or misshapen.
std::optional<GlyphTable> ParseFont(std::string_view text);

// The glyph of a character; Null outside 32 to 127.
const Glyph* FontGlyph(unsigned char c);

}  // namespace platform
