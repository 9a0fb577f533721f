/*
 * Reads a set file into a SetFile. Bytes that are not valid UTF-8 are taken as Latin-1 and
 * converted, and then six lines are read in a fixed order. SplitListLine turns the commas inside a
 * line into kSeparator, and SplitEntries cuts such a line back into its entries. ReadSetFile wraps
 * ParseSetFile for a path.
 */
#include "show/setup/set_file.h"

#include <algorithm>
#include <limits>

#include "platform/files.h"
#include "platform/stream.h"
#include "show/setup/settings.h"

namespace korvelle {

namespace {

// Joins list entries inside one string; SplitEntries cuts on this same character.
constexpr char kSeparator = '\0';

// Builds a new string left to right, writing the single char `to` for each non-overlapping match
// of `from`; e.g. "a,,b" with "," gives "a\0\0b".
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

// The length of the UTF-8 sequence that starts at `at`, or 0 when none does.
std::size_t Utf8SequenceAt(const std::vector<std::uint8_t>& bytes, std::size_t at) {
    const std::uint8_t lead = bytes[at];
    std::size_t length = 0;
    std::uint32_t min = 0;
    if (lead < 0x80) return 1;
    if ((lead & 0xE0) == 0xC0) length = 2, min = 0x80;
    else if ((lead & 0xF0) == 0xE0) length = 3, min = 0x800;
    else if ((lead & 0xF8) == 0xF0) length = 4, min = 0x10000;
    else return 0;
    // A sequence cut off by the end of the buffer is invalid, so no byte past the end is read.
    if (at + length > bytes.size()) return 0;
    // Keeps the payload bits of the lead byte: 0x1F for 2 bytes, 0x0F for 3, 0x07 for 4; e.g. C3
    // A9 gives 3, then (3 << 6) | 0x29 = 0xE9.
    std::uint32_t code = lead & (0x7F >> length);
    for (std::size_t i = 1; i < length; ++i) {
        if ((bytes[at + i] & 0xC0) != 0x80) return 0;
        code = (code << 6) | (bytes[at + i] & 0x3F);
    }
    const bool surrogate = code >= 0xD800 && code <= 0xDFFF;
    // Rejects overlong forms (C0 80 decodes to 0, under the 0x80 minimum), values past 0x10FFFF
    // and UTF-16 surrogates.
    return code < min || code > 0x10FFFF || surrogate ? 0 : length;
}

// True only when the whole buffer splits into valid sequences; an empty buffer counts as UTF-8.
bool IsUtf8(const std::vector<std::uint8_t>& bytes) {
    for (std::size_t at = 0; at < bytes.size();) {
        const std::size_t length = Utf8SequenceAt(bytes, at);
        if (length == 0) return false;
        at += length;
    }
    return true;
}

std::vector<std::uint8_t> Latin1ToUtf8(const std::vector<std::uint8_t>& bytes) {
    std::vector<std::uint8_t> out;
    out.reserve(bytes.size() * 2);
    for (const std::uint8_t byte : bytes) {
        if (byte < 0x80) {
            out.push_back(byte);
        } else {
            // Each byte above 0x7F becomes two bytes: 0xE9 gives C3 (0xC0 | 3) and A9 (0x80 |
            // 0x29).
            out.push_back(static_cast<std::uint8_t>(0xC0 | (byte >> 6)));
            out.push_back(static_cast<std::uint8_t>(0x80 | (byte & 0x3F)));
        }
    }
    return out;
}

// Seconds to milliseconds, held to what the 32-bit field can carry.
std::int32_t SecondsToMilliSecs(std::int32_t seconds) {
    // Widened to 64 bits so the product cannot overflow before clamping; 3,000,000 s would be 3e9
    // ms and is held at INT32_MAX.
    const std::int64_t ms = std::int64_t{seconds} * 1000;
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(ms, std::numeric_limits<std::int32_t>::min(),
                                                              std::numeric_limits<std::int32_t>::max()));
}

}  // namespace

std::string SplitListLine(std::string line) {
    // ", " goes first so "a, b" gives "a\0b"; the other order would leave "a\0 b", with a leading
    // space on b.
    ReplaceAll(line, ", ", kSeparator);
    ReplaceAll(line, ",", kSeparator);
    return line;
}

std::vector<std::string> SplitEntries(const std::string& text) {
    // Starts with one entry, so empty text yields one empty entry, and each separator opens a new
    // one, empty ones included.
    std::vector<std::string> entries(1);
    for (const char c : text) {
        if (c == kSeparator) entries.emplace_back();
        else entries.back() += c;
    }
    return entries;
}

std::optional<SetFile> ReadSetFile(const std::string& path) {
    auto bytes = platform::ReadFileBytes(path);
    // Gives nullopt both when the bytes cannot be read and when the path is not a plain file, such
    // as a directory.
    if (!bytes || platform::FileType(path) != platform::FileKind::File) return std::nullopt;
    return ParseSetFile(std::move(*bytes), platform::StripAll(path));
}

SetFile ParseSetFile(std::vector<std::uint8_t> bytes, const std::string& name) {
    // The encoding is decided once for the whole file, before any line is read.
    if (!IsUtf8(bytes)) bytes = Latin1ToUtf8(bytes);
    platform::TStream stream(std::move(bytes));
    SetFile set;
    set.name = name;
    set.picturePath = SplitListLine(stream.ReadLine());
    set.backgroundPath = SplitListLine(stream.ReadLine());
    // The third line is a comma list of numbers; entries that convert to 0 are dropped.
    for (const std::string& entry : SplitEntries(SplitListLine(stream.ReadLine())))
        if (const std::int32_t shape = TextToInt(entry); shape != 0) set.shapes.push_back(shape);
    // The file states seconds; the set stores milliseconds.
    set.viewDuration = SecondsToMilliSecs(TextToInt(stream.ReadLine()));
    set.nextSet = SplitListLine(stream.ReadLine());
    set.randomize = TextToInt(stream.ReadLine());
    return set;
}

}  // namespace korvelle
