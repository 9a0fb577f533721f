#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "korvelle/sharedfunctions.h"
#include "platform/input.h"
#include "platform/keycodes.h"
#include "show/loop/menus.h"
#include "show/loop/osd_buttons.h"
#include "show/loop/staging.h"
#include "support/pictures.h"
#include "support/programme_test.h"
#include "support/show_display_test.h"

namespace korvelle_test {
namespace {

TEST_F(ProgrammeTest, TheFullShowStartsWithTheSecondSetWhenTheToolsSetNamesNoneThatCame) {
    WriteSet("Tools.set", "A,X");
    WriteSet("Sets/A.set", "B");
    WriteSet("Sets/B.set", "");
    CopyShowPictures(folder);
    state.program.ToolSet = std::make_shared<TImageSet>();
    NextDrawGives(0, 1, 1);  // X, which names no set file

    korvelle::InitSets(state);
    EXPECT_EQ(SetNames(), (std::vector<std::string>{"A", "B"}));
    EXPECT_EQ(Loaded(), (std::vector<std::string>{"B"}));
    // The buttons came in their order; the menus went away, then the set's load switched
    // the Show Menus button on.
    std::vector<std::int32_t> ids;
    for (const auto& button : state.program.OSDList) ids.push_back(button ? button->id : 0);
    EXPECT_EQ(ids, (std::vector<std::int32_t>{5, 3, 6}));
    EXPECT_EQ(korvelle::GetOSDButtonState(state, korvelle::kShowMenusButton), 1);
    EXPECT_EQ(korvelle::GetOSDButtonState(state, korvelle::kHideMenusButton), 0);
    EXPECT_TRUE(state.program.MenuList.Empty());
    const auto messages = Messages();
    const std::vector<std::string> steps = {"Loading OSD...", "Loading Tools...", "Loading Menus...",
                                            "Loading Sets...", "Preparing Run...", "Total Sprites: 0",
                                            "Reserved Vram: 0mb", "+ Init Loading Time: 0 secs"};
    std::vector<std::string> seen;
    for (const auto& message : messages)
        if (std::find(steps.begin(), steps.end(), message) != steps.end()) seen.push_back(message);
    EXPECT_EQ(seen, steps);
}

TEST_F(ProgrammeTest, ANamedNextSetTakesThePlaceOfTheWalk) {
    WriteSet("Tools.set", "B");
    WriteSet("Sets/B.set", "A");
    WriteSet("Sets/A.set", "");
    CopyShowPictures(folder);
    state.program.ToolSet = std::make_shared<TImageSet>();
    korvelle::InitSets(state);
    EXPECT_EQ(SetNames(), (std::vector<std::string>{"B", "A"}));
    EXPECT_EQ(Loaded(), (std::vector<std::string>{"B"}));  // the walk would have shown A
    EXPECT_EQ(korvelle::GetOSDButtonState(state, korvelle::kShowMenusButton), 1);
}

TEST_F(ProgrammeTest, WithoutToolsSetOrButtonPicturesTheEmptyToolsSetStaysOnShow) {
    state.program.ToolSet = std::make_shared<TImageSet>();
    korvelle::InitSets(state);
    EXPECT_TRUE(state.program.SetList.Empty());
    EXPECT_EQ(state.sets.ActiveImageSet, state.program.ToolSet);
    EXPECT_TRUE(Loaded().empty());
    EXPECT_EQ(state.program.OSDList.Count(), 3u);  // no buttons: three empty entries
    for (const auto& button : state.program.OSDList) EXPECT_EQ(button, nullptr);
}

TEST_F(ProgrammeTest, PreviewShowsItsOneSetAndFollowsNoNames) {
    WriteSet("preview.set", "A");
    WriteSet("Sets/A.set", "");
    state.program.SetList.AddLast(std::make_shared<TImageSet>());  // left from before: replaced
    korvelle::InitSets(state);
    EXPECT_EQ(SetNames(), (std::vector<std::string>{"preview"}));
    EXPECT_EQ(Loaded(), (std::vector<std::string>{"preview"}));
    EXPECT_TRUE(state.program.OSDList.Empty());
    EXPECT_EQ(MessagesWith("*").front(), "************* Preview Set *************");
    // The set follows itself.
    korvelle::AdvanceSet(state, 0);
    EXPECT_EQ(Loaded(), (std::vector<std::string>{"preview", "preview"}));
}

TEST_F(ProgrammeTest, TheLaunchersPicturesAreShuffledIntoGeneratedSetsOfTheShape) {
    for (int i = 0; i < 28; ++i) folder.Write("Trip/p" + std::to_string(100 + i) + ".jpg", std::string(3000, 'x'));
    state.program.ToolSet = std::make_shared<TImageSet>();
    korvelle::InitSetsFromPath(state, "Trip", 5, 60);

    EXPECT_EQ(SetNames(), (std::vector<std::string>{"Generated set #1", "Generated Set #2"}));
    EXPECT_EQ(Loaded(), (std::vector<std::string>{"Generated set #1"}));
    std::vector<std::string> all;
    for (const auto& set : state.program.SetList) {
        EXPECT_EQ(set->viewMode, 5);
        EXPECT_EQ(set->viewDuration, 60000);
        EXPECT_EQ(set->randomize, 1);
        ASSERT_EQ(set->ShapesQue.Count(), 1u);
        EXPECT_EQ(set->ShapesQue.First()->value, 5);
        ASSERT_EQ(set->picturePath.back(), '\0');
        std::string::size_type from = 0;
        for (auto end = set->picturePath.find('\0'); end != std::string::npos;
             end = set->picturePath.find('\0', from)) {
            all.push_back(set->picturePath.substr(from, end - from));
            from = end + 1;
        }
    }
    EXPECT_EQ(all.size(), 28u);
    std::vector<std::string> sorted = all;
    std::sort(sorted.begin(), sorted.end());
    EXPECT_NE(all, sorted);  // shuffled
    EXPECT_EQ(std::unique(sorted.begin(), sorted.end()), sorted.end());
    EXPECT_EQ(MessagesWith("Generated ").back(), "Generated 2 sets");
    EXPECT_EQ(MessagesWith("+ Init From Set Loading Time: ").size(), 1u);
}

// A launched show over a folder of more pictures than the sprite target: while it loads on
// demand, a set coming on makes room by unloading the generated sets shown longest ago, and
// a set shown again reads its pictures anew. Without loading on demand, or without a
// target, every set keeps what it loaded.
TEST_F(ProgrammeTest, ALaunchedShowUnloadsTheSetsShownLongestAgoToStayWithinTheTarget) {
    struct Case {
        const char* what;
        std::int32_t loadOnDemand;
        std::int32_t target;
        int mostSprites;       // the most sprites alive with any set on show
        int loadedAtTheEnd;    // sets holding their pictures after two rounds and a half
    };
    const Case cases[] = {
        {"on demand, 12 sprites at most", 1, 12, 10, 2},
        {"on demand, no target", 1, 0, 40, 8},
        {"loading at start", 0, 12, 40, 8},
    };
    for (int i = 0; i < 40; ++i) WriteBmp40x30(folder.Path("Trip/p" + std::to_string(100 + i) + ".bmp"));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        state.program.SetList = {};
        state.sets.ActiveImageSet = nullptr;
        state.program.ToolSet = std::make_shared<TImageSet>();
        state.settings.loadOnDemand = c.loadOnDemand;
        state.settings.TargetSprites = c.target;
        state.ShapeMin[5] = 1;
        state.ShapeMax[5] = 5;
        korvelle::InitSetsFromPath(state, "Trip", 5, 0);
        ASSERT_EQ(state.program.SetList.Count(), 8u);
        const std::vector<std::shared_ptr<TImageSet>> sets(state.program.SetList.begin(), state.program.SetList.end());

        int mostSprites = 0;
        for (int shown = 0; shown < 20; ++shown) {
            const auto onShow = state.sets.ActiveImageSet;
            ASSERT_EQ(onShow, sets[static_cast<std::size_t>(shown) % sets.size()]);
            EXPECT_EQ(onShow->sprites.Count() + onShow->pictures.Count(), 5u) << "showing " << shown;
            mostSprites = std::max(mostSprites, state.road.TotalSprites);
            korvelle::AdvanceSet(state, 0);
        }
        EXPECT_EQ(mostSprites, c.mostSprites);
        // The set on show and, when room was short, the one shown just before it.
        const auto loaded = std::count_if(sets.begin(), sets.end(), [](const auto& set) { return set->imagesLoaded; });
        EXPECT_EQ(loaded, c.loadedAtTheEnd);
        if (c.loadedAtTheEnd == 2) {
            EXPECT_NE(sets[3]->imagesLoaded, 0);  // shown just before sets[4]
        }

        for (const auto& set : sets) set->Free(0);
        EXPECT_EQ(state.road.TotalSprites, 0);
    }
}

// Keys and mouse whose Escape is pressed just before the show's n-th look for it, as a
// press comes in while the show is busy between two looks.
class EscapeBeforeLook final : public platform::TInputState {
public:
    explicit EscapeBeforeLook(int look) : looksLeft_(look) {}
    int KeyHit(int key) override {
        if (key == platform::key::Escape && --looksLeft_ == 0) KeyPressed(key);
        return TInputState::KeyHit(key);
    }

private:
    int looksLeft_;
};

// The scripted host with those keys.
class EscapeHost final : public korvelle::ShowHost {
public:
    EscapeHost(korvelle::ScriptedHost& base, int look) : base_(base), input_(look) {}
    std::int32_t MilliSecs() override { return base_.MilliSecs(); }
    std::time_t WallClock() override { return base_.WallClock(); }
    platform::TInput& Input() override { return input_; }
    void Present(platform::PresentMode mode) override { base_.Present(mode); }
    std::int64_t ManagedBytes() override { return base_.ManagedBytes(); }
    void SeedRandom(std::uint32_t seed) override { base_.SeedRandom(seed); }
    int Rand(int lo, int hi) override { return base_.Rand(lo, hi); }
    korvelle::TVramQuery& VideoMemory() override { return base_.VideoMemory(); }
    std::int32_t RefreshMilliSecs() override { return base_.RefreshMilliSecs(); }

