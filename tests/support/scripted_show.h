#pragma once
// Plays the show's frame loop from a script: each event acts on the scripted host before
// the frame it names, and Escape is pressed before the last frame so the loop ends by
// itself. Frames count from 1; presses made before the loop starts are forgotten by it,
// so the first frame that can see an event is frame 2.

#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "platform/keycodes.h"
#include "show/base/host.h"
#include "show/loop/game_loop.h"
#include "show/base/state.h"

namespace korvelle_test {

struct ShowEvent {
    int frame;
    std::function<void(korvelle::ScriptedHost&)> act;
};

// Taps a key before a frame.
inline ShowEvent Tap(int frame, int key) {
    return {frame, [key](korvelle::ScriptedHost& host) { host.input.TapKey(key); }};
}

class ScriptedShow {
public:
    ScriptedShow(korvelle::ShowState& show, korvelle::ScriptedHost& host) : show_(show), host_(host) {}

    // Runs the loop over the events, `frames` frames at most; answers the frames run.
    // afterFrame sees the state at the end of each frame, before it is presented.
    int Play(const std::vector<ShowEvent>& events, int frames,
             const std::function<void(int frame)>& afterFrame = nullptr) {
        int frame = 0;
        host_.onPresent = [&] {
            ++frame;
            if (afterFrame) afterFrame(frame);
            for (const auto& event : events) {
                if (event.frame == frame + 1) event.act(host_);
            }
            if (frame + 1 >= frames) host_.input.TapKey(platform::key::Escape);
        };
        EXPECT_EQ(korvelle::GamePlayLoop(show_), 0);
        host_.onPresent = nullptr;
        return frame;
    }

private:
    korvelle::ShowState& show_;
    korvelle::ScriptedHost& host_;
};

}  // namespace korvelle_test
