#pragma once
// Calls from the show's start and end into parts of the show built later (sets, pools,
// sparks, menus, buttons, the frame loop, the launcher). Each seam does nothing while it
// is empty. When the part behind a seam lands, it replaces the seam's call with a direct
// call and removes the seam.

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
class TPicturePool;
class TMenu;
class TOSDItem;

struct ShowSeams {
    std::function<void(ShowState&, TPicturePool&)> FreePicturePool;
    std::function<void(ShowState&, TMenu&)> FreeMenu;
    std::function<void(ShowState&, TOSDItem&)> FreeOSDItem;
    // The direct show's steps between the start and the end of the show.
    std::function<void(ShowState&)> InitSets;
    std::function<void(ShowState&)> GamePlayLoop;
    // The launcher window; when it is empty, the program ends where it would open.
    std::function<void(ShowState&)> ActionLoopUI;
    // Stand-ins for the picture road (setup/picture_sprite) that a test without pictures
    // fills; while they are empty the road itself decodes and makes the sprites.
    std::function<std::shared_ptr<prismatek::TSprite>(ShowState&, const std::shared_ptr<platform::TPixmap>&,
                                                      const std::shared_ptr<prismatek::TEntity>&)>
        SpriteFromPixmap;
    std::function<std::shared_ptr<platform::TPixmap>(ShowState&, const std::string& path, float quality)>
        LoadScaledPixmap;
    // Ends the shape on show: the set's next shape, or its leaving.
    std::function<void(ShowState&)> UnloadSet;
    // The pool of that name and kind from the pool cache, loaded when it is not there
    // (Null until pools exist).
    std::function<std::shared_ptr<TPicturePool>(ShowState&, const std::string& name, int quality, int background)>
        GetPool;
};

// Runs a seam when something fills it.
template <class Seam, class... Args>
void RunSeam(const Seam& seam, Args&&... args) {
    if (seam) seam(std::forward<Args>(args)...);
}

}  // namespace korvelle
