#pragma once
// Calls from the show's start and end into parts of the show built later (sets, pools,
// sparks, menus, buttons, the frame loop, the launcher). Each seam does nothing while it
// is empty. When the part behind a seam lands, it replaces the seam's call with a direct
// call and removes the seam.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>

namespace platform {
class TPixmap;
}
namespace prismatek {
class TEntity;
class TSprite;
}

namespace korvelle {

struct ShowState;
class TImageSet;
class TPicturePool;
class TMenu;
class TOSDItem;

struct ShowSeams {
    // A new, empty image set (Null until image sets exist).
    std::function<std::shared_ptr<TImageSet>(ShowState&)> NewImageSet;
    // Frees a set; with freeElements 1 its pictures and backgrounds go too.
    std::function<void(ShowState&, TImageSet&, int freeElements)> FreeImageSet;
    std::function<void(ShowState&, TPicturePool&)> FreePicturePool;
    std::function<void(ShowState&, TMenu&)> FreeMenu;
    std::function<void(ShowState&, TOSDItem&)> FreeOSDItem;
    // The direct show's steps between the start and the end of the show.
    std::function<void(ShowState&)> InitSets;
    std::function<void(ShowState&)> GamePlayLoop;
    // Stands in for the launcher window where no window can open (tests of the program's
    // entry); when it is empty, the launcher opens.
    std::function<void(ShowState&)> ActionLoopUI;
    // The launcher's sets: those made from a folder's pictures in one shape, each shown
    // for the seconds given (0: no time limit), the first put on show.
    std::function<void(ShowState&, const std::string& folder, std::int32_t shape, std::int32_t seconds)>
        InitSetsFromPath;
    // The picture road: a picture sprite from a decoded picture, under the parent (Null
    // until the road exists).
    std::function<std::shared_ptr<prismatek::TSprite>(ShowState&, const std::shared_ptr<platform::TPixmap>&,
                                                      const std::shared_ptr<prismatek::TEntity>&)>
        SpriteFromPixmap;
    // Ends the shape on show: the set's next shape, or its leaving.
    std::function<void(ShowState&)> UnloadSet;
};

// Runs a seam when something fills it.
template <class Seam, class... Args>
void RunSeam(const Seam& seam, Args&&... args) {
    if (seam) seam(std::forward<Args>(args)...);
}

}  // namespace korvelle
