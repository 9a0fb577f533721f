#pragma once
// Putting a whole show on and taking it off: the programme read or generated, with the
// tools set, the on-screen buttons and the menus of a full show; the moves from set to set;
// and, at the end, everything the show made freed. InitSets builds the direct show's
// programme ("preview.set" alone, or everything reachable from "Tools.set"),
// InitSetsFromPath the launcher's generated sets; AdvanceSet brings the next set on.

#include <cstdint>
#include <string>

#include "platform/list.h"

namespace korvelle {

struct ShowState;
class TMenu;

void InitSets(ShowState& show);
// The launcher's show: the usable pictures of the folder tree, shuffled and dealt into
// generated sets of the shape, each shape shown for the seconds given (0: no limit).
void InitSetsFromPath(ShowState& show, const std::string& folder, std::int32_t shape, std::int32_t seconds);

// One entry per sub-folder of the folder read, holding the menu made of it or Null.
platform::TList<TMenu> LoadMenus(ShowState& show, const std::string& folder);

// first 1: the first set of SetList; 0: a named next set of the set on show, or else the
// set after it in SetList.
void AdvanceSet(ShowState& show, std::int32_t first);
inline constexpr std::int32_t kNextSet = 0;
inline constexpr std::int32_t kFirstSet = 1;

// Frees everything the show made, the scene objects through EndGame, and closes the
// display, leaving the program-wide lists empty for the next show.
void End3D(ShowState& show);

}  // namespace korvelle