    EscapeBeforeLook& Keys() { return input_; }

private:
    korvelle::ScriptedHost& base_;
    EscapeBeforeLook input_;
};

using MenuLoadingTest = ShowDisplayTest;

// The folder loader looks for Escape after each picture it reads, the menu loader after
// each menu: here the fourth look is the menu loader's after the third menu.
TEST_F(MenuLoadingTest, EveryFolderGetsAnEntryAndEscapeKeepsTheMenusMadeSoFar) {
    if (!StartShow()) GTEST_SKIP() << "no display";
    WriteBmp40x30(folder.Path("Menus/1 Trips/a.bmp"));
    for (const char* name : {"Menus/2 Empty.old/x", "Menus/3 Late/x", "Menus/4 Never/x"}) folder.Write(name, "");
    WriteBmp40x30(folder.Path("Menus/4 Never/a.bmp"));
    folder.Write("Menus/loose.txt", "");
    EscapeHost escapeHost(host, 4);
    korvelle::ShowState show{escapeHost};
    show.progressBar.loadingBarVisible = 1;  // the picture's loading screen draws the bar without fading it in
    escapeHost.Keys().KeyPressed(platform::key::Escape);  // forgotten when the loader starts
    const int presentsBefore = host.presents;
    const auto menus = korvelle::LoadMenus(show, "Menus");
    std::vector<std::string> names;
    for (const auto& menu : menus) names.push_back(menu ? menu->name : "none");
    EXPECT_EQ(names, (std::vector<std::string>{"1 Trips", "none", "none"}));
    EXPECT_EQ(host.presents - presentsBefore, 3 + 1);  // a screen for each menu read, one for the picture
    for (const auto& menu : menus)
        if (menu) menu->Free();
}

}  // namespace
}  // namespace korvelle_test
