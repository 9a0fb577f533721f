#include "show/loop/entry_paths.h"

#include "show/loop/game_loop.h"
#include "show/loop/launcher_show.h"
#include "show/setup/log.h"
#include "show/setup/programme.h"
#include "show/setup/start_end.h"
#include "show/state.h"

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
