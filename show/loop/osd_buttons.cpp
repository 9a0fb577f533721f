/*
 * Builds, places, fades and dispatches the on-screen buttons. Init loads the picture on the HUD
 * camera, adds its texture bytes to reservedVram, and Place puts buttons 3, 5 and 6 in the top
 * corners. Each frame, Update moves alpha toward the button's state and then applies the rules for
 * its number, and those rules can hide a sprite that Fade showed. A click found by
 * ButtonTakesClick reaches Activate, which sparks at the button and acts by number. The free
 * functions look buttons up by number in OSDList, so when two buttons share a number only the
 * first is ever reached.
 */
#include "show/loop/osd_buttons.h"

#include <cmath>

#include "show/choreography/sparks.h"
#include "show/loop/menus.h"
#include "show/pictures/picture_sprite.h"
#include "show/base/state.h"

namespace korvelle {

namespace {

// Half the side of a placed button: Place scales the sprite to it, and it keeps the button that
// far in from the top and side edges.
constexpr float kButtonHalfSide = 0.125f;
// Alpha moved per unit of tween: at tween 1 a button climbs from 0 to the 0.99 cap in 20 frames.
constexpr float kFadeStep = 0.05f;
constexpr float kMaxAlpha = 0.99f;

// The first button with the number, skipping null entries; nullptr when none has it.
TOSDItem* FindButton(const ShowState& show, std::int32_t id) {
    for (const auto& button : show.program.OSDList) {
        if (button && button->id == id) return button.get();
    }
    return nullptr;
}

}  // namespace

// Init leaves sprite null when the picture gives none, and that is the only sign of a failed load
// here.
std::shared_ptr<TOSDItem> TOSDItem::NewOSDItem(ShowState& show, const std::string& path, std::int32_t id) {
    auto button = std::make_shared<TOSDItem>(show);
    button->Init(path, id);
    return button->sprite ? button : nullptr;
}

int TOSDItem::Init(const std::string& path, std::int32_t newId) {
    const PictureSprite made = LoadFormattedSprite(show_, path, show_.scene.HUDCamera, 4.0f);
    sprite = made.sprite;
    if (!sprite) return 0;
    id = newId;
    alpha = 0;
    vramsize = made.vramSize;
    state = 0;
    sprite->EntityOrder(-4);
    sprite->EntityPickMode(3, 1);
    sprite->EntityFX(1);
    show_.settings.reservedVram += vramsize;
    Place();
    const float sx = sprite->scale_x;
    const float sy = sprite->scale_y;
    // The pick box is set after Place because it reads the scale Place just gave: at half side
    // 0.125 it spans 0.25 by 0.25, 0.1 deep, centred on the sprite.
    sprite->EntityBox(-sx, -sy, -0.05f, 2 * sx, 2 * sy, 0.05f);
    return 0;
}

// The show's buttons sit in the top corners of the buttons' plane: 3 and 6 left, 5 right.
void TOSDItem::Place() {
    // Numbers other than 3, 5 and 6 return before any scaling, so such a sprite keeps its loaded
    // size and place.
    float side = 0;
    switch (id) {
        case kShowMenusButton: sprite->ShowEntity(); side = -1; break;
        case kCloseMenuButton: sprite->HideEntity(); side = 1; break;
        case kHideMenusButton: sprite->HideEntity(); side = -1; break;
        default: return;
    }
    sprite->ScaleSprite(kButtonHalfSide, kButtonHalfSide);
    // Example: with screenScaleModX 2, buttons 3 and 6 stand at x -0.875 and button 5 at 0.875,
    // all at y 0.875 and depth screenScaleMod / 2.
    sprite->PositionEntity(side * (show_.scene.screenScaleModX - 2 * kButtonHalfSide) / 2, 1 - kButtonHalfSide,
                           show_.scene.screenScaleMod / 2, 0);
}

int TOSDItem::Update() {
    if (!sprite) return 0;
    Fade();
    // Runs after Fade, so its HideEntity overrides the ShowEntity that a fading-in button got this
    // frame.
    ApplyIdRules();
    return 0;
}

void TOSDItem::Fade() {
    // Any state other than 0 or 1 leaves alpha where it is, yet the clamp and EntityAlpha below
    // still run.
    if (state == 0) {
        alpha -= kFadeStep * show_.loop.tween;
    } else if (state == 1) {
        sprite->ShowEntity();
        alpha += kFadeStep * show_.loop.tween;
    }
    if (alpha > kMaxAlpha) {
        alpha = kMaxAlpha;
    } else if (alpha < 0) {
        alpha = 0;
        // A fully faded button is hidden, and Fade shows it again only in state 1.
        sprite->HideEntity();
    }
    sprite->EntityAlpha(alpha);
}

void TOSDItem::ApplyIdRules() {
    const bool noMenu = MenuListEmpty(show_);
    switch (id) {
        case kShowMenusButton:
            if (noMenu) sprite->HideEntity();
            // Leaving the position mode turns button 3 off, so it fades out over the next frames.
            if (show_.choreography.positionMode == kLeavingPositionMode) state = 0;
            break;
        case kCloseMenuButton: {
            if (noMenu) sprite->HideEntity();
            // Pulses between full and half brightness with the frame loop's saw-tooth.
            const float c = 255.0f * (0.5f * std::fabs(show_.loop.ossilator) + 0.5f);
            // An |ossilator| of 0 gives grey 127.5; an |ossilator| of 1 gives full 255.
            sprite->EntityColor(c, c, c);
            break;
        }
        case kHideMenusButton:
            if (noMenu) sprite->HideEntity();
            break;
        default: break;
    }
}

int TOSDItem::Activate() {
    if (sprite) {
        // Fifteen sparks at the button's world position.
        SpawnSparks(show_, sprite->EntityX(1), sprite->EntityY(1), sprite->EntityZ(1), 15);
    }
    switch (id) {
        case kShowMenusButton: ShowMenus(show_); break;
        case kCloseMenuButton:
            UpdateCloseButton(show_);
            CloseAllMenus(show_, nullptr);
            break;
        // Only the clock reading is stored here; this call hides nothing itself.
        case kHideMenusButton: show_.loop.hideMenusTime = show_.host.MilliSecs(); break;
        default: break;
    }
    return 0;
}

int TOSDItem::Free() {
    if (sprite) sprite->FreeEntity();
    return 0;
}

std::int32_t GetOSDButtonState(const ShowState& show, std::int32_t id) {
    const TOSDItem* button = FindButton(show, id);
    // A button that is not found reads as off (0).
    return button ? button->state : 0;
}

float GetOSDButtonAlpha(const ShowState& show, std::int32_t id) {
    const TOSDItem* button = FindButton(show, id);
    return button ? button->alpha : 0.0f;
}

int SetOSDButtonState(ShowState& show, std::int32_t id, std::int32_t state) {
    if (TOSDItem* button = FindButton(show, id)) button->state = state;
    return 0;
}

int UpdateCloseButton(ShowState& show) {
    const std::int32_t open = AnyMenuOpen(show) ? 1 : 0;
    SetOSDButtonState(show, kCloseMenuButton, open);
    // Example: no menu open and button 3 off gives button 6 on; with button 3 on, button 6 goes
    // off.
    const bool hideOn = open == 0 && GetOSDButtonState(show, kShowMenusButton) == 0;
    SetOSDButtonState(show, kHideMenusButton, hideOn ? kButtonOn : kButtonOff);
    return 0;
}

bool ButtonTakesClick(ShowState& show, const std::shared_ptr<prismatek::TEntity>& entity) {
    for (const auto& button : show.program.OSDList) {
        // A button with no sprite never matches, so a null entity is taken by no button.
        if (button && button->sprite && button->sprite == entity) {
            button->Activate();
            return true;
        }
    }
    return false;
}

}  // namespace korvelle
