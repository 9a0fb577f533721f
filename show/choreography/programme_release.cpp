#include "show/choreography/programme_release.h"

#include <algorithm>
#include <memory>
#include <vector>

#include "show/choreography/image_set.h"
#include "show/base/state.h"

namespace korvelle {

namespace {

bool OverTarget(const ShowState& state, std::int32_t extra) {
    return std::int64_t{state.TotalSprites} + extra > state.TargetSprites;
}

}  // namespace

void ReleaseShownSets(ShowState& state, std::int32_t extra) {
    if (state.TargetSprites == 0 || state.loadOnDemand == 0 || !OverTarget(state, extra)) return;
    std::vector<std::shared_ptr<TImageSet>> loaded;
    for (const auto& set : state.SetList)
        if (set && set->generated != 0 && set->imagesLoaded != 0 && set != state.ActiveImageSet)
            loaded.push_back(set);
    std::stable_sort(loaded.begin(), loaded.end(),
                     [](const auto& a, const auto& b) { return a->shownTurn < b->shownTurn; });
    for (const auto& set : loaded) {
        if (!OverTarget(state, extra)) return;
        set->UnloadPools();
    }
}

void NoteSetShown(const ShowState& state, TImageSet& set) {
    std::uint64_t latest = 0;
    for (const auto& other : state.SetList)
        if (other) latest = std::max(latest, other->shownTurn);
    set.shownTurn = latest + 1;
}

}  // namespace korvelle
