/*
 * Drives one background picture. Init builds a hidden sprite on the scene camera, scaled to the
 * view's height, and counts it in TotalSprites. MakeActive starts a fade-in and appends the
 * element to BGActive. Once a frame, Update raises alpha until it reaches full, then holds until
 * dieTime and calls AdvanceBG; when fadeDirection is -1 it lowers alpha until MakeInActive takes
 * the element out of BGActive. Free undoes Init and unlinks the element from both lists.
 */
#include "show/choreography/background.h"

#include "korvelle/sharedfunctions.h"
#include "prismatek/surfaces/brush.h"
#include "show/choreography/background_switch.h"
#include "show/choreography/element.h"
#include "show/base/log.h"
#include "show/pictures/picture_sprite.h"
#include "show/base/state.h"

namespace korvelle {

namespace {

constexpr float kHalfHeight = 500.0f;    // the sprite reaches this far above and below its centre
constexpr float kDepthPerScale = 250.0f;  // times screenScaleMod: where the view is 1000 high
constexpr float kFullAlpha = 0.99f;
constexpr float kFadeStep = 0.01f;        // per unit of tween
constexpr std::int32_t kHoldMilliSecs = 5000;

// Signed difference, so a clock that wraps never ends or stretches a hold.
bool ClockBefore(std::int32_t now, std::int32_t deadline) {
    // Example: with now at INT32_MAX - 100 and a deadline 5000 later that wrapped negative, the
    // unsigned difference is still 5000, so the hold goes on.
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(deadline) - static_cast<std::uint32_t>(now)) > 0;
}

}  // namespace

int TBGElement::Init(const ScaledPicture& picture, const std::shared_ptr<OwnerList>& owner) {
    const PictureSprite made = SpriteFromPixmap(show_, picture, show_.scene.Camera);
    sprite = made.sprite;
    if (!sprite) {
        logString(show_, "failed to create bgelement");
        return 0;
    }
    vramsize = made.vramSize;
    // Scale factor that makes scale_y 500; x is multiplied by the same factor, so a sprite at 1.5
    // by 1 becomes 750 by 500.
    const float toHeight = kHalfHeight / sprite->scale_y;
    sprite->ScaleSprite(sprite->scale_x * toHeight, sprite->scale_y * toHeight);
    sprite->PositionEntity(0, 0, kDepthPerScale * show_.scene.screenScaleMod, 0);
    sprite->EntityFX(prismatek::TBrush::kFxFullBright);
    sprite->EntityAlpha(kFullAlpha);
    sprite->EntityBlend(prismatek::TBrush::kBlendAlpha);
    sprite->HideEntity();
    parentList = owner;
    if (owner) owner->AddLast(shared_from_this());
    show_.road.TotalSprites += 1;
    return 1;
}

int TBGElement::Update() {
    if (fadeDirection == 0) {
        if (ClockBefore(show_.host.MilliSecs(), dieTime)) return 1;
        AdvanceBG(show_);
        return 0;
    }
    // At tween 1 each frame moves alpha by 0.01, so a fade in from 0, or out from 0.99, takes
    // about 100 frames.
    alpha += (kFadeStep * show_.loop.tween) * static_cast<float>(fadeDirection);
    if (alpha >= 1.0f) {
        alpha = kFullAlpha;
        fadeDirection = 0;
        dieTime = ClockAfter(show_.host.MilliSecs(), kHoldMilliSecs);
        if (sprite) sprite->EntityAlpha(kFullAlpha);
        return 1;
    }
    if (alpha < 0.0f) {
        MakeInActive();
        return 0;
    }
    if (sprite) sprite->EntityAlpha(alpha);
    return 1;
}

int TBGElement::MakeActive() {
    alpha = 0;
    fadeDirection = 1;
    if (sprite) {
        sprite->EntityAlpha(0);
        sprite->ShowEntity();
    }
    // Removing and then re-adding moves the element to the end of its owner list.
    const auto self = shared_from_this();
    if (const auto owner = parentList.lock()) {
        RemoveFromList(*owner, self);
        owner->AddLast(self);
    }
    show_.program.BGActive.AddLast(self);
    return 0;
}

int TBGElement::MakeInActive() {
    if (sprite) sprite->HideEntity();
    RemoveFromList(show_.program.BGActive, shared_from_this());
    return 0;
}

int TBGElement::Free() {
    if (!sprite) return 0;
    show_.road.TotalSprites -= 1;
    FreeSpriteTexture(sprite);
    sprite->FreeEntity();
    sprite.reset();
    const auto self = shared_from_this();
    if (const auto owner = parentList.lock()) RemoveFromList(*owner, self);
    parentList.reset();
    RemoveFromList(show_.program.BGActive, self);
    return 0;
}

}  // namespace korvelle
