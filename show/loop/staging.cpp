#include "show/loop/staging.h"

#include <memory>
#include <string>
#include <vector>

#include "platform/clock.h"
#include "platform/display.h"
#include "platform/draw2d.h"
#include "platform/files.h"
#include "platform/keycodes.h"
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

constexpr float kHideButtonStepPerColumn = 0.25f;
constexpr float kMenuGridStepX = 0.25f;
constexpr std::int32_t kProgressBarFadeMilliSecs = 700;

bool EscapePressed(ShowState& state) { return state.host.Input().KeyHit(platform::key::Escape) > 0; }

void LogTotals(ShowState& state, std::int32_t started, const std::string& timeLabel) {
    logString(state, "Total Sprites: " + std::to_string(state.TotalSprites));
    logString(state, "Reserved Vram: " + std::to_string(state.reservedVram / 1024 / 1024) + "mb");
    const std::int32_t seconds = platform::TimeDiff(state.host.MilliSecs(), started) / 1000;
    logString(state, timeLabel + std::to_string(seconds) + " secs");
}

std::shared_ptr<TOSDItem> AddButton(ShowState& state, const std::string& picture, std::int32_t number) {
    auto button = TOSDItem::NewOSDItem(state, picture, number);
    state.OSDList.AddLast(button);
    return button;
}

// The grid moves a menu's anchor sideways and down from where the menu put it.
void PlaceMenuInGrid(TMenu& menu, const MenuPlace& place) {
    if (!menu.anchor) return;
    menu.PositionMenu(menu.anchor->EntityX(0) + kMenuGridStepX + place.columnOffset, place.y,
                      menu.anchor->EntityZ(0));
}

// Places the menus of MenuList in their grid and reserves their video memory; answers
// the number of columns.
int ArrangeMenus(ShowState& state) {
    std::vector<std::shared_ptr<TMenu>> menus;
    for (const auto& menu : state.MenuList)
        if (menu) menus.push_back(menu);
    const auto places = LayoutMenuGrid(menus.size());
    for (std::size_t at = 0; at < menus.size(); ++at) {
        PlaceMenuInGrid(*menus[at], places[at]);
        state.reservedVram += menus[at]->vramsize;
    }
    return MenuGridColumns(menus.size());
}

void DrawMenuLoadingScreen(ShowState& state, const std::string& folder, const std::string& name, std::size_t count) {
    platform::Cls();
    const int x = platform::DisplayWidth() / 2, y = platform::DisplayHeight() / 2;
    prismatek::TFlint2D::Text(x, y, "Menus: " + folder);
    prismatek::TFlint2D::Text(x, y + 15, "Folder: (" + std::to_string(count) + ") " + platform::StripExt(name));
    prismatek::TFlint2D::Text(x, y + 30, "Escape: Interupt Loading");
    state.host.Present(platform::PresentMode::Paced);
}

// Frees each member of a list, then empties it.
template <class T>
void FreeEach(platform::TList<T>& list) {
    for (const auto& member : list)
        if (member) member->Free();
    list.Clear();
}

void InitPreview(ShowState& state) {
    logString(state, "************* Preview Set *************");
    EmptyToolSet(state);
    state.MenuList = {};
    state.SetList = {};
    std::make_shared<TImageSet>()->Init(state, "preview.set", &state.SetList);
    logString(state, "Preparing Run...");
    AdvanceSet(state, kFirstSet);
}

void InitFullShow(ShowState& state) {
    logString(state, "Loading OSD...");
    AddButton(state, "Data/Close Menu.png", kCloseMenuButton);
    AddButton(state, "Data/Show Menus.png", kShowMenusButton);
    const auto hideButton = AddButton(state, "Data/Hide Menus.png", kHideMenusButton);

    logString(state, "Loading Tools...");
    if (!state.ToolSet) state.ToolSet = std::make_shared<TImageSet>();
    state.ToolSet->Init(state, "Tools.set", nullptr);
    state.ToolSet->TrimToVram(state, TrimCap(state));
    state.reservedVram += state.ToolSet->vramsize;

    logString(state, "Loading Menus...");
    state.MenuList = LoadMenus(state, "Menus");
    const int columns = ArrangeMenus(state);
    if (hideButton) hideButton->sprite->MoveEntity(kHideButtonStepPerColumn * static_cast<float>(columns), 0, 0);
    HideMenus(state, kSnapToPlace);

    logString(state, "Loading Sets...");
    LoadSets(state);
    logString(state, "Preparing Run...");
    state.ActiveImageSet = state.ToolSet;
    AdvanceSet(state, kNextSet);
}

}  // namespace

