/*
 * Builds and moves menus, each a stack of pictures loaded from one path and hung from a pivot
 * under the HUD camera. Each chained picture's sprite and destination hang on the previous
 * picture's sprite, the first on that pivot, so moving the top's destination carries the whole
 * chain. Opening, closing, hiding and paging only set destinations; Update glides sprites toward
 * them and closes an open menu whose timeout has passed. The free functions apply these steps to
 * every menu in MenuList and set the menu buttons and hide-menus time.
 */
#include "show/loop/menus.h"

#include <algorithm>
#include <filesystem>
#include <utility>
#include <vector>

#include "show/choreography/element.h"
#include "show/choreography/sparks.h"
#include "show/loop/osd_buttons.h"
#include "show/choreography/folder_loaders.h"
#include "show/base/state.h"

namespace korvelle {

namespace {

// Times in milliseconds: an open menu closes itself after 60 s, paging moves the hide-menus time
// 70 s ahead and ShowMenus 120 s ahead.
constexpr std::int32_t kOpenMilliSecs = 60000;
constexpr std::int32_t kScrollHideMilliSecs = 70000;
constexpr std::int32_t kShowHideMilliSecs = 120000;
constexpr float kStackStepX = 0.1f;
constexpr float kStackStepZ = 0.02f;
constexpr float kStackTurn = -5.0f;
constexpr float kStackDepthFactor = 5.0f;  // closed stacks lie at 5 x screenScaleMod
constexpr float kHiddenFactor = 6.0f;      // hidden stacks lie at camera x = -6 x screenScaleModX

// A sprite's x scale is treated as half its picture's width; a picture without a sprite counts 0.
float HalfWidth(const TElement& element) { return element.sprite ? element.sprite->scale_x : 0.0f; }

// Null entries are skipped, so indices here count only existing elements.
std::vector<TElement*> Chain(const platform::TList<TElement>& pictures) {
    std::vector<TElement*> chain;
    for (const auto& element : pictures) {
        if (element) chain.push_back(element.get());
    }
    return chain;
}

// Every destination change below is followed by this reset.
void Restep(TElement& element) { element.UpdateStepValues(kResetStep, 0.0f); }

}  // namespace

std::shared_ptr<TMenu> TMenu::NewMenu(ShowState& show, const std::string& path) {
    auto menu = std::make_shared<TMenu>(show);
    menu->Init(path);
    // Returns null when no picture could be chained, so callers never get an empty menu.
    if (!menu->topElement || menu->pictures.Empty()) return nullptr;
    return menu;
}

int TMenu::Init(const std::string& path) {
    // The menu takes the path's stem as its name, so "trips/summer.txt" gives "summer".
    name = std::filesystem::path(path).stem().string();
    const std::shared_ptr<ElementList> loaded = LoadElements(show_, path, nullptr, 4);
    // lastLoadedSize is read straight after this load, so it holds this menu's bytes; Free takes
    // them off the running total again.
    cumulativeFileSize = show_.road.lastLoadedSize;
    show_.road.totalLoadedSize += cumulativeFileSize;
    return Build(loaded ? std::move(*loaded) : ElementList{});
}

int TMenu::Build(platform::TList<TElement> elements) {
    // Elements lacking a sprite or destination stay in pictures but are not chained and never
    // become the top.
    pictures = std::move(elements);
    vramsize = SpriteListVramSize(pictures);
    anchor = prismatek::TPivot::CreatePivot(show_.scene.HUDCamera);
    std::shared_ptr<prismatek::TEntity> parent = anchor;
    for (const auto& element : pictures) {
        if (!element || !element->sprite || !element->destination) continue;
        // The first usable element becomes the top; each later one hangs on the one before.
        if (!topElement) topElement = element;
        ChainPicture(*element, parent);
        parent = element->sprite;
    }
    if (!topElement) {
        // Nothing hangs on the anchor of a menu that gave no picture: it leaves the world.
        anchor->FreeEntity();
        anchor.reset();
        return 0;
    }
    // The closed stack sits 5 screenScaleMod deep, its top's centre a half width right of -5
    // screenScaleModX: half width 0.5 and screenScaleModX 1 give x -4.5.
    PositionMenu(HalfWidth(*topElement) - kStackDepthFactor * show_.scene.screenScaleModX, 0,
                 kStackDepthFactor * show_.scene.screenScaleMod);
    CloseMenu();
    return 0;
}

void TMenu::ChainPicture(TElement& element, const std::shared_ptr<prismatek::TEntity>& parent) {
    element.sprite->ShowEntity();
    element.sprite->EntityFX(1);
    element.sprite->EntityAlpha(1.0f);
    element.AllowNewDestination = 0;
    for (prismatek::TEntity* entity : {static_cast<prismatek::TEntity*>(element.destination.get()),
                                       static_cast<prismatek::TEntity*>(element.sprite.get())}) {
        // Sprite and destination share a parent and local place, so a picture starts at rest on
        // its target.
        entity->EntityParent(parent, 1);
        entity->PositionEntity(0, 0, kStackStepZ, 0);
        entity->RotateEntity(0, 0, 0, 0);
    }
    Restep(element);
}

int TMenu::PositionMenu(float x, float y, float z) {
    // A no-op once the anchor has been freed.
    if (anchor) anchor->PositionEntity(x, y, z, 0);
    return 0;
}

void TMenu::LayOutFollowers(bool openRow) {
    const std::vector<TElement*> chain = Chain(pictures);
    // Index 0, the top, is skipped since MoveTopTo places it; each follower's position is local to
    // the sprite before it.
    for (std::size_t i = 1; i < chain.size(); ++i) {
        const float before = HalfWidth(*chain[i - 1]);
        const float self = HalfWidth(*chain[i]);
        if (openRow) {
            // Open, centres sit two half widths apart so edges touch: halves 0.5 and 0.3 give 0.8.
            chain[i]->destination->PositionEntity(before + self, 0, 0, 0);
            chain[i]->destination->RotateEntity(0, 0, 0, 0);
        } else {
            // Closed, each right edge stands 0.1 past the one before: halves 0.5 and 0.3 give 0.3,
            // a right edge of 0.6 against 0.5.
            chain[i]->destination->PositionEntity(before - self + kStackStepX, 0, kStackStepZ, 0);
            chain[i]->destination->RotateEntity(0, 0, kStackTurn, 0);
        }
        Restep(*chain[i]);
    }
}

// These three need a top element; every caller checks for one first.
void TMenu::MoveTopTo(float x, float y, float z) { topElement->destination->PositionEntity(x, y, z, 0); }

float TMenu::TopX() const { return topElement->destination->EntityX(0); }

float TMenu::LeftEdgeX() const {
    // Cancels the anchor's x and puts the top's left edge half a view width left of centre: with
    // screenScaleModX 1 and half width 0.5 the top's centre lands at camera x 0.
    return -anchor->EntityX(0) - show_.scene.screenScaleModX / 2 + HalfWidth(*topElement);
}

int TMenu::OpenMenu() {
    if (!topElement) return 0;
    // Sparks rise at the anchor before the row opens.
    SpawnSparks(show_, anchor->EntityX(1), anchor->EntityY(1), anchor->EntityZ(1), 15);
    open = 1;
    LayOutFollowers(true);
    // The top moves to the view's left edge and, with the anchor's depth cancelled, half a
    // screenScaleMod in front of the camera.
    MoveTopTo(LeftEdgeX(), -anchor->EntityY(0), -anchor->EntityZ(0) + show_.scene.screenScaleMod / 2);
    Restep(*topElement);
    // ClockAfter gives the moment a minute from now at which Update closes the menu.
    timeout = ClockAfter(show_.host.MilliSecs(), kOpenMilliSecs);
    UpdateCloseButton(show_);
    return 0;
}

int TMenu::CloseMenu() {
    open = 0;
    if (topElement) {
        LayOutFollowers(false);
        // The top goes back onto the anchor; timeout 0 below keeps Update from closing the menu
        // again.
        MoveTopTo(0, 0, 0);
        Restep(*topElement);
    }
    timeout = 0;
    UpdateCloseButton(show_);
    return 0;
}

int TMenu::HideMenu(int snap) {
    CloseMenu();
    if (!topElement) return 0;
    MoveTopTo(-kHiddenFactor * show_.scene.screenScaleModX - anchor->EntityX(0), 0, 0);
    // With snap non-zero every picture is updated with kSnapToPlace instead of Update's glide.
    if (snap != 0) {
        for (TElement* element : Chain(pictures)) element->Update(kSnapToPlace);
    }
    Restep(*topElement);
    return 0;
}

int TMenu::OwnsEntity(const std::shared_ptr<prismatek::TEntity>& entity) const {
    for (TElement* element : Chain(pictures)) {
        // A null entity matches nothing.
        if (entity && element->sprite.get() == entity.get()) return 1;
    }
    return 0;
}

int TMenu::Update() {
    for (TElement* element : Chain(pictures)) element->Update(kGlideToPlace);
    // Only an open menu with a timeout closes, once TimeDiff shows the clock has reached that
    // time.
    if (timeout != 0 && open != 0 && platform::TimeDiff(show_.host.MilliSecs(), timeout) >= 0) CloseMenu();
    return 0;
}

int TMenu::ShowPageNumber(int page) {
    if (!topElement) return 0;
    if (open != 0) {
        // An open menu's top first returns to camera x 0, the anchor cancelled; a closed one is
        // opened, which puts its top at the left edge.
        MoveTopTo(-anchor->EntityX(0), -anchor->EntityY(0), -anchor->EntityZ(0) + show_.scene.screenScaleMod / 2);
    } else {
        OpenMenu();
    }
    // Slide the row left by the pictures before the page, so the page stands where the top
    // picture stood; W is the whole row's width.
    const std::vector<TElement*> chain = Chain(pictures);
    float rowWidth = 0;
    for (std::size_t i = 0; i < chain.size(); ++i) {
        // Each step moves by two half widths, the centre distance: halves 0.5, 0.3, 0.4 and page 2
        // move the top 1.5 left; a page past the last stops at the last picture.
        if (i >= 1 && static_cast<int>(i) <= page) {
            topElement->destination->MoveEntity(-HalfWidth(*chain[i - 1]), 0, 0);
            topElement->destination->MoveEntity(-HalfWidth(*chain[i]), 0, 0);
        }
        rowWidth += 2 * HalfWidth(*chain[i]);
    }
    const float lastHalf = HalfWidth(*chain.back());
    const float viewHalf = show_.scene.screenScaleModX / 2;
    // The right limit moves by a fixed amount, not by the gap: a row whose end lay short
    // of the right edge overshoots it unless its last picture stood in the middle.
    if (rowWidth + TopX() - lastHalf < viewHalf - anchor->EntityX(0)) {
        topElement->destination->MoveEntity(viewHalf - lastHalf, 0, 0);
    }
    // Pulls the top back to the left-edge spot whenever paging left it further right.
    if (TopX() > LeftEdgeX()) {
        MoveTopTo(LeftEdgeX(), topElement->destination->EntityY(0), topElement->destination->EntityZ(0));
    }
    Restep(*topElement);
    const std::int32_t now = show_.host.MilliSecs();
    // Paging restarts the minute before auto-close and the 70 s hide-menus time.
    timeout = ClockAfter(now, kOpenMilliSecs);
    show_.loop.hideMenusTime = ClockAfter(now, kScrollHideMilliSecs);
    return 0;
}

int TMenu::ShowPageEntity(const std::shared_ptr<prismatek::TEntity>& entity) {
    // The page is the entity's place among the non-null pictures; 1 means it was found and shown.
    int page = 0;
    for (TElement* element : Chain(pictures)) {
        if (entity && element->sprite.get() == entity.get()) {
            ShowPageNumber(page);
            return 1;
        }
        ++page;
    }
    return 0;
}

int TMenu::Free() {
    // Freeing twice takes the menu's bytes off the total once.
    show_.road.totalLoadedSize -= cumulativeFileSize;
    cumulativeFileSize = 0;
    // topElement is reset too, so later open, hide and paging calls return early; the anchor
    // stays.
    for (TElement* element : Chain(pictures)) element->Free();
    pictures.Clear();
    topElement.reset();
    open = 0;
    timeout = 0;
    return 0;
}

bool MenuListEmpty(const ShowState& show) {
    // True for an empty list and for one holding only nulls.
    return std::none_of(show.program.MenuList.begin(), show.program.MenuList.end(),
                        [](const auto& menu) { return menu != nullptr; });
}

bool AnyMenuOpen(const ShowState& show) {
    return std::any_of(show.program.MenuList.begin(), show.program.MenuList.end(),
                       [](const auto& menu) { return menu && menu->open != 0; });
}

int CloseAllMenus(ShowState& show, const TMenu* except) {
    for (const auto& menu : show.program.MenuList) {
        if (menu && menu->open != 0 && menu.get() != except) menu->CloseMenu();
    }
    return 0;
}

// The first menu owning the clicked sprite pages to it and every other open menu closes; later
// menus are not asked.
bool MenuTakesClick(ShowState& show, const std::shared_ptr<prismatek::TEntity>& entity) {
    for (const auto& menu : show.program.MenuList) {
        if (menu && menu->ShowPageEntity(entity) != 0) {
            CloseAllMenus(show, menu.get());
            return true;
        }
    }
    return false;
}

int ShowMenus(ShowState& show) {
    // Menus come back as closed stacks with the hide time two minutes ahead, the show button off
    // and the hide button on.
    show.loop.hideMenusTime = ClockAfter(show.host.MilliSecs(), kShowHideMilliSecs);
    SetOSDButtonState(show, kShowMenusButton, kButtonOff);
    SetOSDButtonState(show, kHideMenusButton, kButtonOn);
    for (const auto& menu : show.program.MenuList) {
        if (menu) menu->CloseMenu();
    }
    return 0;
}

int HideMenus(ShowState& show, int snap) {
    // Hide time 0 and the buttons swapped back; snap is passed on to each menu's HideMenu.
    show.loop.hideMenusTime = 0;
    SetOSDButtonState(show, kShowMenusButton, kButtonOn);
    SetOSDButtonState(show, kHideMenusButton, kButtonOff);
    for (const auto& menu : show.program.MenuList) {
        if (menu) menu->HideMenu(snap);
    }
    return 0;
}

}  // namespace korvelle
