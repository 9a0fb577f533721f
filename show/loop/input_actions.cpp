/*
 * Turns a frame's pointer, button and key input into show actions. HandleClick asks the overlay
 * camera first and the scene camera only if the overlay picked nothing; clicks on pictures go
 * through ReleaseTouched and MakeActive, so at most one picture is touched. ReleaseTouched also
 * finishes a set unload that was held back by show.loop.pendingUnload, which NextSet clears first.
 * Pointer movement opens two deadlines at once: mouseHideTime for hiding the pointer and
 * deactivatePictureTime, which the frame loop reads to release a touched picture.
 */
#include "show/loop/input_actions.h"

#include <array>
#include <optional>
#include <span>

#include "platform/clock.h"
#include "prismatek/commands/prismatek.h"
#include "show/choreography/background_switch.h"
#include "show/choreography/camera_paths.h"
#include "show/choreography/element.h"
#include "show/choreography/flyby.h"
#include "show/choreography/sparks.h"
#include "show/loop/game_loop.h"
#include "show/loop/menus.h"
#include "show/loop/osd_buttons.h"
#include "show/choreography/image_set.h"
#include "show/loop/staging.h"
#include "show/base/state.h"

namespace korvelle {
namespace {

namespace key = platform::key;

// A key code paired with the value its press selects.
struct KeyBinding {
    int key;
    int value;
};

// Digits 1 to 9 pick formations 1 to 9, 0 picks 10, and Q to U pick 11 to 17; list order sets
// which of several keys hit in one frame wins.
constexpr std::array<KeyBinding, 17> kShapeKeys{{{key::Digit0 + 1, 1},
                                                 {key::Digit0 + 2, 2},
                                                 {key::Digit0 + 3, 3},
                                                 {key::Digit0 + 4, 4},
                                                 {key::Digit0 + 5, 5},
                                                 {key::Digit0 + 6, 6},
                                                 {key::Digit0 + 7, 7},
                                                 {key::Digit0 + 8, 8},
                                                 {key::Digit0 + 9, 9},
                                                 {key::Digit0, 10},
                                                 {'Q', 11},
                                                 {'W', 12},
                                                 {'E', 13},
                                                 {'R', 14},
                                                 {'T', 15},
                                                 {'Y', 16},
                                                 {'U', 17}}};

// F5 turns anti-aliasing off; it is asked after F8, and F7 has no binding.
constexpr std::array<KeyBinding, 7> kAntiAliasKeys{{{key::F1, 1},
                                                    {key::F1 + 1, 2},
                                                    {key::F1 + 2, 3},
                                                    {key::F1 + 3, 4},
                                                    {key::F1 + 5, 6},
                                                    {key::F1 + 7, 8},
                                                    {key::F1 + 4, 0}}};

// The value of the first key of the group that was hit. The keys after it are not asked,
// so their presses wait for a later frame.
std::optional<int> FirstHit(platform::TInput& input, std::span<const KeyBinding> group) {
    for (const auto& binding : group) {
        if (input.KeyHit(binding.key) > 0) return binding.value;
    }
    return std::nullopt;
}

void SparksAt(ShowState& show, const TElement& element) {
    const auto& sprite = element.sprite;
    if (!sprite) return;
    // Sparks burst from the picture's own sprite, 25 of them; a picture without a sprite gives
    // none.
    SpawnSparks(show, sprite->EntityX(1), sprite->EntityY(1), sprite->EntityZ(1), 25);
}

// A click on the raised child counts as a click on the touched picture, so either one sends it
// back.
bool IsTouchedOrItsChild(const ShowState& show, const std::shared_ptr<prismatek::TEntity>& picked) {
    const auto& touched = show.choreography.ActiveElement;
    if (!touched) return false;
    if (picked == touched->sprite) return true;
    return touched->childElement && picked == touched->childElement->sprite;
}

// The picture of the set on show whose sprite, or whose raised child's sprite, was picked.
std::shared_ptr<TElement> PictureOf(const ShowState& show, const std::shared_ptr<prismatek::TEntity>& picked) {
    // With no set on show, nothing picked maps to a picture.
    if (!show.sets.ActiveImageSet) return nullptr;
    for (const auto& element : show.sets.ActiveImageSet->sprites) {
        if (element->sprite == picked) return element;
        if (element->childElement && element->childElement->sprite == picked) return element;
    }
    return nullptr;
}

// A click a menu takes sends the touched picture back and the fly-by away; the buttons are offered
// the click either way.
void ClickOverlay(ShowState& show, const std::shared_ptr<prismatek::TEntity>& picked) {
    if (MenuTakesClick(show, picked)) {
        if (show.choreography.ActiveElement) ReleaseTouched(show);
        SendFlyByAway(show);
    }
    ButtonTakesClick(show, picked);
}

// An empty pick is a click on nothing, which only releases the touched picture.
void ClickScene(ShowState& show, const std::shared_ptr<prismatek::TEntity>& picked) {
    if (!picked) {
        if (show.choreography.ActiveElement) ReleaseTouched(show);
        return;
    }
    const auto element = PictureOf(show, picked);
    if (!element) return;
    // Clicking the touched picture toggles it back; clicking another swaps which one is touched
    // and closes the menus.
    if (IsTouchedOrItsChild(show, picked)) {
        ReleaseTouched(show);
    } else {
        if (show.choreography.ActiveElement) ReleaseTouched(show);
        element->MakeActive(nullptr);
        CloseAllMenus(show, nullptr);
    }
    SparksAt(show, *element);
}

// Shift+N loads the next set at once. A touched picture goes back first: left touched, it
// would belong to the set that left, stay hidden with it and hold the new set's shapes.
void NextSet(ShowState& show) {
    // Cleared before the release, so ReleaseTouched does not unload the set that AdvanceSet is
    // about to replace.
    show.loop.pendingUnload = 0;
    if (show.choreography.ActiveElement) ReleaseTouched(show);
    AdvanceSet(show, kNextSet);
    if (show.program.BGActive.Count() < 2) AdvanceBG(show);
}

void HandleN(ShowState& show) {
    auto& input = show.host.Input();
    // N alone unloads the set; with either Shift held it moves to the next set.
    if (input.KeyHit(key::N) == 0) return;
    if (input.KeyDown(key::LeftShift) || input.KeyDown(key::RightShift)) {
        NextSet(show);
    } else {
        UnloadSet(show);
    }
}

}  // namespace

void MovePointer(ShowState& show, LoopMemory& memory) {
    auto& input = show.host.Input();
    const bool moved = input.MouseX() != memory.lastMouseX || input.MouseY() != memory.lastMouseY;
    if (moved) {
        // On a touch screen movement neither shows the pointer nor reopens its period.
        if (show.settings.touchScreen == 0) {
            input.ShowPointer();
            show.loop.mouseHideTime = ClockAfter(show.host.MilliSecs(), 15000);
        }
        memory.lastMouseX = input.MouseX();
        memory.lastMouseY = input.MouseY();
        // Every movement pushes the touched picture's timeout 30 s ahead; the frame loop releases
        // the picture once it passes.
        show.loop.deactivatePictureTime = ClockAfter(show.host.MilliSecs(), 30000);
    } else if (platform::TimeDiff(show.host.MilliSecs(), show.loop.mouseHideTime) > 0) {
        input.HidePointer();
    }
}

void SendFlyByAway(ShowState& show) {
    const auto& flyBy = show.choreography.ActiveFlyBy;
    // Only a fly-by that is entering, or waiting with changeTime above 0, is sent away; one
    // already leaving is left alone.
    if (!flyBy || (flyBy->specialState != kFlyByEntering && flyBy->changeTime <= 0)) return;
    flyBy->specialState = kFlyByLeaving;
    flyBy->changeTime = 0;
    flyBy->NewDestination(kResetStep);
}

void HoldButton(ShowState& show) {
    auto& input = show.host.Input();
    // Runs every frame the button is down, so sparks trail the pointer for as long as it is held.
    if (!input.MouseDown(platform::button::Left)) return;
    SendFlyByAway(show);
    SpawnSparkAtXY(show, static_cast<float>(input.MouseX()), static_cast<float>(input.MouseY()));
    // Holding the button also keeps postponing the next timed fly-by.
    ResetFlyByTime(show);
    // Holding the button while a timed set leaves shows at least a minute left.
    const auto& set = show.sets.ActiveImageSet;
    // For example, 20000 ms left becomes 60000, while 90000 stays; an untimed set, with
    // viewDuration 0, is not touched.
    if (show.loop.phase == kSetLeaving && set && set->viewDuration != 0 && set->timeLeft < 60000) set->timeLeft = 60000;
}

void HandleClick(ShowState& show) {
    auto& input = show.host.Input();
    if (input.MouseHit(platform::button::Left) == 0) return;
    const float x = static_cast<float>(input.MouseX());
    const float y = static_cast<float>(input.MouseY());
    // A menu or button over a picture takes the click before the scene sees it.
    if (const auto overlay = prismatek::CameraPick(show.scene.HUDCamera, x, y)) {
        ClickOverlay(show, overlay);
    } else {
        ClickScene(show, prismatek::CameraPick(show.scene.Camera, x, y));
    }
}

void HandleKeys(ShowState& show) {
    auto& input = show.host.Input();
    // Only the first formation key hit is acted on this frame.
    if (const auto mode = FirstHit(input, kShapeKeys)) SetPositionMode(show, *mode);
    HandleN(show);
    if (const auto samples = FirstHit(input, kAntiAliasKeys)) prismatek::AntiAlias(*samples);
    // If H and J are both hit, H wins and J is not asked, so its press waits.
    if (input.KeyHit('H') > 0) {
        HideMenus(show, kGlideToPlace);
    } else if (input.KeyHit('J') > 0) {
        ShowMenus(show);
    }
}

void ReleaseTouched(ShowState& show) {
    if (show.choreography.ActiveElement) {
        // The local copy keeps the element alive through MakeInActive even if that call clears
        // ActiveElement.
        const auto touched = show.choreography.ActiveElement;
        touched->MakeInActive(nullptr);
    }
    // The held-back unload runs only once nothing is touched; otherwise it waits for a later
    // release.
    if (show.loop.pendingUnload != 0 && !show.choreography.ActiveElement) {
        show.loop.pendingUnload = 0;
        UnloadSet(show);
    }
}

}  // namespace korvelle