void InitSets(ShowState& state) {
    const std::int32_t started = state.host.MilliSecs();
    if (platform::FileType("preview.set") == platform::FileKind::File) InitPreview(state);
    else InitFullShow(state);
    LogTotals(state, started, "+ Init Loading Time: ");
}

void InitSetsFromPath(ShowState& state, const std::string& folder, std::int32_t shape, std::int32_t seconds) {
    const std::int32_t started = state.host.MilliSecs();
    GenerateSetsFromPath(state, folder, shape, seconds);
    AdvanceSet(state, kFirstSet);
    LogTotals(state, started, "+ Init From Set Loading Time: ");
}

platform::TList<TMenu> LoadMenus(ShowState& state, const std::string& folder) {
    platform::TList<TMenu> menus;
    const auto names = platform::ListFolder(folder);
    state.host.Input().FlushKeys();
    LoadingRun run(state);
    for (const std::string& name : names) {
        const std::string path = folder + "/" + name;
        if (platform::FileType(path) != platform::FileKind::Folder) continue;
        run.Step([&state, folder, name, count = menus.Count()] { DrawMenuLoadingScreen(state, folder, name, count); });
        menus.AddLast(TMenu::NewMenu(state, path));
        if (EscapePressed(state)) break;
    }
    return menus;
}

void AdvanceSet(ShowState& state, std::int32_t first) {
    const auto onShow = state.ActiveImageSet;
    const bool named = first == 0 && onShow && onShow->SwitchToNextSet(state) != 0;
    if (first != 0 || (onShow && !named))
        if (const auto next = SetAfter(state.SetList, onShow.get(), state.ToolSet.get(), first != 0))
            next->LoadSet(state);
    if (state.loadingBarVisible != 0) {
        FadeProgressBar(state, kFadeOut, kProgressBarFadeMilliSecs);
        state.loadingBarVisible = 0;
    }
    SetOSDButtonState(state, kShowMenusButton, kButtonOn);
}

void End3D(ShowState& state) {
    for (const auto& set : state.SetList)
        if (set) set->Free(0);
    state.SetList.Clear();
    state.BGActive.Clear();
    for (const auto& waypoint : state.CameraPositionList) prismatek::FreeEntity(waypoint);
    state.CameraPositionList.Clear();
    // DeadSparks only names sparks that are still in Sparks: each is freed once, from there.
    // A spark's Free takes it out of Sparks, so the walk goes over a copy.
    const std::vector<std::shared_ptr<TSpark>> sparks(state.Sparks.begin(), state.Sparks.end());
    for (const auto& spark : sparks) spark->Free();
    state.Sparks.Clear();
    state.DeadSparks.Clear();
    prismatek::FreeEntity(state.RawSpark);
    for (const auto& pool : state.PicturePools)
        if (pool) pool->Free(state);
    state.PicturePools.Clear();
    FreeEach(state.MenuList);
    FreeEach(state.OSDList);
    if (state.ToolSet) state.ToolSet->Free(1);
    state.ToolSet = std::make_shared<TImageSet>();
    // What the next show reads before it sets them: a second show starts as the first did.
    state.TotalSprites = 0;
    state.ActiveImageSet = nullptr;
    state.ActiveElement = nullptr;
    state.ActiveFlyBy = nullptr;

    EndGame(state);
    logString(state, "Manual Cleanup Complete, dumping bulk");
    prismatek::ClearWorld(1, 1, 1);
    prismatek::TTexture::tex_list.Clear();
    platform::CloseDisplay();
    state.host.Input().ShowPointer();
}

}  // namespace korvelle
