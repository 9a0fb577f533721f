/*
 * Puts a show's programme and its on-screen furniture in place, moves from set to set, and takes
 * it all down. InitSets chooses the preview or the full show by whether preview.set exists as a
 * file. The full show loads the buttons, then the tools set, then the menus, whose grid column
 * count decides where button 6 goes, then the sets. It finally hands over to AdvanceSet with the
 * tools set on show. Every start path ends in AdvanceSet, which loads the next set, fades out a
 * visible loading bar and turns button 3 on. End3D frees the show's own lists before clearing the
 * engine and closing the display.
 */
#include "show/loop/staging.h"

#include <memory>
#include <string>
#include <vector>

#include "platform/clock.h"
#include "platform/display.h"
#include "platform/draw2d.h"
#include "platform/files.h"
#include "prismatek/commands/prismatek.h"
#include "prismatek/core/flint2d.h"
#include "prismatek/surfaces/texture.h"
#include "show/base/log.h"
#include "show/base/progress_bar.h"
#include "show/base/state.h"
#include "show/choreography/element.h"
#include "show/choreography/image_set.h"
#include "show/choreography/picture_pool.h"
#include "show/choreography/sparks.h"
#include "show/loop/menus.h"
#include "show/loop/osd_buttons.h"
#include "show/programme/programme.h"
#include "show/programme/programme_plan.h"
#include "show/programme/start_end.h"

