#pragma once
// The set file: six lines without keys that describe one set of the show.
//   1 picture entries (pool names or single picture files)   2 background pool names
//   3 shape numbers, in showing order   4 seconds each shape is shown (0: not timed)
//   5 names of the sets that may follow   6 shuffle flag
// List lines are split at ", " and then at ","; the pieces, empty ones included, are kept
// separated by U+0000 in one text, as the set's fields hold them.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace korvelle {

struct SetFile {
    std::string name;            // the file name without folder and extension
    std::string picturePath;     // line 1, entries separated by U+0000
    std::string backgroundPath;  // line 2, likewise
    std::vector<std::int32_t> shapes;  // line 3's non-zero numbers, in file order
    std::int32_t viewDuration = 0;     // line 4 in ms, held to the 32-bit range
    std::string nextSet;         // line 5, entries separated by U+0000
    std::int32_t randomize = 0;  // line 6
};

// Nothing when the file cannot be read. Lines past the end read as empty, lines after
// the sixth are ignored. A file that is not valid UTF-8 is taken as Latin-1.
std::optional<SetFile> ReadSetFile(const std::string& path);
// The set file's bytes, for a set of that name.
SetFile ParseSetFile(const std::vector<std::uint8_t>& bytes, const std::string& name);

// ", " and then "," become U+0000; no other blank goes.
std::string SplitListLine(std::string line);
// The entries of a U+0000-separated text; an empty text is one empty entry.
std::vector<std::string> SplitEntries(const std::string& text);

}  // namespace korvelle
