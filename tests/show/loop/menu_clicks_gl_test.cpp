// A full show with picture menus on the virtual display, played through the frame loop
// with scripted clicks: the Show Menus button brings the menus in, a click on a closed
// stack opens its menu with that picture at the left edge, and a click on a picture of the
// open row brings that picture to the middle of the screen.

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/display.h"
#include "prismatek/commands/prismatek.h"
#include "show/choreography/element.h"
#include "show/loop/menus.h"
#include "show/loop/osd_buttons.h"
#include "show/loop/staging.h"
#include "support/pictures.h"
#include "support/pixels.h"
#include "support/scripted_show.h"
#include "support/show_display_test.h"

namespace korvelle_test {
namespace {

using korvelle::TMenu;

struct Point {
    float x, y, z;
};

// Each menu picture a colour of its own, named by its file.
const std::map<std::string, Rgba> kMenuPictures = {
    {"Menus/Coast/a.bmp", {220, 40, 40, 255}},  {"Menus/Coast/b.bmp", {40, 220, 40, 255}},
    {"Menus/Coast/c.bmp", {40, 40, 220, 255}},  {"Menus/Woods/a.bmp", {220, 220, 40, 255}},
    {"Menus/Woods/b.bmp", {40, 220, 220, 255}}, {"Menus/Woods/c.bmp", {220, 40, 220, 255}},
};

class MenuClickTest : public ShowDisplayTest {
protected:
    void SetUp() override {
        ShowDisplayTest::SetUp();
        for (const auto& [path, colour] : kMenuPictures)
            WriteBmp40x30(folder.Path(path), [colour = colour](int, int) { return colour; });
        host.frameMilliSecs = 60;  // every frame a whole step of easing and fading
    }

