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
    explicit ShowFromFolder(ShowState& state) : state_(state) {}

    std::int32_t CountPictures(const std::string& folder) override {
        platform::RealClock clock;
        return CountPicturesInFolder(clock, folder, kWithSubFolders, kTopFolderDepth, kNewDeadline);
    }

    bool RunShow(const std::string& folder, std::int32_t shape, std::int32_t seconds) override {
        return RunLauncherShow(state_, folder, shape, seconds);
    }

private:
    ShowState& state_;
};

}  // namespace

bool RunLauncherShow(ShowState& state, const std::string& folder, std::int32_t shape, std::int32_t seconds) {
    Start3D(state);
    // The launcher's shows always load on demand, whatever the settings say.
    state.loadOnDemand = 1;
    std::cout << "duration " << seconds << std::endl;
    InitSetsFromPath(state, folder, shape, seconds);
    // No set made (Escape during the making, or the pictures gone since the count):
    // there is nothing to play, and the window comes back with a notice.
    const bool shown = state.ActiveImageSet != nullptr;
    if (shown) GamePlayLoop(state);
    End3D(state);
    return shown;
}

void RunLauncherWindow(ShowState& state) {
    const auto kit = MakeFltkToolkit();
    ShowFromFolder show(state);
    Launcher launcher(*kit, state, show);
    launcher.Build();
    launcher.Run();
}

}  // namespace korvelle
