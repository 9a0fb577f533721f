/*
 * Tests ReadSetFile, which turns a set file into a set record. A table-driven test writes the
 * lines of each case into a scratch folder and checks every parsed field. The picture, background
 * and next-set lines are compared after SplitEntries, while the shapes, seconds and shuffle lines
 * are compared as numbers. Further tests cover the name taken from the file name, unreadable
 * paths, line endings, and Latin-1 text becoming UTF-8. A leading byte-order mark is checked
 * across the settings, set and links readers through FirstLineRead, and FileBytesAsUtf8 is checked
 * directly.
 */
#include "show/base/set_file.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "korvelle/sharedfunctions.h"
#include "platform/files.h"
#include "show/base/settings.h"
#include "support/case_names.h"
#include "support/scratch_folder.h"
#include "support/set_file.h"

namespace korvelle_test {
namespace {

using korvelle::ReadSetFile;
using korvelle::SplitEntries;
using Entries = std::vector<std::string>;

// One table row holds the lines written to the file and what each parsed field should hold. List
// fields are compared after SplitEntries, so a blank line expects a single empty entry, {""}, not
// an empty list.
struct SetFileCase {
    const char* what;
    std::vector<std::string> lines;
    Entries pictures;
    Entries backgrounds;
    std::vector<std::int32_t> shapes;
    // Expected in milliseconds while the file gives seconds: "30" expects 30000, and "2.5" is cut
    // to 2 seconds, which gives 2000.
    std::int32_t viewDuration;
    Entries nextSets;
    // Read in the same lenient way as the numbers elsewhere, so " 7x" gives 7.
    std::int32_t randomize;
};

class SetFileTable : public ::testing::TestWithParam<SetFileCase> {};

// Every case writes the set as Beach, so the name check is the same for each row. The joined
// strings are split again here so that entries are compared one by one.
TEST_P(SetFileTable, ReadsTheSixLines) {
    const SetFileCase& c = GetParam();
    ScratchFolder folder;
    // ReadSetFile takes a path and returns an optional. has_value is asserted first so that the
    // field checks never read an empty result.
    const auto set = ReadSetFile(WriteSetFile(folder, "Beach", c.lines));
    ASSERT_TRUE(set.has_value());
    EXPECT_EQ(set->name, "Beach");
    EXPECT_EQ(SplitEntries(set->picturePath), c.pictures);
    EXPECT_EQ(SplitEntries(set->backgroundPath), c.backgrounds);
    EXPECT_EQ(set->shapes, c.shapes);
    EXPECT_EQ(set->viewDuration, c.viewDuration);
    EXPECT_EQ(SplitEntries(set->nextSet), c.nextSets);
    EXPECT_EQ(set->randomize, c.randomize);
}

// The limits the display time is held to. "3000000" seconds would be 3000000000 ms, which is past
// the int32 maximum, so that row expects kMaxMs rather than a wrapped value.
constexpr std::int32_t kMaxMs = std::numeric_limits<std::int32_t>::max();
constexpr std::int32_t kMinMs = std::numeric_limits<std::int32_t>::min();

// Spaces around entries are kept exactly as written, and empty pieces between commas stay. Shape
// entries that read as 0, including the unreadable "x", are dropped, while "$10" reads as hex and
// gives 16. A three-line file leaves the later fields at their empty values.
INSTANTIATE_TEST_SUITE_P(
    Lines, SetFileTable,
    ::testing::Values(
        SetFileCase{"full", {"Trip, Beach", "Skies", "1, 5", "30", "Night, Day", "1"},
                    {"Trip", "Beach"}, {"Skies"}, {1, 5}, 30000, {"Night", "Day"}, 1},
        SetFileCase{"blank before a comma stays, second blank after one stays",
                    {"Trip ,Trip,  Beach", "", "", "", "", ""}, {"Trip ", "Trip", " Beach"}, {""}, {}, 0, {""}, 0},
        SetFileCase{"empty pieces are kept", {"a,,b, ", "x,", "", "", ",Day", ""},
                    {"a", "", "b", ""}, {"x", ""}, {}, 0, {"", "Day"}, 0},
        SetFileCase{"shape entries that give 0 are dropped", {"", "", "0, 3, 0, x, 11", "", "", ""},
                    {""}, {""}, {3, 11}, 0, {""}, 0},
        SetFileCase{"shape numbers are taken without a range test", {"", "", "-2,$10,99", "", "", ""},
                    {""}, {""}, {-2, 16, 99}, 0, {""}, 0},
        SetFileCase{"three lines: untimed, no next set, no shuffle", {"Trip", "Skies", "4"},
                    {"Trip"}, {"Skies"}, {4}, 0, {""}, 0},
        SetFileCase{"an empty file", {}, {""}, {""}, {}, 0, {""}, 0},
        SetFileCase{"seconds are truncated", {"", "", "", "2.5", "", " 7x"}, {""}, {""}, {}, 2000, {""}, 7},
        SetFileCase{"a display time beyond 32 bits of ms is held", {"", "", "", "3000000", "", ""},
                    {""}, {""}, {}, kMaxMs, {""}, 0},
        SetFileCase{"a negative display time beyond 32 bits of ms is held", {"", "", "", "-3000000", "", ""},
                    {""}, {""}, {}, kMinMs, {""}, 0},
        SetFileCase{"lines after the sixth are ignored", {"a", "b", "1", "1", "c", "0", "ignored", "9"},
                    {"a"}, {"b"}, {1}, 1000, {"c"}, 0}),
    ByCaseName());

// Only the folder and the last extension go, so "Late.Night.set" keeps its inner dot.
TEST(SetFile, NameIsTheFileNameWithoutFolderAndExtension) {
    ScratchFolder folder;
    EXPECT_EQ(ReadSetFile(folder.Write("Tools.set", "a\r\n"))->name, "Tools");
    EXPECT_EQ(ReadSetFile(folder.Write("Sets/Late.Night.set", "a\r\n"))->name, "Late.Night");
}

// Each of these paths fails to read as a file, so the result is empty. An empty file, by contrast,
// still reads as a set with blank fields, as in the table.
TEST(SetFile, UnreadableFilesGiveNothing) {
    ScratchFolder folder;
    EXPECT_FALSE(ReadSetFile(folder.Path("missing.set")).has_value());
    EXPECT_FALSE(ReadSetFile(folder.Path()).has_value());  // a folder
    EXPECT_FALSE(ReadSetFile("").has_value());
}

TEST(SetFile, LinesEndAtLfOrAZeroByteAndDropCr) {
    ScratchFolder folder;
    // The length is given so that the embedded zero byte is written; a plain literal would stop at
    // it. The \r inside "Tr\rip" is dropped rather than ending the line, so the first line is
    // Trip.
    const auto set = ReadSetFile(folder.Write("a.set", std::string("Tr\rip\nSkies\0" "2\r\n", 16)));
    ASSERT_TRUE(set.has_value());
    EXPECT_EQ(set->picturePath, "Trip");
    EXPECT_EQ(set->backgroundPath, "Skies");
    EXPECT_EQ(set->shapes, std::vector<std::int32_t>{2});
}

// A lone \xe9 is not valid UTF-8, so the text is taken as Latin-1 and é becomes the two bytes C3
// A9. Text that already holds C3 A9 is valid UTF-8 and passes through unchanged.
TEST(SetFile, Latin1TextBecomesUtf8AndUtf8StaysAsItIs) {
    ScratchFolder folder;
    EXPECT_EQ(ReadSetFile(folder.Write("a.set", "Caf\xe9\r\n"))->picturePath, "Caf\xc3\xa9");
    EXPECT_EQ(ReadSetFile(folder.Write("b.set", "Caf\xc3\xa9\r\n"))->picturePath, "Caf\xc3\xa9");
}

// Every text file the show reads, saved by an editor that starts UTF-8 files with a
// byte-order mark: the mark is not part of the first line.
struct MarkedTextCase {
    // A path under the scratch folder; FirstLineRead picks the reader from its last part.
    const char* file;
    std::string text;  // what follows the mark
    // The first value as each reader reports it: a number for Settings.txt, or the first link's
    // parent for links.kvr.
    std::string firstLine;
};

// Reads the file with the reader its name belongs to and returns the first value as text. For
// Settings.txt that is the texture quality, for links.kvr the first link's parent or "no link"
// when the list is empty, and for anything else the first picture entry of a set file. The
// settings and set results are used without a check, so those reads are assumed to succeed.
std::string FirstLineRead(const std::string& path) {
    if (platform::StripDir(path) == "Settings.txt")
        return std::to_string(korvelle::ReadSettingsFile(path)->textureQuality);
    if (platform::StripDir(path) == "links.kvr") {
        korvelle::TPictureLinkList links;
        links.LoadLinksFile(path);
        return links.First() ? links.First()->parent : "no link";
    }
    return SplitEntries(ReadSetFile(path)->picturePath).front();
}

// If the mark were read as text, each first value would start with its three bytes and no longer
// compare equal to the expected text.
TEST(TextFiles, ALeadingByteOrderMarkIsNotReadAsText) {
    const std::string mark = "\xEF\xBB\xBF";
    const MarkedTextCase cases[] = {
        {"Settings.txt", "12\r\n0\r\n", "12"},
        {"Sets/Holiday.set", "Beach, Garden\r\nSkies\r\n1\r\n", "Beach"},
        {"Tools.set", "Reds\r\n\r\n\r\n0\r\nReds\r\n0\r\n", "Reds"},
        {"Pictures/Trip/links.kvr", "a.jpg\r\nb.jpg\r\n", "a.jpg"},
        // the rest is not UTF-8: still the mark goes, and the rest is taken as Latin-1
        {"Sets/Cafe.set", "Caf\xe9\r\n", "Caf\xc3\xa9"},
    };
    ScratchFolder folder;
    // A failing row is reported with its file name, so one loop can cover every reader.
    for (const MarkedTextCase& c : cases)
        EXPECT_EQ(FirstLineRead(folder.Write(c.file, mark + c.text)), c.firstLine) << c.file;
}

// The mark is dropped only at the start of the bytes; one in the middle stays. EF BB without BF is
// not a mark, and the bytes are not valid UTF-8, so each byte is taken as Latin-1. EF becomes C3
// AF, BB becomes C2 BB, and 'c' is unchanged.
TEST(TextFiles, OnlyALeadingMarkIsDropped) {
    const std::vector<std::uint8_t> marked{'a', 0xEF, 0xBB, 0xBF, 'b'};
    EXPECT_EQ(korvelle::FileBytesAsUtf8(marked), marked);
    const std::vector<std::uint8_t> partial{0xEF, 0xBB, 'c'};  // not a mark, not UTF-8
    EXPECT_EQ(korvelle::FileBytesAsUtf8(partial),
              (std::vector<std::uint8_t>{0xC3, 0xAF, 0xC2, 0xBB, 'c'}));
}

}  // namespace
}  // namespace korvelle_test
