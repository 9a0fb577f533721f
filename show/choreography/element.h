#pragma once
// TElement: one picture of the show. A flat picture sprite that keeps its own orientation,
// and an invisible destination pivot that tells it where to go. The formations place the
// destination (NewDestination, formations.cpp); Update eases the sprite after it every
// frame, runs the element's wait timer and decides what happens on arrival. A touched
// picture is brought in front of the camera with the chain of child pictures a links file
// hangs on it (MakeActive) and sent back later (MakeInActive). The fly-by's start
// (MakeActiveFlyBy) lives in flyby.cpp.
//
// The sprite always hangs under the same parent as the destination, so their local
// coordinates compare: the world for a formation, the scene camera for a touched, flying,
// entering or leaving picture, the parent picture's sprite for a raised child.
//
// Ownership: pools, sets and menus hold elements and call Free before they drop them;
// Free releases the sprite, its texture and the destination. Destroying an element only
// drops its references. `childElement` is held, `parentElement` only named, so a chain
// never keeps itself alive.

#include <cstdint>
#include <memory>
#include <string>

#include "platform/pixmap.h"
#include "prismatek/core/pivot.h"
#include "prismatek/meshes/sprite.h"
#include "show/pictures/scaled_picture.h"

namespace korvelle {

struct ShowState;

// Update's and HideMenus' `snap`: kSnapToPlace puts the picture on its destination at once.
inline constexpr int kGlideToPlace = 0;
inline constexpr int kSnapToPlace = 1;
// NewDestination's and UpdateStepValues' `reset`: kResetStep first brings the picture's and
// the destination's angles back into one turn.
inline constexpr int kKeepAngles = 0;
inline constexpr int kResetStep = 1;

// Fly-by stages of `specialState`: a fly-by counts up one stage at each arrival, the stages
// kept below kFlyByStageLimit.
inline constexpr std::int32_t kNotFlyBy = 0;
inline constexpr std::int32_t kFlyByEntering = 1;
inline constexpr std::int32_t kFlyByLeaving = 2;
inline constexpr std::int32_t kFlyByFinished = 3;
inline constexpr std::int32_t kFlyByStageLimit = 99;

class TElement : public std::enable_shared_from_this<TElement> {
public:
    explicit TElement(ShowState& show) : show_(show) {}
    ~TElement() = default;
    TElement(const TElement&) = delete;
    TElement& operator=(const TElement&) = delete;

    std::shared_ptr<prismatek::TSprite> sprite;
    std::shared_ptr<prismatek::TPivot> destination;
    std::int32_t changeTime = 0;      // ms left of the wait; 0 = no wait runs
    std::int32_t atDestination = 0;   // 1 once arrived
    std::int32_t specialState = 0;    // fly-by stage: kNotFlyBy, kFlyByEntering, ...
    float pitchStart = 0, yawStart = 0, rollStart = 0;  // local angles where the step began
    float lastMoveSpeed = 0;          // speed of the last moving frame
    float stepDistance = 0;           // distance to the destination where the step began
    std::int64_t vramsize = 0;        // bytes of the picture's texture
    std::int32_t AllowNewDestination = 1;  // 0: own timer and arrival rules suspended
    float maxSpeed = 0;
    std::shared_ptr<TElement> childElement;
    std::weak_ptr<TElement> parentElement;
    std::int32_t isChild = 0;
    std::int32_t isActive = 0;

    // Makes the sprite from the decoded picture: 1 on success, 0 (and a log line) when no
    // sprite could be made; the element then has neither sprite nor destination.
    int init(const ScaledPicture& picture, const std::string& name);
    int Update(int snap);
    // Places the destination by the formation of `positionMode` or by the fly-by stage
    // (formations.cpp).
    int NewDestination(int reset);
    // Starts a new step toward the destination; a ceiling of 0 means 1.0.
    int UpdateStepValues(int reset, float newMaxSpeed);
    int ChildCount();
    // `parent`: the element this one is raised beside; Null for the touched picture itself.
    int MakeActive(const std::shared_ptr<TElement>& parent);
    // `asker`: the element passing the release down its chain; Null from outside.
    int MakeInActive(const std::shared_ptr<TElement>& asker);
    int MakeActiveFlyBy();  // flyby.cpp
    // 0-based place among the pictures of the set on show; -1 when not among them.
    int GetPosition();
    int Free();

    ShowState& show() const { return show_; }

private:
    ShowState& show_;

    // GetPosition's memory: the place IndexShowList gave this element, valid while the
    // show's index generation is still the one it was given in.
    std::uint64_t positionGeneration_ = 0;
    int positionIndex_ = -1;
    friend void IndexShowList(ShowState& show);

    void MoveTowardDestination(float distance);
    void ArriveOrWait(float distance);
    void ApplyArrivalRules();
    void RaiseBesideParent(const TElement& parent);
    void BringBeforeCamera();
};

// Frees the texture a picture sprite was made with, and its brush; the sprite stays.
void FreeSpriteTexture(const std::shared_ptr<prismatek::TSprite>& sprite);

// The angle brought into [-180, 180).
float NormalizeTwirl(float angle);

// Gives every element of the set on show its place in one pass, so the GetPosition calls
// that follow cost O(1) until the list changes. GetPosition calls it itself when its
// memory is stale.
void IndexShowList(ShowState& show);

}  // namespace korvelle
