/*
 * Keeps a cache of picture pools, each a folder loaded once as pictures or as backgrounds, and
 * evicts whole pools when the show goes over its sprite or memory limits. GetPool looks a pool up
 * by name and kind, or loads it with init. init may call LimitSprites before the new pool joins
 * PicturePools, so that eviction can never pick the pool being loaded. LimitSprites gathers the
 * PoolFacts of every cached pool and lets ChooseVictim pick one. Evict then unloads the sets
 * naming that pool, frees it and drops it from the cache. totalLoadedSize grows in init and
 * shrinks by the same cumulativeFileSize in Free.
 */
#include "show/choreography/picture_pool.h"

#include "show/choreography/element.h"
#include "show/choreography/background.h"
#include "show/choreography/folder_loaders.h"
#include "show/choreography/image_set.h"
#include "show/base/log.h"
#include "show/base/state.h"

namespace korvelle {

// A background pool counts its shared backgrounds list, which may be Null; a picture pool counts
// pictures.
std::size_t TPicturePool::ElementCount() const {
    return background ? (backgrounds ? backgrounds->Count() : 0) : pictures.Count();
}

namespace {

// Whether the candidate replaces the victim among pools of equal inSets.
bool Replaces(const PoolFacts& candidate, const PoolFacts& victim, std::int64_t excess) {
    const bool smaller = candidate.cumulativeFileSize < victim.cumulativeFileSize;
    // Example with excess 10: a candidate of 12 elements replaces a victim of 4 whatever their
    // sizes, while a candidate of 3 replaces a victim of 12 only when its file size is smaller.
    // Equal sizes never replace, so the earlier pool stays.
    if (candidate.count >= excess) return victim.count < excess || smaller;
    return smaller;
}

}  // namespace

// Walks the pools once and keeps the best so far. Pools on show are skipped, fewer inSets wins
// outright, and equal inSets go to Replaces. An empty vector, or one holding only pools on show,
// answers nothing. A negative excess (memory over its limit, sprites not) lets every count reach
// it, so then only file size decides.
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
    return victim;
}

// ---- Loading, freeing and evicting pools ----------------------------------------------

namespace {

std::string PoolFolder(const std::string& name) { return "Pictures/" + name; }

std::string KindText(std::int32_t background) { return "     bg: " + std::to_string(background); }

bool SetIncludesPool(const TImageSet& set, const TPicturePool& pool) {
    return set.IncludesPool(pool.name, pool.background) != 0;
}

// A TargetSprites of 0 turns off both checks, the memory limit included.
bool LimitsExceeded(ShowState& show, std::int64_t extra) {
    if (show.settings.TargetSprites == 0) return false;
    return show.road.TotalSprites + extra > show.settings.TargetSprites ||
           show.host.ManagedBytes() > show.settings.MemAllocLimit;
}

bool OnShowNames(ShowState& show, const TPicturePool& pool) {
    return show.sets.ActiveImageSet && SetIncludesPool(*show.sets.ActiveImageSet, pool);
}

std::int32_t SetsNaming(ShowState& show, const TPicturePool& pool) {
    std::int32_t count = 0;
    for (const auto& set : show.program.SetList)
        if (set && SetIncludesPool(*set, pool)) ++count;
    return count;
}

// The cached pools with what the eviction weighs of each, in cache order.
std::vector<PoolFacts> FactsOf(ShowState& show, const std::vector<std::shared_ptr<TPicturePool>>& pools) {
    std::vector<PoolFacts> facts;
    for (const auto& pool : pools)
        facts.push_back({pool->inSets, static_cast<std::int64_t>(pool->ElementCount()), pool->cumulativeFileSize,
                         OnShowNames(show, *pool)});
    return facts;
}

// The sets that name the victim unload before the pool is freed, except the set on show. Only the
// first matching link leaves PicturePools.
void Evict(ShowState& show, const std::shared_ptr<TPicturePool>& victim) {
    for (const auto& set : show.program.SetList)
        if (set && set != show.sets.ActiveImageSet && SetIncludesPool(*set, *victim))
            set->UnloadPools();
    victim->Free(show);
    for (auto link = show.program.PicturePools.begin(); link != show.program.PicturePools.end(); ++link)
        if (*link == victim) {
            show.program.PicturePools.Remove(link);
            break;
        }
}

}  // namespace

