#pragma once
// Calls from the show's start and end into parts of the show built later (sets, pools,
// sparks, menus, buttons, the frame loop, the launcher). Each seam does nothing while it
// is empty. When the part behind a seam lands, it replaces the seam's call with a direct
// call and removes the seam.

#include <cstdint>
#include <functional>
#include <memory>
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
    // The launcher window; when it is empty, the program ends where it would open.
    std::function<void(ShowState&)> ActionLoopUI;
    // The picture road: a picture sprite from a decoded picture, under the parent (Null
    // until the road exists).
    std::function<std::shared_ptr<prismatek::TSprite>(ShowState&, const std::shared_ptr<platform::TPixmap>&,
                                                      const std::shared_ptr<prismatek::TEntity>&)>
        SpriteFromPixmap;
    // Ends the shape on show: the set's next shape, or its leaving.
    std::function<void(ShowState&)> UnloadSet;

    // The frame loop's calls into sets, backgrounds, menus and buttons.
    // Updates the active backgrounds in list order, adding each one's video memory, and
    // answers whether they have settled on the tools set's backgrounds (true when empty).
    std::function<bool(ShowState&, std::int64_t& frameVram)> UpdateBackgrounds;
    // Loads the next set.
    std::function<void(ShowState&)> AdvanceSet;
    // Counts the set's display time down by the frame's milliseconds.
    std::function<void(ShowState&, TImageSet&, std::int32_t ms)> AdvanceTime;
    std::function<void(ShowState&)> AdvanceBG;
    // The alpha of the on-screen button with this number; a missing button is 0.
    std::function<float(ShowState&, int button)> GetOSDButtonAlpha;
    // Every menu's update, then every button's.
    std::function<void(ShowState&)> UpdateMenusAndButtons;
    std::function<void(ShowState&, int snap)> HideMenus;
    std::function<void(ShowState&)> ShowMenus;
    // Closes every open menu.
    std::function<void(ShowState&)> CloseAllMenus;
    // A click on an overlay entity: the first menu holding it scrolls to it and closes the
    // others (true when a menu took it); the first button whose sprite it is activates.
    std::function<bool(ShowState&, const std::shared_ptr<prismatek::TEntity>&)> MenuTakesClick;
    std::function<void(ShowState&, const std::shared_ptr<prismatek::TEntity>&)> ButtonTakesClick;
};

// Runs a seam that answers, or gives the fallback when nothing fills it.
template <class Result, class Seam, class... Args>
Result AskSeam(const Seam& seam, Result fallback, Args&&... args) {
    return seam ? seam(std::forward<Args>(args)...) : fallback;
}

// Runs a seam when something fills it.
template <class Seam, class... Args>
void RunSeam(const Seam& seam, Args&&... args) {
    if (seam) seam(std::forward<Args>(args)...);
}

}  // namespace korvelle
