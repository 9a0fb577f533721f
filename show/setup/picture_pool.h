#pragma once
// TPicturePool: a folder under "Pictures/" loaded once, as pictures or as backgrounds, and
// shared by every set that names it. Sets ask for pools through GetPool, which finds a
// pool in the cache PicturePools or loads it.

#include <cstdint>
#include <memory>
#include <string>

#include "platform/list.h"

namespace korvelle {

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
    double cumulativeFileSize = 0;
};

}  // namespace korvelle
