#pragma once
// The folder loaders: every usable picture of a folder tree becomes a show object while a
// loading screen tracks the progress. LoadElements makes picture elements, LoadBackgrounds
// background elements; both fill one list across the whole tree, sum the bytes of the
// files they take into lastLoadedSize (a top-level call, one given no list, starts it at
// 0), and stop the folder level in progress when Escape is pressed. A folder reached a
// second time (through a link) is not read again. A picture file too large to be usable
// is left out with a log line.

#include <cstdint>
#include <memory>
#include <string>

#include "platform/list.h"

namespace korvelle {

struct ShowState;
class TElement;
class TBGElement;

using ElementList = platform::TList<TElement>;
using BackgroundList = platform::TList<TBGElement>;

// A load that takes at most `limit` pictures of its own (any number when that is 0),
// whatever the rest of the show holds: the usable pictures it met after that are counted
// here, not loaded.
struct SpriteTargetStop {
    std::int64_t limit = 0;
    std::int64_t leftOut = 0;
};

// path has no trailing "/"; list Null makes a new one; a negative quality stands for the
// textureQuality setting. Sub-folders always load at the setting. Without a stop the load
// takes every usable picture.
std::shared_ptr<ElementList> LoadElements(ShowState& show, const std::string& path,
                                          std::shared_ptr<ElementList> list, std::int32_t quality,
                                          SpriteTargetStop* stop = nullptr);
std::shared_ptr<BackgroundList> LoadBackgrounds(ShowState& show, const std::string& path,
                                                std::shared_ptr<BackgroundList> list, std::int32_t quality,
                                                SpriteTargetStop* stop = nullptr);

// Bytes of video memory held by the picture elements of the list.
std::int64_t SpriteListVramSize(const ElementList& list);

}  // namespace korvelle
