#pragma once
// A show without a display for the frame loop: the choreography's scene and set on show,
// the loop played by the scripted driver, and the calls into sets, backgrounds, menus and
// buttons recorded by name in the order the frame makes them.

#include <string>
#include <vector>

#include "platform/clock.h"
#include "show/choreography/choreography_fixture.h"
#include "support/scripted_show.h"

namespace korvelle_test {

class LoopTest : public ChoreographyTest {
protected:
    ScriptedShow driver{show, host.base};
    std::vector<std::string> calls;

    void SetUp() override {
        ChoreographyTest::SetUp();
        auto& s = show.seams;
        // The next set comes on through its name; the set on show has another shape to go.
        s.SwitchToNextSet = [this](ShowState& st, const std::shared_ptr<TImageSet>&) {
            calls.push_back("advance set");
            st.phase = 0;
            return true;
        };
        s.AdvanceShape = [this](ShowState&, const std::shared_ptr<TImageSet>&) { calls.push_back("unload"); };
        show.ActiveImageSet->StepShapes.AddLast(nullptr);
        s.UpdateMenusAndButtons = [this](ShowState&) { calls.push_back("menus"); };
        s.HideMenus = [this](ShowState& st, std::int32_t) {
            calls.push_back("hide menus");
            st.hideMenusTime = 0;
        };
        s.ShowMenus = [this](ShowState&) { calls.push_back("show menus"); };
        s.AdvanceBG = [this](ShowState&) { calls.push_back("advance bg"); };
        show.lastFrame = platform::TimeAfter(Now(), -16);
        show.flyByTime = platform::TimeAfter(Now(), 1000000);
    }

    std::int32_t Now() { return host.base.MilliSecs(); }
};

}  // namespace korvelle_test
