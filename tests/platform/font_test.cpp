/*
 * Checks the built-in glyph table and the parser for font text. FontText builds a well-formed text
 * covering FirstGlyph to LastGlyph with every row blank, optionally marking row 3 of one code at
 * both edges. The parser test reads that mark back as bits, then feeds copies with a single edit
 * each, all of which must be refused.
 */
#include "platform/font.h"

#include <gtest/gtest.h>

#include <string>

namespace korvelle_test {
namespace {

// A well-formed font text with every glyph blank except the one given.
std::string FontText(int drawnCode = -1) {
    std::string text = "# a comment\n";
    for (int code = platform::FirstGlyph; code <= platform::LastGlyph; ++code) {
        text += "\nchar " + std::to_string(code) + "\n";
        // The leftmost character is the row's high bit, so "#......#" reads back as 0x81, as the
        // check below expects.
        for (int row = 0; row < platform::GlyphHeight; ++row) text += code == drawnCode && row == 3 ? "#......#\n" : "........\n";
    }
    return text;
}

TEST(BuiltInFont, HasEveryGlyphAndOnlySpaceIsBlank) {
    for (int code = platform::FirstGlyph; code <= platform::LastGlyph; ++code) {
        const platform::Glyph* glyph = platform::FontGlyph(static_cast<unsigned char>(code));
        ASSERT_TRUE(glyph) << code;
        int pixels = 0;
        // Counts the set bits of every row; space must be the only glyph with none.
        for (auto row : *glyph) pixels += __builtin_popcount(row);
        EXPECT_EQ(pixels == 0, code == ' ') << "glyph " << code;
    }
    // These codes lie outside the table and must give no glyph at all.
    for (int code : {0, 31, 128, 255}) EXPECT_EQ(platform::FontGlyph(static_cast<unsigned char>(code)), nullptr);
}

TEST(FontText, ReadsRowsAndRefusesMisshapenGlyphs) {
    const auto font = platform::ParseFont(FontText('A'));
    ASSERT_TRUE(font);
    EXPECT_EQ((*font)['A' - platform::FirstGlyph][3], 0x81);
    EXPECT_EQ((*font)['A' - platform::FirstGlyph][4], 0x00);

    // Replaces only the first occurrence, and each pattern must occur in the text.
    auto replaced = [](std::string text, const std::string& from, const std::string& to) {
        return text.replace(text.find(from), from.size(), to);
    };
    const std::string good = FontText();
    // Cutting nine characters removes exactly one "........\n" row from the last glyph.
    const std::string bad[] = {
        replaced(good, "char 127\n", "char 128\n"),               // out of range, and 127 missing
        replaced(good, "char 90\n", "char 89\n"),                 // a repeat
        replaced(good, "char 65\n........", "char 65\n.......x"),  // a stray mark
        replaced(good, "char 65\n........", "char 65\n......."),   // a short row
        good.substr(0, good.size() - 9),                          // the last glyph a row short
    };
    for (const std::string& text : bad) EXPECT_FALSE(platform::ParseFont(text));
}

}  // namespace
}  // namespace korvelle_test
