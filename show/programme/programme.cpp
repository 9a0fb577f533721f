#include "show/programme/programme.h"

#include <algorithm>
#include <limits>
#include <set>
#include <vector>

#include "platform/clock.h"
#include "platform/display.h"
#include "platform/draw2d.h"
#include "platform/files.h"
#include "platform/keycodes.h"
#include "prismatek/core/flint2d.h"
#include "korvelle/sharedfunctions.h"
#include "show/choreography/background_switch.h"
#include "show/choreography/element.h"
#include "show/loop/menus.h"
#include "show/loop/osd_buttons.h"
#include "show/choreography/image_set.h"
#include "show/base/log.h"
#include "show/pictures/picture_files.h"
#include "show/programme/programme_plan.h"
#include "show/base/progress_bar.h"
#include "show/base/state.h"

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

void InitPreview(ShowState& state) {
    logString(state, "************* Preview Set *************");
    EmptyToolSet(state);
    state.MenuList = {};
    state.SetList = {};
    std::make_shared<TImageSet>()->Init(state, "preview.set", &state.SetList);
    logString(state, "Preparing Run...");
    AdvanceSet(state, kFirstSet);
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

bool InSetList(const ShowState& state, const std::string& name) {
    return std::any_of(state.SetList.begin(), state.SetList.end(),
                       [&](const auto& set) { return set && set->name == name; });
}

// The next-set names of a set, in order, from its U+0000-separated field.
std::vector<std::string> NextSetNames(const TImageSet& set) {
    std::vector<std::string> names;
    std::string::size_type from = 0;
    for (;;) {
        const auto end = set.nextSet.find('\0', from);
        names.push_back(set.nextSet.substr(from, end - from));
        if (end == std::string::npos) return names;
        from = end + 1;
    }
}

void LoadTargetSetsOnce(ShowState& state, const TImageSet& set, std::set<std::string>& tried) {
    for (const std::string& name : NextSetNames(set)) {
        if (name.empty() || InSetList(state, name) || !tried.insert(name).second) continue;
        const auto added = std::make_shared<TImageSet>();
        added->Init(state, "Sets/" + name + ".set", &state.SetList);
        logString(state, "Added Set: " + added->name);
        LoadTargetSetsOnce(state, *added, tried);
    }
}

void DrawMenuLoadingScreen(ShowState& state, const std::string& folder, const std::string& name, std::size_t count) {
    platform::Cls();
    const int x = platform::DisplayWidth() / 2, y = platform::DisplayHeight() / 2;
    prismatek::TFlint2D::Text(x, y, "Menus: " + folder);
    prismatek::TFlint2D::Text(x, y + 15, "Folder: (" + std::to_string(count) + ") " + platform::StripExt(name));
    prismatek::TFlint2D::Text(x, y + 30, "Escape: Interupt Loading");
    state.host.Present(platform::PresentMode::Paced);
}

std::vector<std::string> Shuffled(ShowState& state, const std::vector<std::string>& paths) {
    platform::TList<std::string> list;
    for (const std::string& path : paths) list.AddLast(std::make_shared<std::string>(path));
    RandomizeList(&list, [&](int lo, int hi) { return state.host.Rand(lo, hi); });
    std::vector<std::string> shuffled;
    for (const auto& path : list) shuffled.push_back(*path);
    return shuffled;
}

std::shared_ptr<TImageSet> GeneratedSet(ShowState& state, const GeneratedSetPlan& plan, std::int32_t shape,
                                        std::int32_t seconds) {
    auto set = std::make_shared<TImageSet>();
    for (const std::string& path : plan.paths) set->picturePath += path + '\0';
    set->ShapesQue.AddLast(intobject::NewValue(shape));
    set->viewMode = shape;
    set->viewDuration = static_cast<std::int32_t>(
        std::clamp<std::int64_t>(std::int64_t{seconds} * 1000, 0, std::numeric_limits<std::int32_t>::max()));
    set->randomize = 1;
    set->generated = 1;
    set->name = plan.prefix + std::to_string(state.SetList.Count() + 1);
    return set;
}

}  // namespace

std::int64_t TrimCap(const ShowState& state) { return state.VRAMScope / 4 - state.reservedVram; }

void InitSets(ShowState& state) {
    const std::int32_t started = state.host.MilliSecs();
    if (platform::FileType("preview.set") == platform::FileKind::File) InitPreview(state);
    else InitFullShow(state);
    LogTotals(state, started, "+ Init Loading Time: ");
}

void EmptyToolSet(ShowState& state) {
    if (!state.ToolSet) state.ToolSet = std::make_shared<TImageSet>();
    state.ToolSet->Init(state, "", nullptr);
}

void GenerateSetsFromPath(ShowState& state, const std::string& folder, std::int32_t shape, std::int32_t seconds) {
    logString(state, "Creating sets from " + folder);
    EmptyToolSet(state);
    const auto found = GetPictureFileList(state, folder, 1, 0, 0);
    const auto paths = Shuffled(state, found ? *found : PictureFileList{});
    const auto index = static_cast<std::size_t>(std::clamp(shape, 0, kShapeCount - 1));
    const auto plans = DealGeneratedSets(paths, state.ShapeMin[index], state.ShapeMax[index],
                                         [&] { return EscapePressed(state); });
    for (const auto& plan : plans) state.SetList.AddLast(GeneratedSet(state, plan, shape, seconds));
    logString(state, "Generated " + std::to_string(state.SetList.Count()) + " sets");
}

void InitSetsFromPath(ShowState& state, const std::string& folder, std::int32_t shape, std::int32_t seconds) {
    const std::int32_t started = state.host.MilliSecs();
    GenerateSetsFromPath(state, folder, shape, seconds);
    AdvanceSet(state, kFirstSet);
    LogTotals(state, started, "+ Init From Set Loading Time: ");
}

void LoadSets(ShowState& state) {
    if (state.ToolSet) LoadTargetSets(state, *state.ToolSet);
}

void LoadTargetSets(ShowState& state, TImageSet& set) {
    std::set<std::string> tried;
    LoadTargetSetsOnce(state, set, tried);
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

}  // namespace korvelle
