/*
 * Turns a set file's six lines into a SetFile. List lines become U+0000-separated texts, the shape
 * line is split into numbers with the zeros dropped, and the seconds line is scaled to
 * milliseconds.
 */
#include "show/base/set_file.h"

#include <algorithm>
#include <limits>

#include "korvelle/sharedfunctions.h"
#include "platform/files.h"
#include "platform/stream.h"
#include "show/base/settings.h"

namespace korvelle {

namespace {

constexpr char kSeparator = '\0';

// Scans left to right and replaces matches that do not overlap, so ", " is taken whole before the
// second pass turns lone commas into separators: "a, b,c" becomes a, U+0000, b, U+0000, c.
void ReplaceAll(std::string& text, const std::string& from, char to) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t at = 0; at < text.size();) {
        if (text.compare(at, from.size(), from) == 0) {
            out += to;
            at += from.size();
        } else {
            out += text[at++];
        }
    }
    text = std::move(out);
}

// Seconds to milliseconds, held to what the 32-bit field can carry.
std::int32_t SecondsToMilliSecs(std::int32_t seconds) {
    // Multiplied in 64 bits: 3000000 seconds gives 3e9 ms, which is clamped to 2147483647.
    const std::int64_t ms = std::int64_t{seconds} * 1000;
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(ms, std::numeric_limits<std::int32_t>::min(),
                                                              std::numeric_limits<std::int32_t>::max()));
}

}  // namespace

std::string SplitListLine(std::string line) {
    ReplaceAll(line, ", ", kSeparator);
    ReplaceAll(line, ",", kSeparator);
    return line;
}

std::vector<std::string> SplitEntries(const std::string& text) {
    // Starts with one entry, so an empty text, or one that ends in a separator, yields a trailing
    // empty entry.
    std::vector<std::string> entries(1);
    for (const char c : text) {
        if (c == kSeparator) entries.emplace_back();
        else entries.back() += c;
    }
    return entries;
}

std::optional<SetFile> ReadSetFile(const std::string& path) {
    auto bytes = platform::ReadFileBytes(path);
    // A folder or any other path that is not a plain file gives nothing.
    if (!bytes || platform::FileType(path) != platform::FileKind::File) return std::nullopt;
    return ParseSetFile(*bytes, platform::StripAll(path));
}

SetFile ParseSetFile(const std::vector<std::uint8_t>& bytes, const std::string& name) {
    platform::TStream stream(FileBytesAsUtf8(bytes));
    SetFile set;
    set.name = name;
    set.picturePath = SplitListLine(stream.ReadLine());
    set.backgroundPath = SplitListLine(stream.ReadLine());
    for (const std::string& entry : SplitEntries(SplitListLine(stream.ReadLine())))
        if (const std::int32_t shape = TextToInt(entry); shape != 0) set.shapes.push_back(shape);
    set.viewDuration = SecondsToMilliSecs(TextToInt(stream.ReadLine()));
    set.nextSet = SplitListLine(stream.ReadLine());
    set.randomize = TextToInt(stream.ReadLine());
    return set;
}

}  // namespace korvelle
