#pragma once
// Everything the show polls from the world outside it: the millisecond clock and the
// calendar, the keyboard and mouse, presenting a frame, the managed-memory count, random
// numbers and the display system's figure of video memory. The program runs on RealHost; a test runs the same code on
// ScriptedHost and moves time, presses keys and sets the memory count itself.

#include <cstdint>
#include <ctime>
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/clock.h"
#include "platform/display.h"
#include "platform/input.h"
#include "platform/random.h"
#include "platform/sdl_input.h"
#include "vramsize/vramsize.h"

namespace korvelle {

// The clock reading ms milliseconds after t, across the clock's wrap.
inline std::int32_t ClockAfter(std::int32_t t, std::int32_t ms) {
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(t) + static_cast<std::uint32_t>(ms));
}

class ShowHost {
public:
    virtual ~ShowHost() = default;

    virtual std::int32_t MilliSecs() = 0;
    // The wall clock the log's date and time are written from.
    virtual std::time_t WallClock() = 0;
    virtual platform::TInput& Input() = 0;
    // Shows the frame drawn so far.
    virtual void Present(platform::PresentMode mode) = 0;
    virtual std::int64_t ManagedBytes() = 0;
    virtual void SeedRandom(std::uint32_t seed) = 0;
    // A whole number from lo to hi, both included.
    virtual int Rand(int lo, int hi) = 0;
    virtual TVramQuery& VideoMemory() = 0;
    // Milliseconds between two frames the display shows; 0 when it shows every frame.
    virtual std::int32_t RefreshMilliSecs() {
        const int rate = platform::DisplayRate();
        return rate > 0 ? 1000 / rate : 0;
    }
};

// Whether Escape was pressed since the last look. Every loader of pictures, menus and sets
// asks here: the press ends the loading in progress.
bool EscapePressed(ShowHost& host);

// The desktop: the system clock, SDL's keyboard and mouse, the open display.
class RealHost final : public ShowHost {
public:
    std::int32_t MilliSecs() override { return clock_.MilliSecs(); }
    std::time_t WallClock() override { return std::time(nullptr); }
    // Once the process has been asked to end (platform::EndRequested), Escape is pressed
    // again before each look at the keyboard: a loader gives up and the show then ends,
    // each as the key would end it.
    platform::TInput& Input() override;
    void Present(platform::PresentMode mode) override { platform::Present(mode); }
    std::int64_t ManagedBytes() override;
    void SeedRandom(std::uint32_t seed) override { random_.Seed(seed); }
    int Rand(int lo, int hi) override { return random_.Rand(lo, hi); }
    TVramQuery& VideoMemory() override { return *vram_; }

private:
    platform::RealClock clock_;
    platform::SdlInput input_;
    platform::TRandom random_;
    std::unique_ptr<TVramQuery> vram_ = MakeDesktopVramQuery();
};

// A host a test drives. Each presented frame moves the clock on by frameMilliSecs, so a
// loop that waits for time to pass ends. onPresent sees each frame before it is shown (a
// GL test reads its pixels there); with toDisplay set the frame is then also shown on the
// open display. Random numbers come from `draws` while it holds any, then from the seeded
// generator. The asks are counted; with recordAsks set (off, so a long run keeps no log)
// their bounds are kept in `asked`, and the asks (counted from 1) that a scripted number
// did not fit are kept in `misfits` for the test to check.
class ScriptedHost final : public ShowHost {
public:
    std::int32_t MilliSecs() override { return clock.MilliSecs(); }
    std::time_t WallClock() override { return wallClock; }
    platform::TInput& Input() override { return input; }
    void Present(platform::PresentMode mode) override;
    std::int64_t ManagedBytes() override { return managedBytes; }
    void SeedRandom(std::uint32_t seed) override { random.Seed(seed); }
    int Rand(int lo, int hi) override;
    TVramQuery& VideoMemory() override { return vram; }
    std::int32_t RefreshMilliSecs() override { return refreshMilliSecs; }

    platform::ScriptedClock clock;
    platform::ScriptedInput input;
    platform::TRandom random{1};
    std::deque<int> draws;
    int asks = 0;
    bool recordAsks = false;
    std::vector<std::pair<int, int>> asked;
    std::vector<int> misfits;
    FakeVramQuery vram;
    std::time_t wallClock = 0;
    std::int64_t managedBytes = 0;
    std::int32_t frameMilliSecs = 16;
    std::int32_t refreshMilliSecs = 0;  // every loading step draws its frame
    bool toDisplay = false;
    int presents = 0;
    std::function<void()> onPresent;
};

}  // namespace korvelle
