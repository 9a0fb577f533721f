#pragma once
// A launched show deals a whole picture folder into generated sets, and each set reads its
// pictures when it first comes on. Left loaded, a show over a large folder ends up holding
// every picture of it, each with its texture and pixel buffer. So while the show loads on
// demand, a set about to load makes room first: the generated sets not on show give up
// their pictures, the one shown longest ago first, until the sprites fit the target. A set
// that gave them up reads them again when it is next shown, as after a pool eviction.

#include <cstdint>

namespace korvelle {

struct ShowState;
class TImageSet;

// Unloads generated sets other than the one on show, least recently shown first, while
// TotalSprites + extra is over TargetSprites. Does nothing unless the show loads on
// demand with a sprite target.
void ReleaseShownSets(ShowState& show, std::int32_t extra);

// Marks the set as shown now, after every set shown before it.
void NoteSetShown(const ShowState& show, TImageSet& set);

}  // namespace korvelle