    // A point given in the overlay camera's frame, as the camera sees it on the window.
    std::pair<int, int> OnScreen(Point inCamera) {
        prismatek::TFormPoint(inCamera.x, inCamera.y, inCamera.z, state.scene.HUDCamera, nullptr);
        prismatek::CameraProject(state.scene.HUDCamera, prismatek::TFormedX(), prismatek::TFormedY(),
                                 prismatek::TFormedZ());
        return {static_cast<int>(prismatek::ProjectedX()), static_cast<int>(prismatek::ProjectedY())};
    }
    Point InCamera(const prismatek::TEntityPtr& entity) {
        prismatek::TFormPoint(0, 0, 0, entity, state.scene.HUDCamera);
        return {prismatek::TFormedX(), prismatek::TFormedY(), prismatek::TFormedZ()};
    }
    void ClickAt(std::pair<int, int> at) {
        host.input.PointerMoved(at.first, at.second);
        host.input.Click(platform::button::Left);
    }
    // Every picture at its destination, but for the rounding left by easing at the overlay
    // camera's distance from the origin.
    static bool Settled(const TMenu& menu) {
        return std::all_of(menu.pictures.begin(), menu.pictures.end(),
                           [](const auto& e) { return e->sprite->EntityDistance(e->destination) < 0.005f; });
    }
    // The states of buttons 3 (Show Menus), 5 (Close Menu) and 6 (Hide Menus).
    std::vector<std::int32_t> ButtonStates() {
        return {korvelle::GetOSDButtonState(state, korvelle::kShowMenusButton),
                korvelle::GetOSDButtonState(state, korvelle::kCloseMenuButton),
                korvelle::GetOSDButtonState(state, korvelle::kHideMenusButton)};
    }
    static std::shared_ptr<korvelle::TElement> Picture(const TMenu& menu, std::size_t at) {
        auto it = menu.pictures.begin();
        std::advance(it, static_cast<std::ptrdiff_t>(at));
        return *it;
    }
    static Rgb Colour(const TMenu& menu, const korvelle::TElement& picture) {
        const Rgba c = kMenuPictures.at("Menus/" + menu.name + "/" + picture.sprite->EntityName());
        return {c[0], c[1], c[2]};
    }
};

TEST_F(MenuClickTest, ShowMenusThenAStackThenAPictureOfTheOpenRowBringsThePictureToTheMiddle) {
    if (!StartShow()) GTEST_SKIP() << "no display can be opened here";
    korvelle::InitSets(state);
    ASSERT_EQ(state.program.MenuList.Count(), 2u);
    ASSERT_EQ(state.program.OSDList.Count(), 3u);
    // The first stack lies where the Show Menus button is; the second is clear of the buttons.
    const std::shared_ptr<TMenu> menu = state.program.MenuList.Last();
    const std::shared_ptr<TMenu> other = state.program.MenuList.First();
    const float sX = state.scene.screenScaleModX, sM = state.scene.screenScaleMod;
    std::shared_ptr<korvelle::TOSDItem> showMenus;
    for (const auto& button : state.program.OSDList)
        if (button->id == korvelle::kShowMenusButton) showMenus = button;
    ASSERT_TRUE(showMenus);

    enum Stage { kShowMenus, kStack, kPicture, kOnShow, kDone };
    Stage stage = kShowMenus;
    std::optional<std::int32_t> handledAt;  // the clock of the frame that took the picture's click
    std::int32_t hideMenusIn = 0, timeoutIn = 0;
    Point first{}, second{};
    std::pair<int, int> secondOnScreen{};
    Rgb middle{};
    std::vector<std::int32_t> afterShowMenus, afterStack;
    ScriptedShow driver(state, host);
    driver.Play({}, 1500, [&](int) {
        switch (stage) {
            case kShowMenus:
                if (korvelle::GetOSDButtonAlpha(state, korvelle::kShowMenusButton) < 0.99f) return;
                ClickAt(OnScreen(InCamera(showMenus->sprite)));
                stage = kStack;
                return;
            case kStack:
                if (afterShowMenus.empty()) afterShowMenus = ButtonStates();
                if (!Settled(*menu)) return;
                ClickAt(OnScreen(InCamera(menu->topElement->sprite)));
                stage = kPicture;
                return;
            case kPicture: {
                if (afterStack.empty()) afterStack = ButtonStates();
                if (!Settled(*menu)) return;
                first = InCamera(Picture(*menu, 0)->sprite);
                // The second picture reaches past the right edge: click its part on the screen.
                const Point centre = InCamera(Picture(*menu, 1)->sprite);
                const float leftEdge = centre.x - Picture(*menu, 1)->sprite->scale_x;
                ClickAt(OnScreen({(leftEdge + sX / 2) / 2, centre.y, centre.z}));
                stage = kOnShow;
                return;
            }
            case kOnShow:
                if (!handledAt) {
                    handledAt = host.MilliSecs();
                    hideMenusIn = platform::TimeDiff(state.loop.hideMenusTime, *handledAt);
                    timeoutIn = platform::TimeDiff(menu->timeout, *handledAt);
                }
                if (!Settled(*menu)) return;
                second = InCamera(Picture(*menu, 1)->sprite);
                secondOnScreen = OnScreen(second);
                middle = PixelAt(platform::DisplayWidth() / 2, platform::DisplayHeight() / 2);
                host.input.TapKey(platform::key::Escape);
                stage = kDone;
                return;
            case kDone: return;
        }
    });
    ASSERT_EQ(stage, kDone);

    // Show Menus: its button goes off and Hide Menus comes on; no menu is open yet.
    EXPECT_EQ(afterShowMenus, (std::vector<std::int32_t>{0, 0, 1}));
    // The stack's click opened its menu alone, its top picture's left edge on the view's.
    EXPECT_EQ(afterStack, (std::vector<std::int32_t>{0, 1, 0}));
    EXPECT_NEAR(first.x, -sX / 2 + 1, 1e-2f);  // landscape pictures: half width 1
    EXPECT_NEAR(first.y, 0, 1e-2f);
    EXPECT_NEAR(first.z, sM / 2, 1e-2f);
    // The picture clicked in the open row stands in the middle of the screen, on show.
    EXPECT_EQ(menu->open, 1);
    EXPECT_EQ(other->open, 0);
    EXPECT_NEAR(second.x, 0, 1e-2f);
    EXPECT_NEAR(second.y, 0, 1e-2f);
    EXPECT_NEAR(second.z, sM / 2, 1e-2f);
    EXPECT_NEAR(secondOnScreen.first, platform::DisplayWidth() / 2, 2);
    EXPECT_NEAR(secondOnScreen.second, platform::DisplayHeight() / 2, 2);
    EXPECT_TRUE(Near(middle, Colour(*menu, *Picture(*menu, 1)), 8));
    // The click renewed the menu's time and the menus' common deadline.
    EXPECT_EQ(timeoutIn, 60000);
    EXPECT_EQ(hideMenusIn, 70000);
}

}  // namespace
}  // namespace korvelle_test
