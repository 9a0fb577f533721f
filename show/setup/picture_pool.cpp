/*
 * Counts a pool's elements and picks a pool to drop for a given excess. Pools on show are skipped,
 * the fewest inSets wins, and Replaces breaks ties.
 */
#include "show/setup/picture_pool.h"

namespace korvelle {

std::size_t TPicturePool::ElementCount() const {
    return background ? (backgrounds ? backgrounds->Count() : 0) : pictures.Count();
}

namespace {

// Whether the candidate replaces the victim among pools of equal inSets.
bool Replaces(const PoolFacts& candidate, const PoolFacts& victim, std::int64_t excess) {
    const bool smaller = candidate.cumulativeFileSize < victim.cumulativeFileSize;
    // With excess 10, a 12-element candidate replaces a 5-element victim even if it is larger.
    // Otherwise the smaller total file size wins, and an equal size keeps the earlier pool.
    if (candidate.count >= excess) return victim.count < excess || smaller;
    return smaller;
}

}  // namespace

std::optional<std::size_t> ChooseVictim(const std::vector<PoolFacts>& pools, std::int64_t excess) {
    std::optional<std::size_t> victim;
    for (std::size_t at = 0; at < pools.size(); ++at) {
        const PoolFacts& pool = pools[at];
        if (pool.onShow) continue;
        if (!victim) {
            victim = at;
            continue;
        }
        const PoolFacts& chosen = pools[*victim];
        if (pool.inSets != chosen.inSets) {
            if (pool.inSets < chosen.inSets) victim = at;
            continue;
        }
        if (Replaces(pool, chosen, excess)) victim = at;
    }
    // Empty when there are no pools or every pool is on show.
    return victim;
}

}  // namespace korvelle
