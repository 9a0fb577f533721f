#include "show/loop/entry_paths.h"

#include "show/loop/game_loop.h"
#include "show/loop/launcher_show.h"
#include "show/base/log.h"
#include "show/loop/staging.h"
#include "show/programme/start_end.h"
#include "show/base/state.h"

namespace korvelle {

void ActionLoop3D(ShowState& show) {
    Start3D(show);
    InitSets(show);
    logString(show, MemoryLine(show, "Loaded Mem: "));
    GamePlayLoop(show);
    logString(show, "Ended Play Loop");
    End3D(show);
}

void ActionLoopUI(ShowState& show) {
    if (show.standIns.ActionLoopUI) {
        show.standIns.ActionLoopUI(show);
        return;
    }
    RunLauncherWindow(show);
}

}  // namespace korvelle
