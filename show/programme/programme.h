#pragma once
// The show programme: the list of sets a show runs through and the tools set. LoadSets
// reads the sets a full show reaches from its tools set, GenerateSetsFromPath deals the
// launcher's pictures into generated sets; the show puts them on from show/loop.

#include <cstdint>
#include <string>

namespace korvelle {

struct ShowState;
class TImageSet;

// The tools set emptied: no fly-by pictures, no transition backgrounds, no next sets.
void EmptyToolSet(ShowState& show);
// The launcher's programme without putting it on show: the tools set emptied and the
// generated sets added to SetList. Each picture file of the folder too large to use is
// logged as left out, once.
void GenerateSetsFromPath(ShowState& show, const std::string& folder, std::int32_t shape, std::int32_t seconds);

// Reads "Sets/" + name + ".set" for every next-set name of the set that SetList does not
// hold yet, depth first. A name is tried once per walk, so cycles of names end.
void LoadSets(ShowState& show);
void LoadTargetSets(ShowState& show, TImageSet& set);

// The video memory the tools set may keep: a quarter of the budget less what is reserved,
// in 64 bits, so a budget of 8 GiB and more still gives its true cap.
std::int64_t TrimCap(const ShowState& show);

}  // namespace korvelle
