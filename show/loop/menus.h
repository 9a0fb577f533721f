#pragma once
// Picture menus: a row of pictures from one sub-folder of "Menus", shown by the overlay
// camera. Closed, the pictures lie as a small fanned stack at the menu's anchor (ten times
// the buttons' depth, so a tenth of their open size); open, they stand edge to edge on
// the buttons' plane from the left edge of the view; hidden, the closed stack lies far
// off to the left. Each picture's destination and sprite hang under the sprite of the
// picture before it (the first under the anchor), so moving the top destination moves
// the whole chain and the pictures ease after it.

#include <cstdint>
#include <memory>
#include <string>

#include "platform/list.h"
#include "prismatek/core/entity.h"
#include "prismatek/core/pivot.h"

namespace korvelle {

struct ShowState;
class TElement;

class TMenu {
public:
    explicit TMenu(ShowState& show) : show_(show) {}
    TMenu(const TMenu&) = delete;
    TMenu& operator=(const TMenu&) = delete;

    std::string name;
    platform::TList<TElement> pictures;
    std::shared_ptr<TElement> topElement;
    std::shared_ptr<prismatek::TPivot> anchor;  // under HUDCamera
    std::int32_t open = 0;
    std::int32_t timeout = 0;             // clock reading at which an open menu closes; 0 none
    std::int64_t cumulativeFileSize = 0;  // bytes of the picture files loaded
    std::int64_t vramsize = 0;            // bytes of the pictures' textures

    // A menu of the folder's pictures, or Null when the folder gave none.
    static std::shared_ptr<TMenu> NewMenu(ShowState& show, const std::string& path);
    int Init(const std::string& path);
    // Chains loaded pictures to a new anchor and closes the menu; a menu of no pictures
    // keeps no anchor.
    int Build(platform::TList<TElement> elements);
    int PositionMenu(float x, float y, float z);
    int OpenMenu();
    int CloseMenu();
    int HideMenu(int snap);
    int OwnsEntity(const std::shared_ptr<prismatek::TEntity>& entity) const;
    int Update();
    int ShowPageNumber(int page);
    int ShowPageEntity(const std::shared_ptr<prismatek::TEntity>& entity);
    int Free();

private:
    ShowState& show_;

    void ChainPicture(TElement& element, const std::shared_ptr<prismatek::TEntity>& parent);
    // Every picture after the first to its place beside the one before, open or stacked.
    void LayOutFollowers(bool openRow);
    void MoveTopTo(float x, float y, float z);
    float TopX() const;
    float LeftEdgeX() const;  // top destination x that puts the row's left edge on the view's
};

// No menu in MenuList (entries that hold none do not count).
bool MenuListEmpty(const ShowState& show);
bool AnyMenuOpen(const ShowState& show);
int CloseAllMenus(ShowState& show, const TMenu* except);
// A click that picked this overlay entity: the first menu that holds the picture scrolls
// to it and closes the other open menus. False when no menu holds it.
bool MenuTakesClick(ShowState& show, const std::shared_ptr<prismatek::TEntity>& entity);
int ShowMenus(ShowState& show);
int HideMenus(ShowState& show, int snap);

}  // namespace korvelle
