#pragma once
// Calls from the show's start and end into parts of the show built later (sets, pools,
// sparks, menus, buttons, the frame loop, the launcher). Each seam does nothing while it
// is empty. When the part behind a seam lands, it replaces the seam's call with a direct
// call and removes the seam.

#include <functional>
#include <memory>
#include <string>
#include <utility>

#include "platform/list.h"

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
class TElement;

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
    // The launcher window; when it is empty, the program ends where it would open.
    std::function<void(ShowState&)> ActionLoopUI;
    // The picture road: a picture sprite from a decoded picture, under the parent (Null
    // until the road exists).
    std::function<std::shared_ptr<prismatek::TSprite>(ShowState&, const std::shared_ptr<platform::TPixmap>&,
                                                      const std::shared_ptr<prismatek::TEntity>&)>
        SpriteFromPixmap;
    // Ends the shape on show: the set's next shape, or its leaving.
    std::function<void(ShowState&)> UnloadSet;
    // The folder loader: the folder's usable pictures, and recursively its sub-folders', as
    // picture elements at the quality; sets lastLoadedSize. A menu of an empty seam has no
    // pictures.
    std::function<platform::TList<TElement>(ShowState&, const std::string& path, float quality)> LoadElements;
};

// Runs a seam when something fills it.
template <class Seam, class... Args>
void RunSeam(const Seam& seam, Args&&... args) {
    if (seam) seam(std::forward<Args>(args)...);
}

}  // namespace korvelle
