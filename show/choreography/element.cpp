#include "show/choreography/element.h"

#include <cmath>

#include "prismatek/surfaces/brush.h"
#include "prismatek/surfaces/texture.h"
#include "show/choreography/flyby.h"
#include "show/choreography/keep_turn.h"
#include "show/choreography/show_list.h"
#include "show/choreography/image_set.h"
#include "show/base/log.h"
#include "show/pictures/picture_sprite.h"
#include "show/base/state.h"

namespace korvelle {

namespace {

constexpr float kArrivalDistance = 0.1f;  // within this an element counts as arrived
constexpr float kRestDistance = 0.001f;   // within this it neither moves nor turns
constexpr int kTouchMilliSecs = 30000;    // a touched picture goes back after this long idle

}  // namespace

float NormalizeTwirl(float angle) {
    if (!std::isfinite(angle)) return angle;
    // The remainder is exact, so ordinary angles come out as stepping by whole turns would
    // give them; far out, where a float no longer changes by 360, stepping would never end.
    angle = std::fmod(angle, 360.0f);
    if (angle < -180.0f) angle += 360.0f;
    if (angle >= 180.0f) angle -= 360.0f;
    return angle;
}

int TElement::init(const ScaledPicture& picture, const std::string& name) {
    const PictureSprite made = SpriteFromPixmap(show_, picture, nullptr);
    sprite = made.sprite;
    if (!sprite) {
        logString(show_, "failed to create element");
        return 0;
    }
    vramsize = made.vramSize;
    sprite->SpriteViewMode(2);
    sprite->NameEntity(name);
    destination = prismatek::TPivot::CreatePivot(nullptr);
    sprite->HideEntity();
    sprite->EntityPickMode(3, 1);
    sprite->EntityBox(-sprite->scale_x, -sprite->scale_y, -0.05f, 2 * sprite->scale_x, 2 * sprite->scale_y, 0.1f);
    sprite->EntityFX(prismatek::TBrush::kFxFullBright | prismatek::TBrush::kFxNoCulling);
    show_.road.TotalSprites += 1;
    return 1;
}

int TElement::Update(int snap) {
    if (!sprite || !destination) return 0;
    if (snap != 0) {
        sprite->PositionEntity(destination->EntityX(0), destination->EntityY(0), destination->EntityZ(0), 0);
        sprite->RotateEntity(destination->EntityPitch(0), destination->EntityYaw(0), destination->EntityRoll(0), 0);
    }
    const float distance = sprite->EntityDistance(destination);
    if (distance > kRestDistance) MoveTowardDestination(distance);
    if (AllowNewDestination != 0) ArriveOrWait(distance);
    if (childElement && childElement->parentElement.lock().get() == this) childElement->Update(snap);
    return 0;
}

// One eased step: 5% of the gap, accelerating by at most 5% plus 0.02 a frame, never past
// maxSpeed; the turn is interpolated from the step's start by the share of it covered.
void TElement::MoveTowardDestination(float distance) {
    float speed = 0.05f * distance;
    const float accelerated = lastMoveSpeed + 0.05f * lastMoveSpeed + 0.02f;
    if (speed > accelerated) speed = accelerated;
    if (speed > maxSpeed) speed = maxSpeed;
    lastMoveSpeed = speed;

    sprite->EntityParent(nullptr, 1);
    sprite->PointEntity(destination, 0);
    sprite->MoveEntity(0, 0, speed * show_.loop.tween);
    sprite->EntityParent(destination->GetParent(), 1);

    // A step that began on the destination has nothing left to cover: take its turn.
    const float covered = stepDistance > 0 ? 1.0f - distance / stepDistance : 1.0f;
    sprite->RotateEntity(pitchStart + covered * (destination->EntityPitch(0) - pitchStart),
                         yawStart + covered * (destination->EntityYaw(0) - yawStart),
                         rollStart + covered * (destination->EntityRoll(0) - rollStart), 0);
}

void TElement::ArriveOrWait(float distance) {
    if (changeTime != 0) {
        // The timer counts real milliseconds: at most 60 a frame.
        changeTime = static_cast<std::int32_t>(static_cast<float>(changeTime) - show_.loop.tween * 60.0f);
        if (changeTime <= 0) {
            changeTime = 0;
            NewDestination(kResetStep);
        }
    } else if (distance < kArrivalDistance) {
        atDestination = 1;
        ApplyArrivalRules();
    }
}

void TElement::ApplyArrivalRules() {
    if (isChild == 1 && isActive == 0) {
        sprite->HideEntity();  // a released child vanishes once back on its parent
    } else if (specialState >= kFlyByEntering && specialState <= kFlyByStageLimit) {
        specialState += 1;  // the fly-by's wait at each stage
        changeTime = 3000;
    } else if (show_.loop.phase == kSetOnShow) {
        const int n = ShowCount(show_);
        switch (show_.choreography.positionMode) {
        case 4:
            changeTime = destination->EntityPitch(0) == 0.0f ? show_.host.Rand(5000, (4 * n + 5) * 1000)
                                                              : show_.host.Rand(5000, (n + 5) * 1000);
            break;
        case 11:
        case 13:
        case 14:
        case 15:
        case 16:
            changeTime = show_.host.Rand(5000, (2 * n + 5) * 1000);
            break;
        default:
            break;  // stays until the formation changes
        }
    } else if (show_.loop.phase == kSetLeaving) {
        sprite->HideEntity();
    }
}

int TElement::UpdateStepValues(int reset, float newMaxSpeed) {
    maxSpeed = newMaxSpeed == 0 ? 1.0f : newMaxSpeed;
    if (!sprite || !destination) return 0;
    // The picture starts the step from the pose it has on screen, whatever the new
    // parent's turn.
    AttachKeepingTurn(*sprite, destination->GetParent());
    if (reset != 0) {
        sprite->RotateEntity(NormalizeTwirl(sprite->EntityPitch(0)), NormalizeTwirl(sprite->EntityYaw(0)),
                             NormalizeTwirl(sprite->EntityRoll(0)), 0);
        destination->RotateEntity(NormalizeTwirl(destination->EntityPitch(0)),
                                  NormalizeTwirl(destination->EntityYaw(0)),
                                  NormalizeTwirl(destination->EntityRoll(0)), 0);
    }
    stepDistance = sprite->EntityDistance(destination);
    pitchStart = sprite->EntityPitch(0);
    yawStart = sprite->EntityYaw(0);
    rollStart = sprite->EntityRoll(0);
    return 0;
}

int TElement::ChildCount() {
    int count = 0;
    for (auto child = childElement; child; child = child->childElement) ++count;
    return count;
}

int TElement::MakeActive(const std::shared_ptr<TElement>& parent) {
    if (!sprite || !destination) return 0;
    if (childElement) childElement->MakeActive(shared_from_this());
    isActive = 1;
    AllowNewDestination = 0;
    sprite->ShowEntity();
    parentElement = parent;
    if (parent && parent->sprite)
        RaiseBesideParent(*parent);
    else
        BringBeforeCamera();
    destination->RotateEntity(0, 0, 0, 0);
    sprite->EntityOrder(-(ChildCount() + 2));
    AttachKeepingTurn(*sprite, nullptr);
    UpdateStepValues(kResetStep, 0);
    show_.loop.deactivatePictureTime = platform::TimeAfter(show_.host.MilliSecs(), kTouchMilliSecs);
    if (show_.scene.TextPivot) {
        show_.scene.TextPivot->EntityParent(sprite, 1);
        show_.scene.TextPivot->PositionEntity(0, sprite->scale_y, 0, 0);
    }
    show_.choreography.ActiveElement = shared_from_this();
    return 0;
}

// A child ends edge to edge beside its parent, and starts from the parent's face.
void TElement::RaiseBesideParent(const TElement& parent) {
    destination->EntityParent(parent.sprite, 0);
    destination->PositionEntity(parent.sprite->scale_x + sprite->scale_x, 0, 0, 0);
    sprite->EntityParent(parent.sprite, 0);
    sprite->PositionEntity(0, 0, 0.01f, 0);
    sprite->RotateEntity(0, 0, 0, 0);
    sprite->EntityFX(prismatek::TBrush::kFxFullBright);
    logString(show_, "Raised child " + sprite->EntityName());
}

void TElement::BringBeforeCamera() {
    destination->EntityParent(show_.scene.Camera, 1);
    destination->PositionEntity(-0.7f, 0, 2.0f, 0);
    logString(show_, "Touched " + sprite->EntityName());
}

int TElement::MakeInActive(const std::shared_ptr<TElement>& asker) {
    // A release always starts at the top of the chain.
    if (auto parent = parentElement.lock(); parent && !asker) return parent->MakeInActive(nullptr);
    if (childElement) childElement->MakeInActive(shared_from_this());
    isActive = 0;
    if (show_.scene.TextPivot) show_.scene.TextPivot->EntityParent(nullptr, 1);
    AllowNewDestination = 1;
    show_.choreography.ActiveElement = nullptr;
    if (sprite && destination) {
        sprite->EntityOrder(0);
        if (isChild == 1)
            destination->PositionEntity(0, 0, 0.01f, 0);  // back onto the parent's face
        else
            NewDestination(kResetStep);
    }
    ResetFlyByTime(show_);
    return 0;
}

void IndexShowList(ShowState& show) {
    const auto* list = ShowSprites(show);
    show.sets.positionIndexSet = show.sets.ActiveImageSet;
    show.sets.positionIndexVersion = list ? list->Version() : 0;
    show.sets.positionIndexGeneration += 1;
    if (!list) return;
    int index = 0;
    for (const auto& element : *list) {
        if (!element) continue;
        // An element the set holds twice answers its first place.
        if (element->positionGeneration_ != show.sets.positionIndexGeneration) {
            element->positionGeneration_ = show.sets.positionIndexGeneration;
            element->positionIndex_ = index;
        }
        ++index;
    }
}

int TElement::GetPosition() {
    const auto* list = ShowSprites(show_);
    if (!list) return -1;
    if (show_.sets.positionIndexSet.lock() != show_.sets.ActiveImageSet ||
        show_.sets.positionIndexVersion != list->Version() || show_.sets.positionIndexGeneration == 0)
        IndexShowList(show_);
    return positionGeneration_ == show_.sets.positionIndexGeneration ? positionIndex_ : -1;
}

void FreeSpriteTexture(const std::shared_ptr<prismatek::TSprite>& sprite) {
    if (!sprite) return;
    if (auto brush = prismatek::TBrush::GetSurfaceBrush(sprite->GetSurface(1))) {
        if (auto texture = prismatek::TTexture::GetBrushTexture(brush, 0)) texture->FreeTexture();
        brush->FreeBrush();
    }
}

int TElement::Free() {
    if (childElement && childElement->parentElement.lock().get() == this) childElement->parentElement.reset();
    childElement.reset();
    if (auto parent = parentElement.lock(); parent && parent->childElement.get() == this)
        parent->childElement.reset();
    parentElement.reset();
    if (!sprite) return 0;
    show_.road.TotalSprites -= 1;
    FreeSpriteTexture(sprite);
    // A raised child's entities may have gone already with its parent's sprite; freeing
    // an entity twice is harmless.
    sprite->FreeEntity();
    if (destination) destination->FreeEntity();
    sprite.reset();
    destination.reset();
    return 0;
}

}  // namespace korvelle
