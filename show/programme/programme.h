#pragma once
// The show programme: the list of sets a show runs through and, for a full show, the
// tools set, the on-screen buttons and the menus; and the moves along it. InitSets builds
// the direct show's programme ("preview.set" alone, or everything reachable from
// "Tools.set"), InitSetsFromPath the launcher's generated sets;
// AdvanceSet brings the next set on.

#include <cstdint>
#include <memory>
#include <string>

#include "platform/list.h"

namespace korvelle {

struct ShowState;
class TImageSet;
class TMenu;

void InitSets(ShowState& state);
// The launcher's show: the usable pictures of the folder tree, shuffled and dealt into
// generated sets of the shape, each shape shown for the seconds given (0: no limit).
void InitSetsFromPath(ShowState& state, const std::string& folder, std::int32_t shape, std::int32_t seconds);

// The tools set emptied: no fly-by pictures, no transition backgrounds, no next sets.
void EmptyToolSet(ShowState& state);
// The launcher's programme without putting it on show: the tools set emptied and the
// generated sets added to SetList.
void GenerateSetsFromPath(ShowState& state, const std::string& folder, std::int32_t shape, std::int32_t seconds);

// Reads "Sets/" + name + ".set" for every next-set name of the set that SetList does not
// hold yet, depth first. A name is tried once per walk, so cycles of names end.
void LoadSets(ShowState& state);
void LoadTargetSets(ShowState& state, TImageSet& set);

// One entry per sub-folder of the folder read, holding the menu made of it or Null.
platform::TList<TMenu> LoadMenus(ShowState& state, const std::string& folder);

// first 1: the first set of SetList; 0: a named next set of the set on show, or else the
// set after it in SetList.
void AdvanceSet(ShowState& state, std::int32_t first);
inline constexpr std::int32_t kNextSet = 0;
inline constexpr std::int32_t kFirstSet = 1;

// The video memory the tools set may keep: a quarter of the budget less what is reserved,
// in 64 bits, so a budget of 8 GiB and more still gives its true cap.
std::int64_t TrimCap(const ShowState& state);

}  // namespace korvelle