namespace korvelle {

namespace {

// Button 6 moves right this far for each menu column: three columns move it 0.75.
constexpr float kHideButtonStepPerColumn = 0.25f;
// Added to each anchor's own x before the grid's column offset.
constexpr float kMenuGridStepX = 0.25f;
// The length of AdvanceSet's fade of a visible loading bar.
constexpr std::int32_t kProgressBarFadeMilliSecs = 700;

void LogTotals(ShowState& show, std::int32_t started, const std::string& timeLabel) {
    logString(show, "Total Sprites: " + std::to_string(show.road.TotalSprites));
    // Whole mebibytes, rounded down: 3,670,016 bytes log as 3mb.
    logString(show, "Reserved Vram: " + std::to_string(show.settings.reservedVram / 1024 / 1024) + "mb");
    // Whole seconds since started, rounded down: 2,999 ms logs as 2.
    const std::int32_t seconds = platform::TimeDiff(show.host.MilliSecs(), started) / 1000;
    logString(show, timeLabel + std::to_string(seconds) + " secs");
}

std::shared_ptr<TOSDItem> AddButton(ShowState& show, const std::string& picture, std::int32_t number) {
    auto button = TOSDItem::NewOSDItem(show, picture, number);
    // The list takes the entry even when NewOSDItem gave null; the button lookups skip such
    // entries.
    show.program.OSDList.AddLast(button);
    return button;
}

// The grid moves a menu's anchor sideways and down from where the menu put it.
void PlaceMenuInGrid(TMenu& menu, const MenuPlace& place) {
    // A menu without pictures has no anchor, so it stays out of the grid and its place there is
    // left empty.
    if (!menu.anchor) return;
    // x becomes the anchor's local x plus 0.25 plus the column offset, y becomes the grid's, and z
    // is kept. Example: an anchor at x 1 with column offset 0.5 moves to 1.75.
    menu.PositionMenu(menu.anchor->EntityX(0) + kMenuGridStepX + place.columnOffset, place.y,
                      menu.anchor->EntityZ(0));
}

// Places the menus of MenuList in their grid and reserves their video memory; answers
// the number of columns.
int ArrangeMenus(ShowState& show) {
    // Null entries are dropped first, so grid places are dealt only over real menus.
    std::vector<std::shared_ptr<TMenu>> menus;
    for (const auto& menu : show.program.MenuList)
        if (menu) menus.push_back(menu);
    const auto places = LayoutMenuGrid(menus.size());
    for (std::size_t at = 0; at < menus.size(); ++at) {
        PlaceMenuInGrid(*menus[at], places[at]);
        show.settings.reservedVram += menus[at]->vramsize;
    }
    return MenuGridColumns(menus.size());
}

void DrawMenuLoadingScreen(ShowState& show, const std::string& folder, const std::string& name, std::size_t count) {
    platform::Cls();
    const int x = platform::DisplayWidth() / 2, y = platform::DisplayHeight() / 2;
    prismatek::TFlint2D::Text(x, y, "Menus: " + folder);
    // count is the number of menus made before this folder, null entries included.
    prismatek::TFlint2D::Text(x, y + 15, "Folder: (" + std::to_string(count) + ") " + platform::StripExt(name));
    prismatek::TFlint2D::Text(x, y + 30, "Escape: Interupt Loading");
    show.host.Present(platform::PresentMode::Paced);
}

// Frees each member of a list, then empties it.
template <class T>
void FreeEach(platform::TList<T>& list) {
    for (const auto& member : list)
        if (member) member->Free();
    list.Clear();
}

void InitPreview(ShowState& show) {
    logString(show, "************* Preview Set *************");
    EmptyToolSet(show);
    // The preview loads no buttons or menus, and both lists start empty, so only preview.set's
    // Init is handed SetList.
    show.program.MenuList = {};
    show.program.SetList = {};
    std::make_shared<TImageSet>()->Init(show, "preview.set", &show.program.SetList);
    logString(show, "Preparing Run...");
    // The preview starts on the first set of SetList.
    AdvanceSet(show, kFirstSet);
}

void InitFullShow(ShowState& show) {
    logString(show, "Loading OSD...");
    AddButton(show, "Data/Close Menu.png", kCloseMenuButton);
    AddButton(show, "Data/Show Menus.png", kShowMenusButton);
    const auto hideButton = AddButton(show, "Data/Hide Menus.png", kHideMenusButton);

    logString(show, "Loading Tools...");
    if (!show.program.ToolSet) show.program.ToolSet = std::make_shared<TImageSet>();
    show.program.ToolSet->Init(show, "Tools.set", nullptr);
    // The tools set is trimmed to the cap before its bytes are reserved, so only what it keeps is
    // counted.
    show.program.ToolSet->TrimToVram(show, TrimCap(show));
    show.settings.reservedVram += show.program.ToolSet->vramsize;

    logString(show, "Loading Menus...");
    show.program.MenuList = LoadMenus(show, "Menus");
    // The column count is known only once the menus have loaded, which is why button 6 is moved
    // afterwards.
    const int columns = ArrangeMenus(show);
    // hideButton's sprite cannot be null here, because NewOSDItem returns null instead of a button
    // without one.
    if (hideButton) hideButton->sprite->MoveEntity(kHideButtonStepPerColumn * static_cast<float>(columns), 0, 0);
    // The menus start hidden, snapped straight to their stack off to the left rather than eased
    // there.
    HideMenus(show, kSnapToPlace);

    logString(show, "Loading Sets...");
    LoadSets(show);
    logString(show, "Preparing Run...");
    // With the tools set on show, kNextSet gives the set the tools set names, or else the one
    // after it in SetList.
    show.sets.ActiveImageSet = show.program.ToolSet;
    AdvanceSet(show, kNextSet);
}

}  // namespace

void InitSets(ShowState& show) {
    const std::int32_t started = show.host.MilliSecs();
    if (platform::FileType("preview.set") == platform::FileKind::File) InitPreview(show);
    else InitFullShow(show);
    LogTotals(show, started, "+ Init Loading Time: ");
}

void InitSetsFromPath(ShowState& show, const std::string& folder, std::int32_t shape, std::int32_t seconds) {
    const std::int32_t started = show.host.MilliSecs();
    GenerateSetsFromPath(show, folder, shape, seconds);
    AdvanceSet(show, kFirstSet);
    LogTotals(show, started, "+ Init From Set Loading Time: ");
}

platform::TList<TMenu> LoadMenus(ShowState& show, const std::string& folder) {
    platform::TList<TMenu> menus;
    const auto names = platform::ListFolder(folder);
    // Keys pressed before loading are dropped, so only an Escape pressed during the walk stops it.
    show.host.Input().FlushKeys();
    LoadingRun run(show);
    for (const std::string& name : names) {
        const std::string path = folder + "/" + name;
        // Only sub-folders make menus; plain files are skipped.
        if (platform::FileType(path) != platform::FileKind::Folder) continue;
        run.Step([&show, folder, name, count = menus.Count()] { DrawMenuLoadingScreen(show, folder, name, count); });
        menus.AddLast(TMenu::NewMenu(show, path));
        // This is checked after the folder's menu is added, so the menu that was loading when
        // Escape came is kept and the rest are skipped.
        if (EscapePressed(show.host)) break;
    }
    return menus;
}

void AdvanceSet(ShowState& show, std::int32_t first) {
    const auto onShow = show.sets.ActiveImageSet;
    // SwitchToNextSet runs only for kNextSet with a set on show; a nonzero answer means it moved
    // to a named set, and then nothing else is loaded.
    const bool named = first == 0 && onShow && onShow->SwitchToNextSet(show) != 0;
    // first 1 always asks SetAfter. first 0 asks it only when a set is on show that named no next
    // one, and with nothing on show it loads nothing.
    if (first != 0 || (onShow && !named))
        if (const auto next = SetAfter(show.program.SetList, onShow.get(), show.program.ToolSet.get(), first != 0))
            next->LoadSet(show);
    if (show.progressBar.loadingBarVisible != 0) {
        FadeProgressBar(show, kFadeOut, kProgressBarFadeMilliSecs);
        show.progressBar.loadingBarVisible = 0;
    }
    // Each call turns button 3 on, whichever branch ran.
    SetOSDButtonState(show, kShowMenusButton, kButtonOn);
}

void End3D(ShowState& show) {
    for (const auto& set : show.program.SetList)
        if (set) set->Free(0);
    show.program.SetList.Clear();
    show.program.BGActive.Clear();
    for (const auto& waypoint : show.program.CameraPositionList) prismatek::FreeEntity(waypoint);
    show.program.CameraPositionList.Clear();
    // DeadSparks only names sparks that are still in Sparks: each is freed once, from there.
    // A spark's Free takes it out of Sparks, so the walk goes over a copy.
    const std::vector<std::shared_ptr<TSpark>> sparks(show.program.Sparks.begin(), show.program.Sparks.end());
    for (const auto& spark : sparks) spark->Free();
    show.program.Sparks.Clear();
    show.program.DeadSparks.Clear();
    prismatek::FreeEntity(show.scene.RawSpark);
    for (const auto& pool : show.program.PicturePools)
        if (pool) pool->Free(show);
    show.program.PicturePools.Clear();
    FreeEach(show.program.MenuList);
    FreeEach(show.program.OSDList);
    if (show.program.ToolSet) show.program.ToolSet->Free(1);
    // The tools set is replaced by a fresh empty one rather than set to null, so the next show
    // finds one to Init.
    show.program.ToolSet = std::make_shared<TImageSet>();
    // What the next show reads before it sets them: a second show starts as the first did.
    show.road.TotalSprites = 0;
    show.sets.ActiveImageSet = nullptr;
    show.choreography.ActiveElement = nullptr;
    show.choreography.ActiveFlyBy = nullptr;

    // EndGame runs only after the lists above have let go of their objects; ClearWorld then drops
    // what remains, and the texture list is emptied before the display closes.
    EndGame(show);
    logString(show, "Manual Cleanup Complete, dumping bulk");
    prismatek::ClearWorld(1, 1, 1);
    prismatek::TTexture::tex_list.Clear();
    platform::CloseDisplay();
    show.host.Input().ShowPointer();
}

}  // namespace korvelle
