#include "show/loop/entry_paths.h"

#include "show/loop/game_loop.h"
#include "show/loop/launcher_show.h"
#include "show/base/log.h"
#include "show/loop/staging.h"
#include "show/programme/start_end.h"
#include "show/base/state.h"

namespace korvelle {

void ActionLoop3D(ShowState& state) {
    Start3D(state);
    InitSets(state);
    logString(state, MemoryLine(state, "Loaded Mem: "));
    GamePlayLoop(state);
    logString(state, "Ended Play Loop");
    End3D(state);
}

void ActionLoopUI(ShowState& state) {
    if (state.standIns.ActionLoopUI) {
        state.standIns.ActionLoopUI(state);
        return;
    }
    RunLauncherWindow(state);
}

}  // namespace korvelle
