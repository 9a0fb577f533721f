#pragma once
// TPicturePool: a folder under "Pictures/" loaded once, as pictures or as backgrounds, and
// shared by every set that names it. Sets ask for pools through GetPool, which finds a
// pool in the cache PicturePools or loads it; LimitSprites evicts whole pools while the
// show, loading on demand, holds more sprites or managed memory than its limits allow.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "korvelle/sharedfunctions.h"
#include "platform/list.h"

namespace korvelle {

struct ShowState;
class TElement;
class TBGElement;

class TPicturePool {
public:
    std::string name;  // the folder name as the set file gives it
    // The pool's elements in the order the folder loader made them: pictures for a picture
    // pool, backgrounds for a background pool. The background list is shared, since its
    // elements name it as the list they take turns in.
    platform::TList<TElement> pictures;
    std::shared_ptr<platform::TList<TBGElement>> backgrounds = std::make_shared<platform::TList<TBGElement>>();
    std::int32_t background = 0;  // kind: 0 pictures, else backgrounds
    std::int32_t inSets = 0;      // sets naming it when it was loaded
    double cumulativeFileSize = 0;  // bytes of the picture files loaded for it
    // The links of the folder's "links.kvr" (none for a background pool); Null before the
    // pool is loaded and after it is freed.
    std::shared_ptr<TPictureLinkList> pictureLinkList;

    // Loads the folder "Pictures/" + name as pictures (kind 0) or backgrounds, at most
    // TargetSprites of them whatever else the show holds, applies a picture folder's links
    // and counts the sets that name the pool. Answers 0.
    int init(ShowState& show, const std::string& poolName, std::int32_t quality, std::int32_t kind);
    // Frees every element and drops the lists. Answers 0.
    int Free(ShowState& show);

    // Elements of the pool's kind.
    std::size_t ElementCount() const;
};

// The cached pool of that name and kind (the quality is no part of the key), or a new one
// loaded now and appended to PicturePools. Never Null.
std::shared_ptr<TPicturePool> GetPool(ShowState& show, const std::string& name, std::int32_t quality,
                                      std::int32_t background);

// While the show holds more than TargetSprites sprites (counting the extra ones about to
// come) or more managed memory than MemAllocLimit, evicts one cached pool after another
// (never one the set on show names); the sets that named a victim drop their pictures and
// load them again when they are next shown. Answers 0.
int LimitSprites(ShowState& show, std::int32_t extra);

// What the eviction weighs of one cached pool.
struct PoolFacts {
    std::int32_t inSets = 0;
    std::int64_t count = 0;  // elements
    double cumulativeFileSize = 0;
    bool onShow = false;     // the set on show names it: never a victim
};

// The place of the pool to evict first, or nothing when every pool is on show. Fewest
// inSets first; among equals, with E = the sprites over the limit, a pool of at least E
// elements (one eviction makes room) beats one of fewer, and otherwise the smaller file
// size wins; ties keep the pool loaded earlier.
std::optional<std::size_t> ChooseVictim(const std::vector<PoolFacts>& pools, std::int64_t excess);

// Marks each link's child element as the child of its parent element, by the entity
// names of their sprites, in list order. A link that is incomplete, names a picture the
// pool lacks, or would close a cycle of children is ignored: the walks along a chain of
// children need it to end.
template <class Element>
void ApplyLinks(platform::TList<Element>& elements, const TPictureLinkList& links) {
    // The first element of each name, found in one pass: a pool of thousands of linked
    // pictures would otherwise search the list twice a link.
    std::unordered_map<std::string, std::shared_ptr<Element>> byName;
    for (const auto& element : elements)
        if (element && element->sprite) byName.try_emplace(element->sprite->EntityName(), element);
    const auto named = [&](const std::string& wanted) -> std::shared_ptr<Element> {
        const auto found = byName.find(wanted);
        return found == byName.end() ? nullptr : found->second;
    };
    const auto leadsTo = [](std::shared_ptr<Element> from, const Element* target) {
        for (; from; from = from->childElement)
            if (from.get() == target) return true;
        return false;
    };
    for (const auto& link : links) {
        if (!link || link->parent.empty() || link->child.empty() || link->parent == link->child) continue;
        const auto parent = named(link->parent);
        if (!parent) continue;
        const auto child = named(link->child);
        if (!child || leadsTo(child, parent.get())) continue;
        parent->childElement = child;
        child->isChild = 1;
    }
}

}  // namespace korvelle
