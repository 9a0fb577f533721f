#include "show/pictures/picture_files.h"

#include <functional>

#include "korvelle/sharedfunctions.h"
#include "platform/files.h"
#include "show/base/log.h"
#include "show/base/state.h"

namespace korvelle {
namespace {

// The host's clock as the scans read it.
class HostClock final : public platform::TClock {
public:
    explicit HostClock(ShowHost& host) : host_(host) {}
    std::int32_t MilliSecs() override { return host_.MilliSecs(); }

private:
    ShowHost& host_;
};

}  // namespace

void LogOversizedPicture(ShowState& show, const std::string& path) {
    logString(show, "Picture file too large (" + std::to_string(platform::FileSize(path)) +
                        " bytes, 10 MiB at most) left out: " + path);
}

std::shared_ptr<PictureFileList> GetPictureFileList(ShowState& show, const std::string& folder, std::int32_t recurse,
                                                    std::int32_t depth, std::int32_t deadline,
                                                    std::shared_ptr<PictureFileList> list) {
    if (!list) list = std::make_shared<PictureFileList>();
    HostClock clock(show.host);
    PictureScan scan(clock, recurse != 0);
    // The launcher's show says what it leaves out, as the direct show's folder loads do.
    scan.oversized = [&show](const std::string& path) { LogOversizedPicture(show, path); };
    // One deadline for every level: once it passes in a sub-folder, each enclosing level
    // stops at its next entry.
    deadline = ScanDeadline(clock, deadline);
    const PictureFound append = [&](const std::string& path) { list->push_back(path); };
    std::function<void(const std::string&, std::int32_t)> enter = [&](const std::string& sub, std::int32_t subDepth) {
        ScanPictureFolder(scan, sub, subDepth, deadline, append, enter);
    };
    ScanPictureFolder(scan, folder, depth, deadline, append, enter);
    return list;
}

}  // namespace korvelle
