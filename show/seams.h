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
class TBGElement;
class TMenu;
class TOSDItem;

struct ShowSeams {
    std::function<void(ShowState&, TMenu&)> FreeMenu;
    std::function<void(ShowState&, TOSDItem&)> FreeOSDItem;
    // Stands in for the launcher window where no window can open (tests of the program's
    // entry); when it is empty, the launcher opens.
    std::function<void(ShowState&)> ActionLoopUI;

    // Image-set operations the programme calls (nothing happens while they are empty).
    // Reads the set file at path into the set (an empty path empties the set) and, when a
    // list is given and the file was read, appends the set to it.
    using SetRef = const std::shared_ptr<TImageSet>&;
    std::function<void(ShowState&, SetRef, const std::string& path, platform::TList<TImageSet>* list)> InitImageSet;
    std::function<void(ShowState&, SetRef, std::int64_t cap)> TrimToVram;
    std::function<void(ShowState&, SetRef)> LoadSet;
    // Puts a named next set of the set on show; false when none came.
    std::function<bool(ShowState&, SetRef)> SwitchToNextSet;
    std::function<void(ShowState&, SetRef)> AdvanceShape;
    // Brings in the background of the moment (the transition background while a set leaves).
    std::function<void(ShowState&)> AdvanceBG;

    // On-screen menus and buttons. NewMenu and NewOSDItem give Null while they are empty.
    std::function<std::shared_ptr<TMenu>(ShowState&, const std::string& folder)> NewMenu;
    std::function<std::shared_ptr<TOSDItem>(ShowState&, const std::string& picture, std::int32_t number)> NewOSDItem;
    std::function<void(ShowState&, std::int32_t snap)> HideMenus;
    std::function<void(ShowState&, std::int32_t number, std::int32_t on)> SetOSDButtonState;
    // Places the menu's anchor at (its x + 0.25 + columnOffset, y, its z); answers the
    // video memory the menu holds.
    std::function<std::int64_t(ShowState&, TMenu&, float columnOffset, float y)> PlaceMenuInGrid;
    // Moves the button's sprite along its own x axis.
    std::function<void(ShowState&, TOSDItem&, float x)> MoveOSDItem;
    // The frame loop's calls into sets, backgrounds, menus and buttons.
    // The alpha of the on-screen button with this number; a missing button is 0.
    std::function<float(ShowState&, int button)> GetOSDButtonAlpha;
    // Every menu's update, then every button's.
    std::function<void(ShowState&)> UpdateMenusAndButtons;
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
