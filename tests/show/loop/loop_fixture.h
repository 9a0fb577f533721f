#pragma once
// A show without a display for the frame loop: the choreography's scene with the overlay
// camera of the menus fixture, the loop played by the scripted driver. The set on show has
// one more shape to go and names the next set, which waits in the set list.

#include <memory>
#include <vector>

#include "korvelle/sharedfunctions.h"
#include "platform/clock.h"
#include "show/loop/menus_fixture.h"
#include "support/scripted_show.h"

namespace korvelle_test {

class LoopTest : public MenusTest {
protected:
    static constexpr std::int32_t kNextShape = 2;

    ScriptedShow driver{show, host};
    std::shared_ptr<TImageSet> next = std::make_shared<TImageSet>();

    void SetUp() override {
        MenusTest::SetUp();
        show.settings.VRAMScope = std::int64_t{1} << 30;
        next->name = "Next";
        show.program.SetList.AddLast(next);
        show.sets.ActiveImageSet->nextSet = next->name;
        show.sets.ActiveImageSet->StepShapes.AddLast(intobject::NewValue(kNextShape));
        show.loop.lastFrame = platform::TimeAfter(Now(), -16);
        show.choreography.flyByTime = platform::TimeAfter(Now(), 1000000);
    }

    std::int32_t Now() { return host.MilliSecs(); }
    // The pointer period left at the end of each of five frames, with the key left of 1
    // tapped before the second frame and before the fourth.
    std::vector<std::int32_t> PointerPeriodOverTwoTaps() {
        std::vector<std::int32_t> periodLeft;
        driver.Play({Tap(2, platform::key::Tilde), Tap(4, platform::key::Tilde)}, 5,
                    [&](int) { periodLeft.push_back(platform::TimeDiff(show.loop.mouseHideTime, Now())); });
        return periodLeft;
    }
    bool NextSetOnShow() const { return show.sets.ActiveImageSet == next; }
    // The shape the set on show had left has come on.
    bool ShapeEnded() const { return show.sets.ActiveImageSet->StepShapes.Empty(); }
};

}  // namespace korvelle_test
