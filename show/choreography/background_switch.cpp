/*
 * Chooses the background for the current phase and switches to it. AdvanceBG takes the first
 * background of the set on show or, while a set is leaving, of ToolSet, and leaves BGActive alone
 * when that background is already in it.
 */
#include "show/choreography/background_switch.h"

#include <memory>
#include <vector>

#include "korvelle/sharedfunctions.h"
#include "show/choreography/background.h"
#include "show/choreography/image_set.h"
#include "show/base/state.h"

namespace korvelle {

namespace {

std::shared_ptr<TBGElement> BackgroundOfChoice(const ShowState& show) {
    const TImageSet* set = nullptr;
    if (show.loop.phase == kSetOnShow) set = show.sets.ActiveImageSet.get();
    else if (show.loop.phase == kSetLeaving) set = show.program.ToolSet.get();
    return set ? set->backgrounds.First() : nullptr;
}

}  // namespace

int FadeActiveBGs(ShowState& show) {
    for (const auto& background : show.program.BGActive)
        if (background) background->fadeDirection = -1;
    return 0;
}

int AdvanceBG(ShowState& show) {
    const auto choice = BackgroundOfChoice(show);
    if (!choice) return FadeActiveBGs(show);
    if (ListContains(show.program.BGActive, choice)) return 0;
    // Fading first keeps the new choice, which MakeActive appends to BGActive, from being sent out
    // too.
    FadeActiveBGs(show);
    choice->MakeActive();
    return 0;
}

}  // namespace korvelle
