/*
 * Fills a show state's ShowSeams with lambdas that forward to the image set, background, menu,
 * button and frame-loop functions, so callers reach them through the seams. A call through a Null
 * set does nothing, and SwitchToNextSet answers false for one. ConnectShowParts must run before
 * any seam is used.
 */
#include "show/connect_parts.h"

#include "show/choreography/background_switch.h"
#include "show/loop/menus.h"
#include "show/loop/osd_buttons.h"
#include "show/setup/image_set.h"
#include "show/setup/programme.h"
#include "show/state.h"

namespace korvelle {

namespace {

using SetRef = ShowSeams::SetRef;

void ConnectImageSets(ShowSeams& seams) {
    seams.InitImageSet = [](ShowState& s, SetRef set, const std::string& path, platform::TList<TImageSet>* list) {
        if (set) set->Init(s, path, list);
    };
    seams.TrimToVram = [](ShowState& s, SetRef set, std::int64_t cap) {
        if (set) set->TrimToVram(s, cap);
    };
    seams.LoadSet = [](ShowState& s, SetRef set) {
        if (set) set->LoadSet(s);
    };
    // True only for a set whose SwitchToNextSet answers nonzero.
    seams.SwitchToNextSet = [](ShowState& s, SetRef set) { return set && set->SwitchToNextSet(s) != 0; };
    seams.AdvanceShape = [](ShowState& s, SetRef set) {
        if (set) set->AdvanceShape(s);
    };
    seams.AdvanceBG = [](ShowState& s) { AdvanceBG(s); };
    seams.UnloadSet = [](ShowState& s) { UnloadSet(s); };
}

void ConnectMenusAndButtons(ShowSeams& seams) {
    seams.NewMenu = [](ShowState& s, const std::string& folder) { return TMenu::NewMenu(s, folder); };
    seams.NewOSDItem = [](ShowState& s, const std::string& picture, std::int32_t number) {
        return TOSDItem::NewOSDItem(s, picture, number);
    };
    seams.HideMenus = [](ShowState& s, std::int32_t snap) { HideMenus(s, snap); };
    seams.SetOSDButtonState = [](ShowState& s, std::int32_t number, std::int32_t on) { SetOSDButtonState(s, number, on); };
    // The grid moves a menu sideways and down from where NewMenu put it.
    seams.PlaceMenuInGrid = [](ShowState&, TMenu& menu, float columnOffset, float y) -> std::int64_t {
        // The menu keeps the anchor's z and takes the given y; its x is the anchor's plus 0.25 and
        // the column offset. vramsize is answered even without an anchor, and then the menu stays
        // where it is.
        if (menu.anchor) menu.PositionMenu(menu.anchor->EntityX(0) + 0.25f + columnOffset, y, menu.anchor->EntityZ(0));
        return menu.vramsize;
    };
    seams.MoveOSDItem = [](ShowState&, TOSDItem& item, float x) {
        if (item.sprite) item.sprite->MoveEntity(x, 0, 0);
    };
    seams.FreeMenu = [](ShowState&, TMenu& menu) { menu.Free(); };
    seams.FreeOSDItem = [](ShowState&, TOSDItem& item) { item.Free(); };
}

void ConnectFrameLoop(ShowSeams& seams) {
    seams.GetOSDButtonAlpha = [](ShowState& s, int button) { return GetOSDButtonAlpha(s, button); };
    seams.UpdateMenusAndButtons = [](ShowState& s) {
        for (const auto& menu : s.MenuList)
            if (menu) menu->Update();
        // The buttons' states are re-derived only where a menu opens or closes: done every
        // frame it would switch Hide Menus on while a set leaves, and the next set would
        // wait for it for ever.
        for (const auto& button : s.OSDList)
            if (button) button->Update();
    };
    seams.ShowMenus = [](ShowState& s) { ShowMenus(s); };
    seams.CloseAllMenus = [](ShowState& s) { CloseAllMenus(s, nullptr); };
    seams.MenuTakesClick = [](ShowState& s, const std::shared_ptr<prismatek::TEntity>& entity) {
        // Only the first menu that owns the entity takes the click. CloseAllMenus is given that
        // menu, then the menu shows the entity's page, and true tells the caller the click was
        // used.
        for (const auto& menu : s.MenuList) {
            if (!menu || !menu->OwnsEntity(entity)) continue;
            CloseAllMenus(s, menu.get());
            menu->ShowPageEntity(entity);
            return true;
        }
        return false;
    };
    seams.ButtonTakesClick = [](ShowState& s, const std::shared_ptr<prismatek::TEntity>& entity) {
        for (const auto& button : s.OSDList) {
            // A button matches only when its own sprite is the same shared entity, and the first
            // match is activated.
            if (button && button->sprite && button->sprite == entity) {
                button->Activate();
                return;
            }
        }
    };
}

}  // namespace

void ConnectShowParts(ShowState& state) {
    // Each of the three fills different seams, so their order does not matter.
    ConnectImageSets(state.seams);
    ConnectMenusAndButtons(state.seams);
    ConnectFrameLoop(state.seams);
}

}  // namespace korvelle
