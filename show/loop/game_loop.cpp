#include "show/loop/game_loop.h"

#include <memory>
#include <vector>

#include "platform/clock.h"
#include "prismatek/commands/prismatek.h"
#include "show/choreography/camera_rig.h"
#include "show/choreography/element.h"
#include "show/choreography/flyby.h"
#include "show/choreography/sparks.h"
#include "show/loop/input_actions.h"
#include "show/loop/menus.h"
#include "show/loop/osd_buttons.h"
#include "show/loop/stats_overlay.h"
#include "show/choreography/background.h"
#include "show/choreography/image_set.h"
#include "show/loop/staging.h"
#include "show/base/state.h"

namespace korvelle {
namespace {

// Times the frame. tween scales every motion; a stall moves things at most as far as a
// 60 ms frame, while the set's clock still gets the whole stall.
void TimeFrame(ShowState& show, FrameFigures& frame) {
    frame.elapsed = platform::TimeDiff(show.host.MilliSecs(), show.loop.lastFrame);
    show.loop.tween = static_cast<float>(frame.elapsed / 60.0);
    if (show.loop.tween > 1.0f) show.loop.tween = 1.0f;
    show.loop.lastFrame = show.host.MilliSecs();
    show.loop.ossilator += 0.02f * show.loop.tween;
    if (show.loop.ossilator >= 1.0f) show.loop.ossilator = -1.0f;
}

void ReadEndKeys(ShowState& show) {
    auto& input = show.host.Input();
    if (input.KeyHit(platform::key::Escape) > 0 || input.KeyHit(platform::key::End) > 0) show.loop.GameRun = 0;
}

bool IsToolBackground(const ShowState& show, const TBGElement& background) {
    if (!show.program.ToolSet) return false;
    for (const auto& own : show.program.ToolSet->backgrounds) {
        if (own.get() == &background) return true;
    }
    return false;
}

// The backgrounds have settled when each one visited holds and is the tools set's own.
// A background whose update ends its hold or its fade-out changes the list: the pass stops
// there for this frame.
void UpdateBackgrounds(ShowState& show, FrameFigures& frame) {
    const std::vector<std::shared_ptr<TBGElement>> active(show.program.BGActive.begin(), show.program.BGActive.end());
    for (const auto& background : active) {
        if (!background) continue;
        if (background->fadeDirection != 0 || !IsToolBackground(show, *background)) frame.settled = false;
        frame.frameVram += background->vramsize;
        if (background->Update() == 0) return;
    }
}

void MovePictures(ShowState& show, FrameFigures& frame) {
    if (!show.sets.ActiveImageSet) return;
    for (const auto& element : show.sets.ActiveImageSet->sprites) {
        element->Update(kGlideToPlace);
        frame.frameVram += element->vramsize;
        if (element->atDestination != 0 && element != show.choreography.ActiveElement) ++frame.inPosition;
    }
}

void TimeOutTouchedPicture(ShowState& show) {
    if (show.choreography.ActiveElement &&
        platform::TimeDiff(show.host.MilliSecs(), show.loop.deactivatePictureTime) > 0) {
        ReleaseTouched(show);
    }
}

bool ButtonsFadedOut(ShowState& show) {
    for (const std::int32_t button : {kCloseMenuButton, kShowMenusButton, kHideMenusButton}) {
        if (GetOSDButtonAlpha(show, button) != 0.0f) return false;
    }
    return true;
}

// The leaving set is done when every picture is out, the backgrounds have settled on the
// transition background, and no fly-by, spark or button is still on screen.
void AdvanceSetWhenDone(ShowState& show, const FrameFigures& frame) {
    if (!show.sets.ActiveImageSet || show.loop.phase != kSetLeaving) return;
    if (static_cast<std::size_t>(frame.inPosition) != show.sets.ActiveImageSet->sprites.Count()) return;
    if (!frame.settled || show.choreography.ActiveFlyBy || !show.program.Sparks.Empty() || !ButtonsFadedOut(show))
        return;
    AdvanceSet(show, kNextSet);
}

// F is read every frame so its presses never pile up; it starts no second fly-by while
// one runs, which would leave the running picture frozen where it stands.
void StartFlyByWhenDue(ShowState& show) {
    const bool keyed = show.host.Input().KeyHit(platform::key::F) > 0;
    if (show.choreography.ActiveFlyBy) return;
    const bool due = show.loop.phase == kSetOnShow &&
                     platform::TimeDiff(show.host.MilliSecs(), show.choreography.flyByTime) >= 0 &&
                     !show.choreography.ActiveElement;
    if (keyed || due) StartFlyBy(show);
}

void MoveFlyBy(ShowState& show, FrameFigures& frame) {
    if (!show.choreography.ActiveFlyBy) return;
    const auto flyBy = show.choreography.ActiveFlyBy;
    frame.frameVram += flyBy->vramsize;
    flyBy->Update(kGlideToPlace);
}

// One frame of each menu or button of the list, in list order.
template <class T>
void UpdateEach(const platform::TList<T>& list) {
    for (const auto& member : list) {
        if (member) member->Update();
    }
}

void HideMenusWhenDue(ShowState& show) {
    if (show.loop.hideMenusTime != 0 && platform::TimeDiff(show.host.MilliSecs(), show.loop.hideMenusTime) > 0) {
        HideMenus(show, kGlideToPlace);
    }
}

}  // namespace

void BeginLoop(ShowState& show, LoopMemory& memory) {
    auto& input = show.host.Input();
    memory = LoopMemory{};
    memory.lastMouseX = input.MouseX();
    memory.lastMouseY = input.MouseY();
    show.loop.GameRun = 1;
    prismatek::RenderWorld();
    // "Long past" is a moment just gone, never 0: half of the clock's readings lie before 0.
    show.loop.mouseHideTime = ClockAfter(show.host.MilliSecs(), -1);
    memory.nextFpsTime = ClockAfter(show.host.MilliSecs(), -1);
    input.FlushKeys();
    input.FlushMouse();
    input.ShowPointer();
}

void RunFrame(ShowState& show, LoopMemory& memory) {
    FrameFigures frame;
    TimeFrame(show, frame);
    MovePointer(show, memory);
    ReadEndKeys(show);
    UpdateCamera(show);
    UpdateBackgrounds(show, frame);
    MovePictures(show, frame);
    TimeOutTouchedPicture(show);
    AdvanceSetWhenDone(show, frame);
    StartFlyByWhenDue(show);
    if (show.sets.ActiveImageSet) show.sets.ActiveImageSet->AdvanceTime(show, frame.elapsed);
    UpdateSparks(show);
    prismatek::RenderWorld();
    HoldButton(show);
    HandleClick(show);
    MoveFlyBy(show, frame);
    UpdateEach(show.program.MenuList);
    UpdateEach(show.program.OSDList);
    HideMenusWhenDue(show);
    HandleKeys(show);
    CloseFrame(show, memory, frame);
}

int GamePlayLoop(ShowState& show) {
    LoopMemory memory;
    BeginLoop(show, memory);
    while (show.loop.GameRun != 0) RunFrame(show, memory);
    return 0;
}

}  // namespace korvelle
