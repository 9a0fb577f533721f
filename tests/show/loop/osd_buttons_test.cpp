/*
 * Checks the on-screen buttons: how Update fades a button's alpha by the loop's tween, and how
 * lookups by number walk the OSD list. It also checks how menu actions switch the Show Menus,
 * Close Menu and Hide Menus buttons and the menus' common deadline. Buttons come from the menus
 * fixture as bare sprites under the overlay camera. The tween is set by hand instead of by a
 * running loop.
 */
#include "show/loop/osd_buttons.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "menus_fixture.h"

namespace korvelle_test {
namespace {

using OSDButtonsTest = MenusTest;

struct FadeCase {
    std::int32_t state;
    float alpha;
    // This frame's share of a full fade step, stored in show.loop.tween.
    float tween;
    float expectedAlpha;
    bool hidden;
};

TEST_F(OSDButtonsTest, FadesTowardItsStateClampsAndHidesBelowZero) {
    // Each Update moves alpha by 0.05 × tween toward 1 for state 1 and toward 0 for state 0. So
    // 0.97 + 0.05 is held at 0.99, 0 + 0.025 gives 0.025, and 0.03 - 0.05 falls below 0, which
    // sets alpha to 0 and hides the sprite.
    const FadeCase cases[] = {
        {1, 0.97f, 1.0f, 0.99f, false},  // clamped at 0.99, not 1.0
        {1, 0.0f, 0.5f, 0.025f, false},
        {0, 0.03f, 1.0f, 0.0f, true},    // dropped below 0: hidden
        {0, 0.0f, 0.0f, 0.0f, false},    // exactly 0 does not hide
        {0, 0.5f, 0.0f, 0.5f, false},    // a frame of no time changes nothing
        {2, 0.4f, 1.0f, 0.4f, false},    // any other state freezes
    };
    // Number 7 is none of the three menu buttons, so only the fade rule acts on it.
    auto button = AddButton(7);
    for (const FadeCase& c : cases) {
        // Each case starts with the sprite shown, so Hidden reflects only this Update.
        button->sprite->ShowEntity();
        button->state = c.state;
        button->alpha = c.alpha;
        show.loop.tween = c.tween;
        button->Update();
        EXPECT_NEAR(button->alpha, c.expectedAlpha, 1e-6f) << c.state << " " << c.alpha;
        EXPECT_EQ(button->sprite->Hidden() != 0, c.hidden) << c.state << " " << c.alpha;
    }
}

TEST_F(OSDButtonsTest, FullFadeTakesTwentyCappedFramesOfTheLoopClock) {
    // With no menu the buttons hide, so one menu keeps this sprite shown while it fades.
    AddMenu({1.0f});
    auto button = AddButton(kCloseMenuButton);
    button->state = 1;
    int frames = 0;
    for (std::int32_t last = host.MilliSecs(); button->alpha < 0.99f && frames < 100; ++frames) {
        host.clock.Advance(75);  // frames longer than 60 ms count as 60
        const std::int32_t now = host.MilliSecs();
        // The tween is the frame's time over 60 ms, capped at 1, so a 75 ms frame gives a full
        // 0.05 step.
        show.loop.tween = std::min(1.0f, static_cast<float>(now - last) / 60.0f);
        last = now;
        button->Update();
    }
    // Nineteen steps bring alpha to 0.95, and the twentieth reaches 1.0, which is held at 0.99.
    // The limit of 100 ends the loop if alpha never gets there.
    EXPECT_EQ(frames, 20);
    EXPECT_EQ(button->sprite->Hidden(), 0);
    button->state = 0;
    // The tween stays at 1 from the last frame, so 19 steps down take 0.99 to 0.04.
    for (int i = 0; i < 19; ++i) button->Update();
    EXPECT_NEAR(button->alpha, 0.04f, 1e-5f);
    EXPECT_EQ(button->sprite->Hidden(), 0);  // shown while it fades
    button->Update();
    EXPECT_EQ(button->alpha, 0.0f);
    EXPECT_NE(button->sprite->Hidden(), 0);
}

TEST_F(OSDButtonsTest, LookupsFindTheFirstButtonOfANumberAndPassOverEmptyEntries) {
    // A null entry at the front shows that lookups skip empty slots.
    show.program.OSDList.AddLast(nullptr);
    auto first = AddButton(5);
    auto second = AddButton(5);
    first->alpha = 0.5f;
    second->alpha = 0.7f;
    // Only the first button numbered 5 is set, and both reads come from it.
    SetOSDButtonState(show, 5, 1);
    EXPECT_EQ(first->state, 1);
    EXPECT_EQ(second->state, 0);
    EXPECT_EQ(GetOSDButtonState(show, 5), 1);
    EXPECT_EQ(GetOSDButtonAlpha(show, 5), 0.5f);
    // A button that does not exist reads 0 and is set in vain.
    SetOSDButtonState(show, 4, 1);
    EXPECT_EQ(GetOSDButtonState(show, 4), 0);
    EXPECT_EQ(GetOSDButtonAlpha(show, 4), 0.0f);
}

TEST_F(OSDButtonsTest, WithoutAMenuButtonsHideButStillFade) {
    show.program.MenuList.AddLast(nullptr);  // a folder that gave no menu counts as none
    AddShowButtons();
    ShowMenus(show);
    for (const auto& button : show.program.OSDList) button->Update();
    // Hide Menus still rose one step to 0.05, yet every sprite is hidden while no menu exists.
    EXPECT_NEAR(GetOSDButtonAlpha(show, kHideMenusButton), 0.05f, 1e-6f);
    for (const auto& button : show.program.OSDList) EXPECT_NE(button->sprite->Hidden(), 0) << button->id;
}

TEST_F(OSDButtonsTest, ShowMenusButtonSwitchesOffWhileASetLeaves) {
    AddMenu({1.0f});
    auto button = AddButton(kShowMenusButton);
    button->state = 1;
    show.choreography.positionMode = 100;
    button->Update();
    // The alpha still rose from 0 to 0.05, so the state drops to 0 only after this frame's fade.
    EXPECT_NEAR(button->alpha, 0.05f, 1e-6f);
    EXPECT_EQ(button->state, 0);
}

TEST_F(OSDButtonsTest, ButtonStatesFollowTheMenus) {
    auto menu = AddMenu({1.0f, 1.0f});
    AddShowButtons();
    HideMenus(show, 1);
    EXPECT_EQ(GetOSDButtonState(show, kShowMenusButton), 1);
    EXPECT_EQ(GetOSDButtonState(show, kHideMenusButton), 0);
    // Hiding clears the common deadline to 0.
    EXPECT_EQ(show.loop.hideMenusTime, 0);

    host.clock.Advance(1000);
    FindButton(kShowMenusButton).Activate();
    // Pressing Show Menus sets the deadline 120000 ms ahead, longer than the 70000 a scroll gives.
    EXPECT_EQ(show.loop.hideMenusTime, host.MilliSecs() + 120000);
    EXPECT_EQ(GetOSDButtonState(show, kShowMenusButton), 0);
    EXPECT_EQ(GetOSDButtonState(show, kHideMenusButton), 1);
    EXPECT_EQ(GetOSDButtonState(show, kCloseMenuButton), 0);

    // Opening a page turns Close Menu on and Hide Menus off, and closing swaps them back.
    menu->ShowPageNumber(0);
    EXPECT_EQ(GetOSDButtonState(show, kCloseMenuButton), 1);
    EXPECT_EQ(GetOSDButtonState(show, kHideMenusButton), 0);

    FindButton(kCloseMenuButton).Activate();
    EXPECT_EQ(menu->open, 0);
    EXPECT_EQ(GetOSDButtonState(show, kCloseMenuButton), 0);
    EXPECT_EQ(GetOSDButtonState(show, kHideMenusButton), 1);

    host.clock.Advance(5);
    FindButton(kHideMenusButton).Activate();
    // Hide Menus sets the deadline to the current clock instead of clearing it to 0.
    EXPECT_EQ(show.loop.hideMenusTime, host.MilliSecs());
    EXPECT_EQ(show.program.Sparks.Count(), 3u * 16u + 16u);  // each press and the opening burst
}

TEST_F(OSDButtonsTest, NewOSDItemOfAMissingPictureGivesNull) {
    // A missing picture file makes NewOSDItem return null without reserving any video memory.
    EXPECT_EQ(TOSDItem::NewOSDItem(show, "no such folder/Close Menu.png", kShowMenusButton), nullptr);
    EXPECT_EQ(show.settings.reservedVram, 0);
}

}  // namespace
}  // namespace korvelle_test
