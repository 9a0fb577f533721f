// Opens a window, writes a line of text for a few seconds and ends by itself (sooner on
// Escape): the program's frame of display, input, clock and font, until the show moves in.

#include <cstdio>

#include "platform/display.h"
#include "platform/draw2d.h"
#include "platform/fatal.h"
#include "platform/clock.h"
#include "platform/sdl_input.h"
#include "platform/system.h"

namespace {

constexpr int kWidth = 800;
constexpr int kHeight = 600;
constexpr int kShowMilliSecs = 4000;

int Run(int, char**) {
    platform::SetAppTitle("Korvelle");
    if (!platform::OpenDisplay({.width = kWidth, .height = kHeight})) {
        std::fputs("No display could be opened\n", stderr);
        return 1;
    }
    platform::SdlInput input;
    platform::RealClock clock;
    const std::int32_t start = clock.MilliSecs();
    const std::string line = "Korvelle - the show is getting ready.";
    while (platform::TimeDiff(clock.MilliSecs(), start) < kShowMilliSecs && !input.KeyHit(platform::key::Escape)) {
        platform::Cls();
        platform::DrawText(line, (kWidth - platform::TextWidth(line)) / 2, (kHeight - platform::TextHeight()) / 2);
        platform::Present(platform::PresentMode::VerticalSync);
    }
    platform::CloseDisplay();
    return 0;
}

}  // namespace

int main(int argc, char** argv) { return platform::RunGuarded(Run, argc, argv); }
