/*
 * Decides which files count as pictures by extension and size, walks picture folders against a
 * wrapping clock deadline, and reads and writes the parent-child picture links file. The folder
 * walk reports pictures, oversized pictures and sub-folders through callbacks. A PictureScan
 * shared by every level records what was met, so nothing is reported twice. CountIn recurses
 * through the walk to count. Links files are turned into UTF-8 before being split into line pairs,
 * and the link list's lookups act on the first link of a parent.
 */
#include "korvelle/sharedfunctions.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <span>
#include <string_view>

#include "platform/files.h"
#include "platform/stream.h"

namespace korvelle {

// ---- Picture files ------------------------------------------------------------------
namespace {

bool HasPictureExtension(const std::string& path) {
    static constexpr std::array<std::string_view, 5> kExtensions{"jpg", "jpeg", "png", "gif", "bmp"};
    std::string ext = platform::ExtractExt(platform::StripDir(path));
    // Lower-casing lets "Photo.JPG" match "jpg".
    std::transform(ext.begin(), ext.end(), ext.begin(), [](unsigned char c) { return std::tolower(c); });
    return std::find(kExtensions.begin(), kExtensions.end(), ext) != kExtensions.end();
}

// true the first time the scan meets the place the path leads to. A path whose place
// cannot be told counts as new.
bool FirstVisit(PictureScan& scan, const std::string& path) {
    const auto identity = platform::IdentifyFile(path);
    // A path that cannot be identified is not recorded, so it is reported again each time it is
    // met.
    return !identity || scan.seen.insert(*identity).second;
}

std::int32_t CountIn(PictureScan& scan, const std::string& folder, std::int32_t depth, std::int32_t deadline) {
    std::int32_t count = 0;
    // Each sub-folder is counted with deadline 0, so ScanDeadline gives it a fresh 5000 ms from
    // when it starts, apart from its parent's deadline.
    const bool complete = ScanPictureFolder(
        scan, folder, depth, ScanDeadline(scan.clock, deadline), [&](const std::string&) { ++count; },
        [&](const std::string& sub, std::int32_t subDepth) { count += CountIn(scan, sub, subDepth, 0); });
    // Only a depth-0 call negates: a top folder stopped after 12 pictures returns -12, while a
    // sub-folder cut short returns its partial count positive and is added as it is.
    return !complete && depth == 0 ? -count : count;
}

}  // namespace

bool IsUsablePicture(const std::string& path) {
    if (platform::FileType(path) != platform::FileKind::File || !HasPictureExtension(path)) return false;
    const std::int64_t size = platform::FileSize(path);
    // Both bounds are strict: a file of exactly 2048 bytes is unusable, and one of exactly
    // 10485760 bytes is unusable and counts as oversized.
    return size < kPictureMaxBytes && size > kPictureMinBytes;
}

bool IsOversizedPicture(const std::string& path) {
    return platform::FileType(path) == platform::FileKind::File && HasPictureExtension(path) &&
           platform::FileSize(path) >= kPictureMaxBytes;
}

std::int32_t ScanDeadline(platform::TClock& clock, std::int32_t deadline) {
    if (deadline != 0) return deadline;
    // The 5000 ms are added unsigned, so the sum wraps as the clock does: a reading of 2147483000
    // gives -2147479296, still 5000 ms ahead by TimeDiff.
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(clock.MilliSecs()) + kPictureScanMilliSecs);
}

bool ScanPictureFolder(PictureScan& scan, const std::string& folder, std::int32_t depth, std::int32_t deadline,
                       const PictureFound& picture, const FolderFound& enter) {
    // The top folder is recorded first, so a link inside it that leads back to it is not entered.
    FirstVisit(scan, folder);
    for (const std::string& name : platform::ListFolder(folder)) {
        // A difference of 0 already stops the walk, so the deadline itself counts as reached.
        if (platform::TimeDiff(scan.clock.MilliSecs(), deadline) >= 0) return false;
        const std::string path = folder + "/" + name;
        // The tests go in order: usable picture, oversized picture, sub-folder. A file is reported
        // under the first test that holds, and only when first met.
        if (IsUsablePicture(path)) {
            if (FirstVisit(scan, path)) picture(path);
        } else if (scan.oversized && IsOversizedPicture(path)) {
            if (FirstVisit(scan, path)) scan.oversized(path);
        } else if (scan.recurse && depth < kPictureScanDepth && platform::FileType(path) == platform::FileKind::Folder &&
                   FirstVisit(scan, path)) {
            // FirstVisit is the last test above, so a folder that is too deep, or met while
            // recursion is off, is not recorded as seen.
            enter(path, depth + 1);
        }
    }
    return true;
}

std::int32_t CountPicturesInFolder(platform::TClock& clock, const std::string& folder, std::int32_t recurse,
                                   std::int32_t depth, std::int32_t deadline) {
    // Any nonzero recurse enters sub-folders.
    PictureScan scan(clock, recurse != 0);
    return CountIn(scan, folder, depth, deadline);
}


// ---- Picture links ----------------------------------------------------------------

