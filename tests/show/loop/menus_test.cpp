/*
 * Checks the picture menus against the menus fixture, whose view is 3.2 units wide, so its left
 * edge is at -1.6 in the overlay camera's frame. Each test builds menus from chosen half widths
 * and drives them through OpenMenu, ShowPageNumber, Update, HideMenus, ShowMenus or Free. It then
 * reads back anchor, destination and sprite positions, the open flags and the loop's deadlines.
 * Settle is called before positions are read, since pictures otherwise are still easing toward
 * their destinations.
 */
#include "show/loop/menus.h"

#include <gtest/gtest.h>

#include <map>
#include <vector>

#include "menus_fixture.h"
#include "show/programme/programme_plan.h"
#include "show/programme/start_end.h"

namespace korvelle_test {
namespace {

TEST_F(MenusTest, NewMenuChainsItsPicturesIntoAClosedStackAtTheLeftEdge) {
    auto menu = AddMenu({0.5f, 1.0f, 0.25f});
    // Three pictures, each counted as 8 × 8 × 4 bytes, give 768.
    EXPECT_EQ(menu->vramsize, 3 * 8 * 8 * 4);
    // The anchor lies five view widths deep (z = 16), and its x of 0.5 - 16 = -15.5 is shifted by
    // the first picture's half width.
    ExpectPlace(Local(menu->anchor), {0.5f - 5 * 3.2f, 0, 5 * 3.2f});
    Settle(*menu);
    std::vector<std::shared_ptr<TElement>> chain(menu->pictures.begin(), menu->pictures.end());
    EXPECT_EQ(menu->topElement, chain[0]);
    for (const auto& element : chain) EXPECT_EQ(element->AllowNewDestination, 0);
    ExpectPlace(Local(chain[0]->sprite), {0, 0, 0});
    // Each picture sticks out 0.1 to the right of the one before and lies 0.02 behind it.
    ExpectPlace(Local(chain[1]->destination), {0.5f - 1.0f + 0.1f, 0, 0.02f});
    // Each offset is taken from the picture before it: that picture's half width 1.0, minus this
    // one's 0.25, plus 0.1 gives 0.85, just as 0.5 - 1.0 + 0.1 gave -0.4.
    ExpectPlace(Local(chain[2]->destination), {1.0f - 0.25f + 0.1f, 0, 0.02f});
    // Only the third picture's roll is checked here.
    EXPECT_NEAR(chain[2]->destination->EntityRoll(0), -5.0f, 1e-4f);
}

TEST_F(MenusTest, OpenRowStandsEdgeToEdgeFromTheLeftEdgeOfTheView) {
    auto menu = AddMenu({0.5f, 1.0f, 0.25f});
    menu->OpenMenu();
    Settle(*menu);
    std::vector<std::shared_ptr<TElement>> chain(menu->pictures.begin(), menu->pictures.end());
    const float left = -1.6f;
    // Each centre is the left edge plus the full widths before it plus its own half width: -1.1,
    // 0.4 and 1.65.
    const std::vector<float> centres = {left + 0.5f, left + 1.0f + 1.0f, left + 3.0f + 0.25f};
    for (std::size_t i = 0; i < chain.size(); ++i) {
        const auto s = chain[i]->sprite;
        // In the overlay camera's frame: the anchor's own position plus the chain's offsets.
        EXPECT_NEAR(show.scene.HUDCamera->EntityX(1) + centres[i], s->EntityX(1), 1e-3f) << i;
        // The open row stands 1.6 in front of the camera, half of the 3.2 scale.
        EXPECT_NEAR(show.scene.HUDCamera->EntityZ(1) + 1.6f, s->EntityZ(1), 1e-3f) << i;
    }
    // Opening gives the menu its own deadline 60000 ms past the current clock.
    EXPECT_EQ(menu->timeout, host.MilliSecs() + 60000);
}

struct ScrollCase {
    const char* what;
    std::vector<float> halfWidths;
    bool openFirst;
    int page;
    // Read in the overlay camera's frame, as TopCameraX sums the anchor's x and the destination's
    // x.
    float topCameraX;  // the top picture's centre afterwards
};

TEST_F(MenusTest, ScrollingBringsAPictureToTheMiddleWithinTheLimits) {
    // With {1.0, 0.05, 0.25, 0.25}, picture 1 centres at -1.6 + 2.0 + 0.05 = 0.45 in the open row,
    // so moving it to 0 takes the top from -0.6 to -1.05. A single picture would centre at 0, but
    // it is held at -1.1, its left edge on the view's edge. The third of three centres at 0.9,
    // which gives -2.0.
    const ScrollCase cases[] = {
        {"one picture, closed", {0.5f}, false, 0, -1.1f},
        {"one picture, clicked again", {0.5f}, true, 0, -1.1f},
        {"unequal widths: neither limit applies", {1.0f, 0.05f, 0.25f, 0.25f}, true, 1, -1.05f},
        {"fourth of five overshoots the right edge", {0.5f, 0.5f, 0.5f, 0.5f, 0.5f}, true, 3, -1.9f},
        {"last of three from a closed stack", {0.5f, 0.5f, 0.5f}, false, 2, -2.0f},
        {"page beyond the last acts as the last", {0.5f, 0.5f, 0.5f}, false, 1000, -2.0f},
        {"page below 0 acts as 0", {0.5f, 0.5f, 0.5f}, true, -3, -1.1f},
        {"first picture back to the left edge", {0.5f, 0.5f, 0.5f, 0.5f, 0.5f}, true, 0, -1.1f},
    };
    for (const ScrollCase& c : cases) {
        // Each case starts from an empty list, so only its own menu is in it.
        show.program.MenuList.Clear();
        auto menu = AddMenu(c.halfWidths);
        if (c.openFirst) menu->OpenMenu();
        menu->ShowPageNumber(c.page);
        // ShowPageNumber opens a closed menu as well.
        EXPECT_EQ(menu->open, 1) << c.what;
        EXPECT_NEAR(TopCameraX(*menu), c.topCameraX, 1e-4f) << c.what;
        // Scrolling also sets the deadline shared by all menus, 70000 ms past now.
        EXPECT_EQ(show.loop.hideMenusTime, host.MilliSecs() + 70000) << c.what;
        // Freed so that its sprites do not stay into the next case.
        menu->Free();
    }
}

TEST_F(MenusTest, OpenMenuClosesItselfWhenItsTimeoutIsReached) {
    auto menu = AddMenu({1.0f});
    menu->OpenMenu();
    // The menu is still open one millisecond short of its minute.
    host.clock.Advance(59999);
    menu->Update();
    EXPECT_EQ(menu->open, 1);
    host.clock.Advance(1);
    // Reaching exactly 60000 ms closes it on the next Update and clears its timeout to 0.
    menu->Update();
    EXPECT_EQ(menu->open, 0);
    EXPECT_EQ(menu->timeout, 0);
}

TEST_F(MenusTest, CloseAllMenusSparesTheMenuGiven) {
    auto a = AddMenu({1.0f});
    auto b = AddMenu({1.0f});
    a->OpenMenu();
    b->OpenMenu();
    // The spared menu stays open while the other closes.
    CloseAllMenus(show, a.get());
    EXPECT_EQ(a->open, 1);
    EXPECT_EQ(b->open, 0);
    // With null, no menu is spared.
    CloseAllMenus(show, nullptr);
    EXPECT_EQ(a->open, 0);
}

TEST_F(MenusTest, HideMenusSendsTheStacksOffTheLeftAtOnce) {
    auto menu = AddMenu({0.5f, 0.5f});
    menu->OpenMenu();
    HideMenus(show, 1);
    EXPECT_EQ(menu->open, 0);
    // Hiding puts the top picture six view widths (19.2) left of the camera straight away, with no
    // easing.
    EXPECT_NEAR(show.scene.HUDCamera->EntityX(1) - 6 * 3.2f, menu->topElement->sprite->EntityX(1), 1e-3f);
    ShowMenus(show);
    // After ShowMenus the stack eases back, and once it settles the top picture sits on its anchor
    // again.
    Settle(*menu);
    ExpectPlace(Local(menu->topElement->sprite), {0, 0, 0});
}

TEST_F(MenusTest, TwentyMenusMakeColumnsOfEightNineAndThree) {
    for (int i = 0; i < 20; ++i) AddMenu({1.0f});
    // The places come from the count alone, one for each menu in list order.
    const std::vector<MenuPlace> places = LayoutMenuGrid(show.program.MenuList.Count());
    std::map<float, int> perColumn;
    std::size_t i = 0;
    for (const auto& menu : show.program.MenuList) {
        // Menus in one column end with the same anchor x, so the map keyed by the exact float
        // counts them.
        const float x = menu->anchor->EntityX(0) + 0.25f + places[i].columnOffset;
        menu->PositionMenu(x, places[i].y, menu->anchor->EntityZ(0));
        ++perColumn[menu->anchor->EntityX(0)];
        ++i;
    }
    std::vector<int> counts;
    for (const auto& [x, n] : perColumn) counts.push_back(n);
    // The map orders the columns by x, and they hold 8, 9 and 3.
    EXPECT_EQ(counts, (std::vector<int>{8, 9, 3}));
    EXPECT_EQ(MenuGridColumns(20), 3);
}

TEST_F(MenusTest, FreeingTwiceTakesTheBytesOffOnceAndDoesNoHarm) {
    auto menu = AddMenu({0.5f, 0.5f, 0.5f});
    // These 3000 bytes make up the whole loaded total, so subtracting them twice would leave
    // -3000.
    menu->cumulativeFileSize = 3000;
    show.road.totalLoadedSize = 3000;
    const int spritesBefore = show.road.TotalSprites;
    menu->Free();
    menu->Free();
    EXPECT_EQ(show.road.totalLoadedSize, 0);
    // One sprite goes for each picture, and only once.
    EXPECT_EQ(show.road.TotalSprites, spritesBefore - 3);
    EXPECT_TRUE(menu->pictures.Empty());
    // A freed menu has no pages, so ShowPageNumber gives 0, and Update on it must not fail.
    EXPECT_EQ(menu->ShowPageNumber(2), 0);
    menu->Update();
}

TEST_F(MenusTest, AFolderWithoutPicturesGivesNoMenuAndLeavesNoAnchor) {
    const int children = show.scene.HUDCamera->CountChildren();
    // The folder cannot be read, so NewMenu returns null, and the camera's child count shows that
    // no anchor was left under it.
    auto menu = TMenu::NewMenu(show, "no such folder/Menus/Empty");
    EXPECT_EQ(menu, nullptr);
    EXPECT_EQ(show.scene.HUDCamera->CountChildren(), children);
    show.program.MenuList.AddLast(menu);
    EXPECT_TRUE(MenuListEmpty(show));  // the list holds only Null
    ShowMenus(show);                   // and every walk passes over it
    HideMenus(show, 1);
    EXPECT_FALSE(AnyMenuOpen(show));
}

TEST_F(MenusTest, ClosedStacksOfAVeryWideDisplayLieBeforeTheOverlayFarPlane) {
    // A view scale of 2 × 32 / 9 (about 7.11) puts the closed stack far deeper than the 3.2 view
    // does.
    show.scene.screenScaleModX = show.scene.screenScaleMod = 2.0f * 32.0f / 9.0f;
    auto menu = AddMenu(std::vector<float>(12, 1.0f));
    Settle(*menu);
    const float deepest = menu->pictures.Last()->sprite->EntityZ(1) - show.scene.HUDCamera->EntityZ(1);
    // Twelve pictures, each lying 0.02 behind the one before, must still end past 20 units and
    // before the overlay camera's far plane.
    EXPECT_GT(deepest, 20.0f);
    EXPECT_LT(deepest, HUDCameraFar(show.scene.screenScaleMod));
}

}  // namespace
}  // namespace korvelle_test
