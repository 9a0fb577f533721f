#pragma once
// What a test puts in place of a part of the show it cannot have. The launcher window
// needs a desktop and waits for the user, so a test of the program's entry stands in
// for it. Every stand-in is empty in the program, which then runs the part itself.

#include <functional>

namespace korvelle {

struct ShowState;

struct ShowStandIns {
    // Runs in place of the launcher window when set.
    std::function<void(ShowState&)> ActionLoopUI;
};

}  // namespace korvelle