int TPicturePool::init(ShowState& show, const std::string& poolName, std::int32_t quality, std::int32_t kind) {
    logString(show, "Loading pool: " + poolName + KindText(kind));
    pictureLinkList = std::make_shared<TPictureLinkList>();
    name = poolName;
    background = kind;
    // A pool may name a folder larger than memory: it takes pictures up to the sprite target.
    SpriteTargetStop stop{show.settings.TargetSprites};
    if (background != 0) {
        backgrounds = LoadBackgrounds(show, PoolFolder(name), nullptr, quality, &stop);
    } else {
        pictures = *LoadElements(show, PoolFolder(name), nullptr, quality, &stop);
        pictureLinkList->LoadLinksFile(PoolFolder(name) + "/links.kvr");
        ApplyLinks(pictures, *pictureLinkList);
    }
    if (stop.leftOut > 0)
        logString(show, "Pool " + name + " stopped at the sprite target of " +
                            std::to_string(stop.limit) + ": " + std::to_string(stop.leftOut) +
                            " pictures left out");
    // Read right after this pool's load, so lastLoadedSize is taken as this pool's size.
    cumulativeFileSize = static_cast<double>(show.road.lastLoadedSize);
    show.road.totalLoadedSize += show.road.lastLoadedSize;
    // This pool is not in PicturePools yet, so the eviction here can only take pools loaded
    // earlier.
    if (show.settings.TargetSprites != 0 && show.settings.loadOnDemand != 0) LimitSprites(show, 0);
    // inSets is set only here, so it counts the sets naming the pool at load time.
    inSets = SetsNaming(show, *this);
    if (ElementCount() == 0) logString(show, "Pool " + name + " is empty");
    return 0;
}

int TPicturePool::Free(ShowState& show) {
    logString(show, "Freeing pool: " + name + KindText(background));
    for (const auto& element : pictures)
        if (element) element->Free();
    if (backgrounds) {
        // A background leaves its owner list as it is freed: walk a copy.
        const std::vector<std::shared_ptr<TBGElement>> members(backgrounds->begin(), backgrounds->end());
        for (const auto& element : members)
            if (element) element->Free();
    }
    pictures.Clear();
    // After this, ElementCount of a freed pool is 0 for either kind.
    backgrounds = std::make_shared<platform::TList<TBGElement>>();
    pictureLinkList = nullptr;
    // The double size is truncated back to whole bytes before it is subtracted.
    show.road.totalLoadedSize -= static_cast<std::int64_t>(cumulativeFileSize);
    return 0;
}

// The first cached pool that matches name and kind wins, so a later request with another quality
// gets that pool as it was loaded.
std::shared_ptr<TPicturePool> GetPool(ShowState& show, const std::string& name, std::int32_t quality,
                                      std::int32_t background) {
    for (const auto& pool : show.program.PicturePools)
        if (pool && pool->name == name && pool->background == background) return pool;
    auto pool = std::make_shared<TPicturePool>();
    pool->init(show, name, quality, background);
    show.program.PicturePools.AddLast(pool);
    return pool;
}

int LimitSprites(ShowState& show, std::int32_t extra) {
    // Each pass takes a fresh snapshot of the cache, because Evict removes from it. Each pass also
    // evicts one pool or breaks, so the loop ends at the latest when every pool left is on show.
    while (LimitsExceeded(show, extra)) {
        const std::vector<std::shared_ptr<TPicturePool>> pools(show.program.PicturePools.begin(),
                                                               show.program.PicturePools.end());
        const auto victim = ChooseVictim(FactsOf(show, pools),
                                         std::int64_t{show.road.TotalSprites} + extra - show.settings.TargetSprites);
        if (!victim) break;
        Evict(show, pools[*victim]);
    }
    return 0;
}

}  // namespace korvelle