namespace {

// The length of the valid UTF-8 sequence starting at `at`, or 0 when none does.
std::size_t Utf8SequenceAt(std::span<const std::uint8_t> bytes, std::size_t at) {
    // Callers keep at below bytes.size(); IsUtf8 only asks within range.
    const std::uint8_t lead = bytes[at];
    if (lead < 0x80) return 1;
    std::size_t length = 0;
    std::uint32_t least = 0;
    if ((lead & 0xE0) == 0xC0) length = 2, least = 0x80;
    else if ((lead & 0xF0) == 0xE0) length = 3, least = 0x800;
    else if ((lead & 0xF8) == 0xF0) length = 4, least = 0x10000;
    else return 0;
    // A sequence cut off by the end of the buffer is invalid.
    if (bytes.size() - at < length) return 0;
    // 0x7F >> length keeps the lead byte's payload bits: 5 for a two-byte lead, 4 for three, 3 for
    // four.
    std::uint32_t code = lead & (0x7Fu >> length);
    for (std::size_t i = 1; i < length; ++i) {
        if ((bytes[at + i] & 0xC0) != 0x80) return 0;
        code = (code << 6) | (bytes[at + i] & 0x3Fu);
    }
    const bool surrogate = code >= 0xD800 && code <= 0xDFFF;
    // Rejects overlong forms (C0 80 decodes to 0, below the two-byte least of 0x80), values past
    // U+10FFFF and UTF-16 surrogates.
    return code < least || code > 0x10FFFF || surrogate ? 0 : length;
}

bool IsUtf8(std::span<const std::uint8_t> bytes) {
    for (std::size_t at = 0; at < bytes.size();) {
        const std::size_t length = Utf8SequenceAt(bytes, at);
        if (length == 0) return false;
        at += length;
    }
    return true;
}

// Editors on some systems start a UTF-8 file with this mark; it is not part of the text.
constexpr std::array<std::uint8_t, 3> kUtf8ByteOrderMark{0xEF, 0xBB, 0xBF};

std::span<const std::uint8_t> WithoutByteOrderMark(std::span<const std::uint8_t> bytes) {
    if (bytes.size() >= kUtf8ByteOrderMark.size() &&
        std::equal(kUtf8ByteOrderMark.begin(), kUtf8ByteOrderMark.end(), bytes.begin()))
        return bytes.subspan(kUtf8ByteOrderMark.size());
    return bytes;
}

}  // namespace

std::vector<std::uint8_t> FileBytesAsUtf8(const std::vector<std::uint8_t>& fileBytes) {
    const std::span<const std::uint8_t> bytes = WithoutByteOrderMark(fileBytes);
    // An empty buffer counts as valid and comes back empty.
    if (IsUtf8(bytes)) return {bytes.begin(), bytes.end()};
    std::vector<std::uint8_t> text;
    // Each input byte gives at most two output bytes, so the buffer is never grown.
    text.reserve(bytes.size() * 2);
    for (const std::uint8_t byte : bytes) {
        if (byte < 0x80) {
            text.push_back(byte);
        } else {
            // A byte from 0x80 on becomes a two-byte sequence: 0xE9 gives C3 A9.
            text.push_back(static_cast<std::uint8_t>(0xC0 | (byte >> 6)));
            text.push_back(static_cast<std::uint8_t>(0x80 | (byte & 0x3F)));
        }
    }
    return text;
}

std::shared_ptr<TPictureLink> TPictureLink::NewLink(const std::string& parent, const std::string& child) {
    auto link = std::make_shared<TPictureLink>();
    link->parent = parent;
    link->child = child;
    return link;
}

int TPictureLinkList::LoadLinksFile(const std::string& path) {
    // Returns 0 whether or not the file was read.
    if (auto bytes = platform::ReadFileBytes(path)) LoadLinksBytes(*bytes);
    return 0;
}

int TPictureLinkList::LoadLinksBytes(const std::vector<std::uint8_t>& bytes) {
    platform::TStream stream(FileBytesAsUtf8(bytes));
    while (!stream.Eof()) {
        std::string parent = stream.ReadLine();
        std::string child = stream.ReadLine();
        AddLast(TPictureLink::NewLink(parent, child));
    }
    return 0;
}

int TPictureLinkList::SaveLinksFile(const std::string& path) {
    const auto file = platform::TFileWriter::Create(path);
    if (!file) return 0;
    for (const auto& link : *this) {
        // Null members are skipped, so they leave no lines in the saved file.
        if (!link) continue;
        file->WriteLine(link->parent);
        file->WriteLine(link->child);
    }
    file->Close();
    return 0;
}

TPictureLinkList::TLink TPictureLinkList::FindParent(const std::string& parent) {
    for (auto link = begin(); link != end(); ++link)
        if (*link && (*link)->parent == parent) return link;
    return end();
}

std::string TPictureLinkList::GetChildName(const std::string& parent) {
    const auto link = FindParent(parent);
    return link == end() ? std::string() : (*link)->child;
}

int TPictureLinkList::SetChildName(const std::string& parent, const std::string& child) {
    const auto link = FindParent(parent);
    if (link != end()) {
        // Only the parent's first link is changed or removed; later links of the same parent stay.
        if (child.empty()) Remove(link);
        else (*link)->child = child;
    } else if (!child.empty()) {
        AddLast(TPictureLink::NewLink(parent, child));
    }
    return 0;
}

}  // namespace korvelle
