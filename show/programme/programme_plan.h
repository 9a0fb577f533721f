#pragma once
// The decisions of the show programme, apart from the objects they move: how a launched
// show's pictures are dealt into generated sets, which set comes on show next, and where
// the on-screen menus stand in their grid.

#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/list.h"

namespace korvelle {

// ---- Generated sets -------------------------------------------------------------------
inline constexpr const char* kFullSetPrefix = "Generated set #";  // closed when the next picture did not fit
inline constexpr const char* kLastSetPrefix = "Generated Set #";  // the last one

struct GeneratedSetPlan {
    std::vector<std::string> paths;
    const char* prefix;
};

// Deals the paths, in order, into sets of at most shapeMax pictures (0: no limit). The
// last set is kept only when it holds at least shapeMin pictures. stop() is asked after
// each picture is dealt; true ends the dealing with that picture in.
std::vector<GeneratedSetPlan> DealGeneratedSets(const std::vector<std::string>& paths, int shapeMin, int shapeMax,
                                                const std::function<bool()>& stop);

// ---- The set after the one on show ----------------------------------------------------
// The set AdvanceSet loads when no named next set came on show: with first set, the head
// of the list; after the set on show, the next one, wrapping to the head; after the tools
// set, the second (the head when it is alone). Null when the list is empty, or when the
// set on show is neither in the list nor the tools set.
template <class Set>
std::shared_ptr<Set> SetAfter(const platform::TList<Set>& setList, const Set* onShow, const Set* toolSet, bool first) {
    bool take = first;
    for (const auto& set : setList) {
        if (take) return set;
        if (set.get() == onShow || (onShow && onShow == toolSet)) take = true;
    }
    return take ? setList.First() : nullptr;
}

// ---- The menu grid --------------------------------------------------------------------
inline constexpr float kMenuRowStep = 2.5f;
inline constexpr float kMenuColumnStep = 2.5f;

struct MenuPlace {
    float columnOffset;  // added, with 0.25, to the x the menu's own set-up gave its anchor
    float y;
};

// Places for that many menus, top to bottom and then column by column: 8 in the first
// column, 9 in each further one.
std::vector<MenuPlace> LayoutMenuGrid(std::size_t menus);
// Columns the grid of that many menus takes; 1 when there are none.
int MenuGridColumns(std::size_t menus);

}  // namespace korvelle
