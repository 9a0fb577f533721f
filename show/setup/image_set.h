#pragma once
// TImageSet: one batch of the show: its pictures and backgrounds, the shapes it shows them
// in, how long each shape stays, which sets may follow it and whether it is shuffled. A
// set is read from a set file (Init), loads its entries into its lists (LoadPools), and
// when it is shown admits what fits the video-memory budget (PrepPictures, LoadSet).
//
// The record; its operations follow with the set's loading and showing.
//
// The lists hold references: an element that came from a pool belongs to the pool; the
// element of a single picture file, and every element of a set whose pools were detached
// (the tools set), belongs to the set. Admitted pictures and backgrounds stand in
// `sprites` and `backgrounds`, parked ones in `pictures` and `bgpictures`.

#include <cstdint>
#include <memory>
#include <string>

#include "platform/list.h"

namespace korvelle {

class TElement;
class TBGElement;
class intobject;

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

};

}  // namespace korvelle
