/*
 * Reads a set file into a TImageSet, loads its entries into element lists, and when the set comes
 * on show admits what fits the video-memory budget and parks the rest. Entries that are files on
 * disk are decoded ahead and become the set's own elements; every other entry is looked up as a
 * pool whose elements are appended. Init loads at once or leaves loading to PrepPictures, which
 * LoadSet calls before choosing the first shape. AdvanceTime counts the shape down and calls
 * UnloadSet, which moves to the next shape or starts the set's leaving. All of this reads and
 * writes the shared ShowState.
 */
#include "show/choreography/image_set.h"

#include <algorithm>
#include <cstdint>
#include <iterator>
#include <limits>
#include <numbers>

#include "korvelle/sharedfunctions.h"
#include "platform/files.h"
#include "prismatek/commands/prismatek.h"
#include "show/choreography/background_switch.h"
#include "show/choreography/camera_paths.h"
#include "show/choreography/element.h"
#include "show/choreography/flyby.h"
#include "show/choreography/background.h"
#include "show/pictures/decode_ahead.h"
#include "show/base/log.h"
#include "show/pictures/picture_sprite.h"
#include "show/choreography/picture_pool.h"
#include "show/choreography/programme_release.h"
#include "show/base/progress_bar.h"
#include "show/base/set_file.h"
#include "show/base/state.h"

