#pragma once
// TImageSet: one batch of the show: its pictures and backgrounds, the shapes it shows them
// in, how long each shape stays, which sets may follow it and whether it is shuffled. A
// set is read from a set file (Init), loads its entries into its lists (LoadPools), and
// when it is shown admits what fits the video-memory budget (PrepPictures, LoadSet).
//
// The lists hold references: an element that came from a pool belongs to the pool; the
// element of a single picture file, and every element of a set whose pools were detached
// (the tools set), belongs to the set. Admitted pictures and backgrounds stand in
// `sprites` and `backgrounds`, parked ones in `pictures` and `bgpictures`.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/list.h"

namespace korvelle {

struct ShowState;
class TElement;
class TBGElement;
class TPicturePool;
class intobject;

// LoadPools' `detachPools`: kDetachPools leaves the pools to this set alone (a set loaded
// outside the programme); kSharePools keeps them in the cache for every set.
inline constexpr std::int32_t kSharePools = 0;
inline constexpr std::int32_t kDetachPools = 1;

class TImageSet : public std::enable_shared_from_this<TImageSet> {
public:
    std::string name;
    std::string picturePath;     // picture entries, separated by U+0000
    std::string backgroundPath;  // background pool names, separated by U+0000
    std::int32_t viewMode = 0;       // the shape shown at present
    std::int32_t viewDuration = 0;   // ms each shape is shown; 0 = not timed
    std::int32_t timeLeft = 0;       // ms left of the current shape
    std::string nextSet;         // names of the sets that may follow, separated by U+0000
    std::int32_t randomize = 0;
    std::int64_t vramsize = 0;       // bytes taken by the admitted elements
    std::int32_t imagesLoaded = 0;
    float displayRadius = 0;         // radius of the ring formations
    platform::TList<TElement> pictures;      // parked pictures
    platform::TList<TBGElement> bgpictures;  // parked backgrounds
    platform::TList<TElement> sprites;       // the pictures shown, in show order
    platform::TList<TBGElement> backgrounds;
    platform::TList<intobject> ShapesQue;
    platform::TList<intobject> StepShapes;
    // Made by a launched show from its folder, not read from a set file: such a set gives
    // its pictures up when the show needs the room (programme_release.h).
    std::int32_t generated = 0;
    // When the set last came on show, counted in set loads; 0 before its first showing.
    std::uint64_t shownTurn = 0;

    // Reads a set file. With a set list the set joins it and loads now unless loading is
    // on demand; without one (the tools set) it loads now, detached from the pool cache.
    // An empty path only gives the set empty picture and background lists; a file that
    // cannot be read changes nothing.
    void Init(ShowState& show, const std::string& path, platform::TList<TImageSet>* setList);
    // Hides the sprites of the set that stops being on show.
    void HideContents();
    // Drops elements from the end until the set's video memory fits `cap` bytes.
    void TrimToVram(ShowState& show, std::int64_t cap);
    // Empties the element lists; pool elements stay with their pools, the set's own
    // single pictures are freed. The next showing loads the entries again.
    void UnloadPools();
    int UsingPool(const TPicturePool& pool) const;
    int IncludesPool(const std::string& poolName, std::int32_t isBackground) const;
    // Loads the picture entries and background pools into `sprites` and `backgrounds`.
    void LoadPools(ShowState& show, std::int32_t detachPools);
    // Admits the backgrounds and pictures that fit the budget and parks the rest.
    void PrepPictures(ShowState& show);
    // Frees every element of `sprites` and `backgrounds`.
    void UnloadSetData();
    // Makes this set the set on show.
    void LoadSet(ShowState& show);
    void AdvanceShape(ShowState& show);
    void AdvanceTime(ShowState& show, std::int32_t elapsedMs);
    // Loads one of the sets this one names as followers: 1 when one was loaded.
    int SwitchToNextSet(ShowState& show);
    // Empties the set; with freeElements its elements are freed first.
    void Free(std::int32_t freeElements);

private:
    // The elements made from single picture files: the set's own, freed when it unloads.
    std::vector<std::shared_ptr<TElement>> ownPictures_;

    // The non-empty picture entries: at most that many pictures come with a load, more
    // only through pools.
    std::int32_t PictureEntryCount() const;
    void LoadPictureEntries(ShowState& show, std::int32_t detachPools);
    void LoadBackgroundPools(ShowState& show, std::int32_t detachPools);
    void AdmitBackgrounds(std::int64_t freeBudget);
    void AdmitPictures(ShowState& show, std::int64_t freeBudget);
    void ReadmitBackgrounds(ShowState& show);
    void OwnBackgrounds();
};

// While no picture is touched: the next shape of the set on show, or, after its last,
// the set's leaving: the pictures go one by one, 150 ms apart (or stay where they are when
// the shape clears them itself), and the transition background comes in.
void UnloadSet(ShowState& show);

}  // namespace korvelle
