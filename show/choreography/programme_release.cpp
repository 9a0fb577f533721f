/*
 * Frees the pictures of generated sets that are off show, the one shown longest ago first, while
 * the sprite count plus extra exceeds the target. It also stamps each shown set with an increasing
 * shownTurn, which sets that order.
 */
#include "show/choreography/programme_release.h"

#include <algorithm>
#include <memory>
#include <vector>

#include "show/choreography/image_set.h"
#include "show/base/state.h"

namespace korvelle {

namespace {

bool OverTarget(const ShowState& show, std::int32_t extra) {
    // The sum is taken in 64 bits, so a large extra cannot overflow it.
    return std::int64_t{show.road.TotalSprites} + extra > show.settings.TargetSprites;
}

}  // namespace

void ReleaseShownSets(ShowState& show, std::int32_t extra) {
    if (show.settings.TargetSprites == 0 || show.settings.loadOnDemand == 0 || !OverTarget(show, extra)) return;
    std::vector<std::shared_ptr<TImageSet>> loaded;
    for (const auto& set : show.program.SetList)
        if (set && set->generated != 0 && set->imagesLoaded != 0 && set != show.sets.ActiveImageSet)
            loaded.push_back(set);
    // The sort is stable, so sets with equal shownTurn keep their SetList order.
    std::stable_sort(loaded.begin(), loaded.end(),
                     [](const auto& a, const auto& b) { return a->shownTurn < b->shownTurn; });
    for (const auto& set : loaded) {
        if (!OverTarget(show, extra)) return;
        set->UnloadPools();
    }
}

void NoteSetShown(const ShowState& show, TImageSet& set) {
    std::uint64_t latest = 0;
    for (const auto& other : show.program.SetList)
        if (other) latest = std::max(latest, other->shownTurn);
    // Example: sets with turns 3 and 7 in the list give this set 8.
    set.shownTurn = latest + 1;
}

}  // namespace korvelle