namespace korvelle {

namespace {

constexpr float kSettingsQuality = -1.0f;  // the settings' texture quality
constexpr int kBackgroundQuality = 4;
constexpr int kPictureKind = 0;
constexpr int kBackgroundKind = 1;
constexpr float kBackgroundShare = 0.15f;  // of the free budget, before the pictures
constexpr std::int32_t kEntryStepMilliSecs = 250;
constexpr std::int32_t kFirstEntrySteps = 5;
constexpr std::int32_t kFallbackShape = 1;  // for a set whose shape queue is empty
constexpr std::int32_t kLeaveStepMilliSecs = 150;

// Null entries are skipped; TrimToVram adds this to the set's running vramsize.
template <class T>
std::int64_t SumVramSize(const platform::TList<T>& list) {
    std::int64_t total = 0;
    for (const auto& element : list)
        if (element) total += element->vramsize;
    return total;
}

// The pool of that name and kind from the pool cache.
std::shared_ptr<TPicturePool> PoolFor(ShowState& show, const std::string& name, int quality, int kind,
                                      std::int32_t detachPools) {
    auto pool = GetPool(show, name, quality, kind);
    // A detached pool leaves its elements to this set alone: the cache no longer finds it
    // and eviction never chooses it.
    if (pool && detachPools != 0) RemoveFromList(show.program.PicturePools, pool);
    return pool;
}

// Only a whole split entry matches, so a name that is merely part of an entry does not count.
bool HasEntry(const std::string& entries, const std::string& name) {
    for (const std::string& entry : SplitEntries(entries))
        if (entry == name) return true;
    return false;
}

// The set's lists are part of the set: an owner list named by a background lives as long
// as the set does.
std::shared_ptr<TBGElement::OwnerList> OwnerListOf(TImageSet& set) {
    // The result shares ownership of the set but points at its backgrounds list. When the set is
    // not held by a shared_ptr the lock fails and the backgrounds get a null owner.
    auto self = set.weak_from_this().lock();
    return self ? std::shared_ptr<TBGElement::OwnerList>(self, &set.backgrounds) : nullptr;
}

// The source's elements are appended after those already in `to`, and the source is then emptied.
template <class T>
void MoveAll(platform::TList<T>& from, platform::TList<T>& to) {
    AddListToList(&from, &to);
    from.Clear();
}

}  // namespace

void TImageSet::Init(ShowState& show, const std::string& path, platform::TList<TImageSet>* setList) {
    if (path.empty()) {
        sprites.Clear();
        backgrounds.Clear();
    }
    const auto file = ReadSetFile(path);
    if (!file) return;
    name = file->name;
    picturePath = file->picturePath;
    backgroundPath = file->backgroundPath;
    // ShapesQue keeps the file's shapes for every showing; LoadSet copies them into StepShapes,
    // which AdvanceShape consumes.
    for (const std::int32_t shape : file->shapes) ShapesQue.AddLast(intobject::NewValue(shape));
    viewDuration = file->viewDuration;
    nextSet = file->nextSet;
    randomize = file->randomize;

    // A set without a list is loaded, owned and shuffled here, because no later load is arranged
    // for it.
    if (!setList) {
        LoadPools(show, kDetachPools);
        OwnBackgrounds();
        if (randomize != 0) {
            const auto rand = [&show](int lo, int hi) { return show.host.Rand(lo, hi); };
            RandomizeList(&sprites, rand);
            RandomizeList(&backgrounds, rand);
        }
        return;
    }
    // With on-demand loading imagesLoaded stays 0, so PrepPictures loads the pools when the set is
    // first shown.
    if (show.settings.loadOnDemand == 0) LoadPools(show, kSharePools);
    // If the set is not owned by a shared_ptr the lock fails and it never joins the list.
    if (auto self = weak_from_this().lock()) setList->AddLast(self);
}

void TImageSet::LoadPools(ShowState& show, std::int32_t detachPools) {
    const LoadingRun run(show);  // the pools' loads are steps of the set's
    LoadPictureEntries(show, detachPools);
    LoadBackgroundPools(show, detachPools);
    // A fresh load puts every element in sprites and backgrounds, so the parked lists are emptied;
    // admission parks again at showing.
    pictures.Clear();
    bgpictures.Clear();
    imagesLoaded = 1;
}

void TImageSet::LoadPictureEntries(ShowState& show, std::int32_t detachPools) {
    const auto entries = SplitEntries(picturePath);
    LoadingRun run(show);
    std::vector<std::string> files;
    // Only entries naming existing files are decoded ahead; `files` keeps their order in
    // `entries`.
    for (const std::string& entry : entries)
        if (!entry.empty() && platform::FileType(entry) == platform::FileKind::File) files.push_back(entry);
    PicturesAhead ahead(show, files, kSettingsQuality);
    std::size_t file = 0;
    float progress = 0.0f;
    for (const std::string& entry : entries) {
        progress += 1.0f;
        if (entry.empty()) continue;
        // Because `files` follows entry order, an entry that differs from the cursor's file is not
        // a file and is taken as a pool name.
        if (file == files.size() || files[file] != entry) {
            if (const auto pool = PoolFor(show, entry, static_cast<int>(kSettingsQuality), kPictureKind, detachPools))
                AddListToList(&pool->pictures, &sprites);
            continue;
        }
        // The fraction counts every entry, including empty and pool entries: the third of four
        // entries draws 0.75.
        const float fraction = progress / static_cast<float>(entries.size());
        run.Step([&show, fraction] { DrawProgressBar(show, fraction, kClearFrame, kBarOnly, 1.0f); });
        // The cursor advances even when decoding gave nothing, so it stays aligned with `entries`.
        const auto pixmap = ahead.Take(file++);
        if (pixmap) {
            auto element = std::make_shared<TElement>(show);
            element->init(pixmap, entry);
            // An element that got no sprite is not listed and is not kept.
            if (element->sprite) {
                sprites.AddLast(element);
                ownPictures_.push_back(element);
            }
        }
        // Escape ends the loop; later entries are not loaded in this run.
        if (ahead.Escaped() || EscapePressed(show.host)) break;
    }
}

void TImageSet::LoadBackgroundPools(ShowState& show, std::int32_t detachPools) {
    for (const std::string& entry : SplitEntries(backgroundPath)) {
        if (entry.empty()) continue;
        if (const auto pool = PoolFor(show, entry, kBackgroundQuality, kBackgroundKind, detachPools))
            AddListToList(pool->backgrounds.get(), &backgrounds);
    }
}

// Pool names count too, since both kinds share picturePath.
std::int32_t TImageSet::PictureEntryCount() const {
    const auto entries = SplitEntries(picturePath);
    return static_cast<std::int32_t>(
        std::count_if(entries.begin(), entries.end(), [](const std::string& entry) { return !entry.empty(); }));
}

void TImageSet::UnloadPools() {
    sprites.Clear();
    pictures.Clear();
    backgrounds.Clear();
    bgpictures.Clear();
    imagesLoaded = 0;
    // The set's own pictures would otherwise stay in the engine with nothing to reach
    // them; the next showing reads their files again.
    for (const auto& element : ownPictures_) element->Free();
    ownPictures_.clear();
}

int TImageSet::IncludesPool(const std::string& poolName, std::int32_t isBackground) const {
    // isBackground chooses which entry string is searched.
    return HasEntry(isBackground == 0 ? picturePath : backgroundPath, poolName) ? 1 : 0;
}

int TImageSet::UsingPool(const TPicturePool& pool) const { return IncludesPool(pool.name, pool.background); }

void TImageSet::UnloadSetData() {
    for (const auto& element : sprites)
        if (element) element->Free();
    sprites.Clear();
    // The loop runs over a copy, so it does not depend on backgrounds staying unchanged while
    // elements are freed.
    const std::vector<std::shared_ptr<TBGElement>> shown(backgrounds.begin(), backgrounds.end());
    for (const auto& element : shown)
        if (element) element->Free();
    backgrounds.Clear();
    vramsize = 0;
}

void TImageSet::Free(std::int32_t freeElements) {
    if (freeElements != 0) {
        for (auto* list : {&sprites, &pictures})
            for (const auto& element : *list)
                if (element) element->Free();
        for (auto* list : {&backgrounds, &bgpictures}) {
            const std::vector<std::shared_ptr<TBGElement>> elements(list->begin(), list->end());
            for (const auto& element : elements)
                if (element) element->Free();
        }
    }
    UnloadPools();
}

void TImageSet::OwnBackgrounds() {
    // A null owner clears each background's parentList.
    const auto owner = OwnerListOf(*this);
    for (const auto& element : backgrounds)
        if (element) element->parentList = owner;
}

// ---- Showing the set -------------------------------------------------------------------

void TImageSet::PrepPictures(ShowState& show) {
    // vramsize is rebuilt from zero by the admission steps below.
    vramsize = 0;
    if (imagesLoaded == 0) {
        // The count passed is the non-empty entry count, the most pictures a load can bring from
        // files.
        ReleaseShownSets(show, PictureEntryCount());
        LoadPools(show, kSharePools);
    }
    if (randomize != 0) {
        // Under shuffling, parked elements from the last showing return so shuffle and admission
        // weigh every element again.
        if (!pictures.Empty()) MoveAll(pictures, sprites);
        if (!bgpictures.Empty()) MoveAll(bgpictures, backgrounds);
        const auto rand = [&show](int lo, int hi) { return show.host.Rand(lo, hi); };
        RandomizeList(&sprites, rand);
        RandomizeList(&backgrounds, rand);
    }
    // For example, 512 MiB of scope with 64 MiB reserved leaves 448 MiB for backgrounds and
    // pictures together.
    const std::int64_t freeBudget = show.settings.VRAMScope - show.settings.reservedVram;
    AdmitBackgrounds(freeBudget);
    prismatek::RenderWorld();
    AdmitPictures(show, freeBudget);
    prismatek::RenderWorld();
    if (!bgpictures.Empty()) ReadmitBackgrounds(show);
    OwnBackgrounds();
}

void TImageSet::AdmitBackgrounds(std::int64_t freeBudget) {
    // Backgrounds may take 15% of the free budget: 448 MiB gives about 67.2 MiB.
    const double limit = static_cast<double>(kBackgroundShare) * static_cast<double>(freeBudget);
    std::int64_t sum = 0;
    for (const auto& element : backgrounds) {
        if (!element) continue;
        sum += element->vramsize;
        // An element that would push the sum over the limit is parked and its size taken back, so
        // smaller backgrounds later in the list can still fit.
        if (static_cast<double>(static_cast<float>(sum)) > limit) {
            sum -= element->vramsize;
            bgpictures.AddLast(element);
        }
    }
    // Parked elements leave backgrounds only after the loop, so the list is not changed while it
    // is walked.
    RemoveListFromList(&bgpictures, &backgrounds);
    vramsize += sum;
}

void TImageSet::AdmitPictures(ShowState& show, std::int64_t freeBudget) {
    std::int64_t sum = 0;
    for (const auto& element : sprites) {
        if (!element) continue;
        sum += element->vramsize;
        // Pictures get what the backgrounds left, freeBudget minus vramsize. Pictures with isChild
        // set are always parked.
        if (sum > freeBudget - vramsize || element->isChild != 0) {
            sum -= element->vramsize;
            pictures.AddLast(element);
            continue;
        }
        // The picture waits beside and behind the camera, riding with it, until its turn
        // to enter comes; the pictures enter one after another.
        element->changeTime = (element->GetPosition() + kFirstEntrySteps) * kEntryStepMilliSecs;
        if (element->destination) {
            element->destination->EntityParent(show.scene.Camera, 1);
            element->destination->PositionEntity(4, -2, -2, 0);
            element->destination->RotateEntity(0, 0, 0, 0);
        }
        if (element->sprite) {
            element->sprite->EntityParent(element->destination, 1);
            element->sprite->PositionEntity(0, 0, 0, 0);
            element->sprite->RotateEntity(0, 0, 0, 0);
        }
        element->UpdateStepValues(kResetStep, 0.0f);
    }
    RemoveListFromList(&pictures, &sprites);
    vramsize += sum;
    // A ring of this radius gives each picture 2 units of arc, one picture's width.
    displayRadius = static_cast<float>(2.0 * static_cast<double>(sprites.Count()) / std::numbers::pi / 2.0);
}

void TImageSet::ReadmitBackgrounds(ShowState& show) {
    for (const auto& element : bgpictures) {
        if (!element) continue;
        // Readmission checks the whole scope minus the reserve, not the 15% share, so room the
        // pictures left unused can take parked backgrounds.
        if (show.settings.reservedVram + vramsize + element->vramsize < show.settings.VRAMScope) {
            vramsize += element->vramsize;
            backgrounds.AddLast(element);
        }
    }
    RemoveListFromList(&backgrounds, &bgpictures);
    prismatek::RenderWorld();
}

void TImageSet::LoadSet(ShowState& show) {
    logString(show, "Loading set display for: " + name);
    // The previous set's sprites are hidden before this set takes its place.
    if (show.sets.ActiveImageSet) show.sets.ActiveImageSet->HideContents();
    show.sets.ActiveImageSet = weak_from_this().lock();
    NoteSetShown(show, *this);
    // While the set is prepared the phase is leaving, so AdvanceTime does not count down.
    show.loop.phase = kSetLeaving;
    if (!ShapesQue.Empty()) {
        // StepShapes is refilled only when the file named shapes; otherwise AdvanceShape falls
        // back to shape 1.
        StepShapes.Clear();
        AddListToList(&ShapesQue, &StepShapes);
    }
    // The rig starts further back the more pictures were parked at the last showing.
    const float parked = static_cast<float>(pictures.Count());
    if (show.scene.CameraPivot) {
        show.scene.CameraPivot->PositionEntity(0, 0, -(parked + 2), 0);
        show.scene.CameraPivot->RotateEntity(0, 0, 0, 0);
    }
    if (show.scene.Camera) show.scene.Camera->RotateEntity(0, 0, 0, 0);
    PrepPictures(show);
    AdvanceShape(show);
    show.loop.phase = kSetOnShow;
    AdvanceBG(show);
    ResetFlyByTime(show);
    logString(show, " - Set Load Complete");
    // Setting lastFrame 16 ms back makes the next frame's elapsed time about one frame, not the
    // whole load.
    show.loop.lastFrame = show.host.MilliSecs() - 16;
}

void TImageSet::HideContents() {
    for (const auto& element : sprites) {
        if (!element) continue;
        if (element->sprite) element->sprite->HideEntity();
        element->parentElement.reset();
    }
    for (const auto& element : pictures)
        if (element && element->sprite) element->sprite->HideEntity();
    for (const auto& element : backgrounds)
        if (element && element->sprite) element->sprite->HideEntity();
}

void TImageSet::AdvanceShape(ShowState& show) {
    // A set without shapes shows the first formation, timed as its file says.
    std::int32_t shape = kFallbackShape;
    if (const auto first = StepShapes.First()) {
        shape = first->value;
        // Each call consumes the first queued shape.
        StepShapes.Remove(StepShapes.begin());
    }
    // Each shape gets the full viewDuration again.
    timeLeft = viewDuration;
    viewMode = shape;
    SetPositionMode(show, shape);
}

void TImageSet::AdvanceTime(ShowState& show, std::int32_t elapsedMs) {
    // An untimed set never leaves through time, and no time counts outside the on-show phase.
    if (viewDuration == 0 || show.loop.phase != kSetOnShow) return;
    // In 64 bits: a set waiting on a touched picture keeps counting below 0 for as long
    // as the wait lasts, and must not wrap round to a full display time.
    const std::int64_t left = std::int64_t{timeLeft} - elapsedMs;
    timeLeft = static_cast<std::int32_t>(std::max<std::int64_t>(left, std::numeric_limits<std::int32_t>::min()));
    if (timeLeft > 0) return;
    // UnloadSet does nothing while an element is active, so timeLeft keeps falling below zero
    // until it can act.
    UnloadSet(show);
}

int TImageSet::SwitchToNextSet(ShowState& show) {
    const auto entries = SplitEntries(nextSet);
    const int last = static_cast<int>(entries.size()) - 1;
    // The pick is random among the named followers. An empty pick, or a name no set has, returns 0
    // and the current set stays.
    const std::string& wanted = entries[static_cast<std::size_t>(std::clamp(show.host.Rand(0, last), 0, last))];
    if (wanted.empty()) return 0;
    for (const auto& set : show.program.SetList) {
        if (set && set->name == wanted) {
            // The first set in SetList with that name is loaded.
            set->LoadSet(show);
            return 1;
        }
    }
    return 0;
}

void TImageSet::TrimToVram(ShowState& show, std::int64_t cap) {
    // The sizes of the listed elements are added to whatever vramsize already holds.
    vramsize += SumVramSize(sprites) + SumVramSize(backgrounds);
    int dropped = 0;
    while (vramsize > cap && !(sprites.Empty() && backgrounds.Empty())) {
        ++dropped;
        // Backgrounds go from the end while more than two remain or no sprites are left; then
        // sprites go. With 4 backgrounds and 10 sprites, 2 backgrounds drop before any sprite.
        if (backgrounds.Count() > 2 || sprites.Empty()) {
            const auto last = backgrounds.Last();
            backgrounds.Remove(std::prev(backgrounds.end()));
            // A null entry still counts as dropped but frees nothing.
            if (!last) continue;
            vramsize -= last->vramsize;
            last->Free();
        } else {
            const auto last = sprites.Last();
            sprites.Remove(std::prev(sprites.end()));
            if (!last) continue;
            vramsize -= last->vramsize;
            last->Free();
        }
    }
    if (dropped == 0) return;
    // The cap is logged in MiB.
    const float capMiB = static_cast<float>(cap) / 1024.0f / 1024.0f;
    logString(show, "Trimmed " + std::to_string(dropped) + " elements from " + name + " For vramcap " +
                        FloatText(capMiB) + "mb");
}

void UnloadSet(ShowState& show) {
    const auto set = show.sets.ActiveImageSet;
    // Nothing changes while an element is active or no set is on show.
    if (show.choreography.ActiveElement || !set) return;
    // Remaining shapes come before the set leaves.
    if (!set->StepShapes.Empty()) {
        set->AdvanceShape(show);
        return;
    }
    show.loop.phase = kSetLeaving;
    show.choreography.positionMode = kLeavingPositionMode;
    for (const auto& element : set->sprites) {
        if (!element) continue;
        if (show.choreography.imagesClear != 0) {
            element->changeTime = 0;
        } else {
            // Leaving is staggered by position: position 0 leaves at 150 ms and position 4 at 750
            // ms.
            element->changeTime = (element->GetPosition() + 1) * kLeaveStepMilliSecs;
            element->atDestination = 0;
        }
    }
    // The background advances only when fewer than two backgrounds are active.
    if (show.program.BGActive.Count() < 2) AdvanceBG(show);
}

}  // namespace korvelle
