#include "show/program.h"

#include <memory>

#include "platform/files.h"
#include "platform/pixmap.h"
#include "platform/resources.h"
#include "platform/system.h"
#include "show/loop/entry_paths.h"
#include "show/choreography/image_set.h"
#include "show/base/log.h"
#include "show/base/state.h"

namespace korvelle {

namespace {

std::shared_ptr<platform::TImage> LoadResourceImage(const std::string& name) {
    const auto bytes = platform::FindResource(name);
    if (!bytes) return nullptr;
    return platform::TImage::FromPixmap(platform::TPixmap::LoadFromMemory(bytes->data(), bytes->size()));
}

}  // namespace

void LoadProgressBarImages(ShowState& show) {
    show.progressBar.progressBarPic = LoadResourceImage("Data/ProgressBar.png");
    show.progressBar.progressBarBackPic = LoadResourceImage("Data/ProgressBarBack.png");
    show.progressBar.progressBarLabelPic = LoadResourceImage("Data/ProgressBarLabel.png");
}

int KorvelleMain(ShowState& show) {
    if (show.program.mainStarted) return 0;
    show.program.mainStarted = true;

    // The shape tables and the lists came with the state.
    show.program.ToolSet = std::make_shared<TImageSet>();
    platform::SetAppTitle("Korvelle");
    OpenLog(show);
    logString(show, kRevisionLine);
    LoadProgressBarImages(show);

    if (platform::FileType(kSetsFolder) != platform::FileKind::Folder) {
        ActionLoopUI(show);
        return 0;
    }
    // A desktop session that logs out (SIGTERM) or a terminal that closes (SIGHUP) ends
    // the show as Escape does, with its closing lines in the log.
    platform::CatchEndSignals();
    ActionLoop3D(show);
    // Objects go as their last reference does: there is nothing to collect here.
    logString(show, " - Exited Cleanly");
    logString(show, MemoryLine(show, "Mem: "));
    CloseLog(show);
    return 0;
}

}  // namespace korvelle
