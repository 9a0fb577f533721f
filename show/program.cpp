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

void LoadProgressBarImages(ShowState& state) {
    state.progressBarPic = LoadResourceImage("Data/ProgressBar.png");
    state.progressBarBackPic = LoadResourceImage("Data/ProgressBarBack.png");
    state.progressBarLabelPic = LoadResourceImage("Data/ProgressBarLabel.png");
}

int KorvelleMain(ShowState& state) {
    if (state.mainStarted) return 0;
    state.mainStarted = true;

    // The shape tables and the lists came with the state.
    state.ToolSet = std::make_shared<TImageSet>();
    platform::SetAppTitle("Korvelle");
    OpenLog(state);
    logString(state, kRevisionLine);
    LoadProgressBarImages(state);

    if (platform::FileType(kSetsFolder) != platform::FileKind::Folder) {
        ActionLoopUI(state);
        return 0;
    }
    // A desktop session that logs out (SIGTERM) or a terminal that closes (SIGHUP) ends
    // the show as Escape does, with its closing lines in the log.
    platform::CatchEndSignals();
    ActionLoop3D(state);
    // Objects go as their last reference does: there is nothing to collect here.
    logString(state, " - Exited Cleanly");
    logString(state, MemoryLine(state, "Mem: "));
    CloseLog(state);
    return 0;
}

}  // namespace korvelle
