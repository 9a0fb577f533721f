#include "korvelle/sharedfunctions.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <string_view>

namespace korvelle {
namespace {

bool HasPictureExtension(const std::string& path) {
    static constexpr std::array<std::string_view, 5> kExtensions{"jpg", "jpeg", "png", "gif", "bmp"};
    std::string ext = platform::ExtractExt(platform::StripDir(path));
    std::transform(ext.begin(), ext.end(), ext.begin(), [](unsigned char c) { return std::tolower(c); });
    return std::find(kExtensions.begin(), kExtensions.end(), ext) != kExtensions.end();
}

// true the first time the scan meets the place the path leads to. A path whose place
// cannot be told counts as new.
bool FirstVisit(PictureScan& scan, const std::string& path) {
    const auto identity = platform::IdentifyFile(path);
    return !identity || scan.seen.insert(*identity).second;
}

std::int32_t CountIn(PictureScan& scan, const std::string& folder, std::int32_t depth, std::int32_t deadline) {
    std::int32_t count = 0;
    const bool complete = ScanPictureFolder(
        scan, folder, depth, ScanDeadline(scan.clock, deadline), [&](const std::string&) { ++count; },
        [&](const std::string& sub, std::int32_t subDepth) { count += CountIn(scan, sub, subDepth, 0); });
    return !complete && depth == 0 ? -count : count;
}

}  // namespace

bool IsUsablePicture(const std::string& path) {
    if (platform::FileType(path) != platform::FileKind::File || !HasPictureExtension(path)) return false;
    const std::int64_t size = platform::FileSize(path);
    return size < kPictureMaxBytes && size > kPictureMinBytes;
}

std::int32_t ScanDeadline(platform::TClock& clock, std::int32_t deadline) {
    if (deadline != 0) return deadline;
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(clock.MilliSecs()) + kPictureScanMilliSecs);
}

bool ScanPictureFolder(PictureScan& scan, const std::string& folder, std::int32_t depth, std::int32_t deadline,
                       const PictureFound& picture, const FolderFound& enter) {
    FirstVisit(scan, folder);
    for (const std::string& name : platform::ListFolder(folder)) {
        if (platform::TimeDiff(scan.clock.MilliSecs(), deadline) >= 0) return false;
        const std::string path = folder + "/" + name;
        if (IsUsablePicture(path)) {
            if (FirstVisit(scan, path)) picture(path);
        } else if (scan.recurse && depth < kPictureScanDepth && platform::FileType(path) == platform::FileKind::Folder &&
                   FirstVisit(scan, path)) {
            enter(path, depth + 1);
        }
    }
    return true;
}

std::int32_t CountPicturesInFolder(platform::TClock& clock, const std::string& folder, std::int32_t recurse,
                                   std::int32_t depth, std::int32_t deadline) {
    PictureScan scan(clock, recurse != 0);
    return CountIn(scan, folder, depth, deadline);
}

}  // namespace korvelle
