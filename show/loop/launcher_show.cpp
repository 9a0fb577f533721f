#include "show/loop/launcher_show.h"

#include <iostream>
#include <string>

#include "korvelle/sharedfunctions.h"
#include "platform/clock.h"
#include "show/loop/game_loop.h"
#include "show/loop/launcher.h"
#include "show/loop/launcher_fltk.h"
#include "show/loop/staging.h"
#include "show/programme/start_end.h"
#include "show/base/state.h"

namespace korvelle {

namespace {

class ShowFromFolder final : public LauncherShow {
public:
    explicit ShowFromFolder(ShowState& show) : show_(show) {}

    std::int32_t CountPictures(const std::string& folder) override {
        platform::RealClock clock;
        return CountPicturesInFolder(clock, folder, kWithSubFolders, kTopFolderDepth, kNewDeadline);
    }

    bool RunShow(const std::string& folder, std::int32_t shape, std::int32_t seconds) override {
        return RunLauncherShow(show_, folder, shape, seconds);
    }

private:
    ShowState& show_;
};

}  // namespace

bool RunLauncherShow(ShowState& show, const std::string& folder, std::int32_t shape, std::int32_t seconds) {
    Start3D(show);
    // The launcher's shows always load on demand, whatever the settings say.
    show.settings.loadOnDemand = 1;
    std::cout << "duration " << seconds << std::endl;
    InitSetsFromPath(show, folder, shape, seconds);
    // No set made (Escape during the making, or the pictures gone since the count):
    // there is nothing to play, and the window comes back with a notice.
    const bool shown = show.sets.ActiveImageSet != nullptr;
    if (shown) GamePlayLoop(show);
    End3D(show);
    return shown;
}

void RunLauncherWindow(ShowState& show) {
    const auto kit = MakeFltkToolkit();
    ShowFromFolder folderShow(show);
    Launcher launcher(*kit, show, folderShow);
    launcher.Build();
    launcher.Run();
}

}  // namespace korvelle
