#pragma once
// Everything the show polls from the world outside it: the millisecond clock and the
// calendar, the keyboard and mouse, presenting a frame, the managed-memory count and
// random numbers. The program runs on RealHost; a test runs the same code on
// ScriptedHost and moves time, presses keys and sets the memory count itself.

#include <cstdint>
#include <ctime>
#include <string>

#include "platform/clock.h"
#include "platform/display.h"
#include "platform/input.h"
#include "platform/random.h"
#include "platform/sdl_input.h"

namespace korvelle {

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
};

// The desktop: the system clock, SDL's keyboard and mouse, the open display.
class RealHost final : public ShowHost {
public:
    std::int32_t MilliSecs() override { return clock_.MilliSecs(); }
    std::time_t WallClock() override { return std::time(nullptr); }
    platform::TInput& Input() override { return input_; }
    void Present(platform::PresentMode mode) override { platform::Present(mode); }
    std::int64_t ManagedBytes() override;
    void SeedRandom(std::uint32_t seed) override { random_.Seed(seed); }
    int Rand(int lo, int hi) override { return random_.Rand(lo, hi); }

private:
    platform::RealClock clock_;
    platform::SdlInput input_;
    platform::TRandom random_;
};

// A host a test drives. Each presented frame moves the clock on by frameMilliSecs, so a
// loop that waits for time to pass ends; with toDisplay set the frame is also shown on
// the open display, so a GL test can look at it.
class ScriptedHost final : public ShowHost {
public:
    std::int32_t MilliSecs() override { return clock.MilliSecs(); }
    std::time_t WallClock() override { return wallClock; }
    platform::TInput& Input() override { return input; }
    void Present(platform::PresentMode mode) override;
    std::int64_t ManagedBytes() override { return managedBytes; }
    void SeedRandom(std::uint32_t seed) override { random.Seed(seed); }
    int Rand(int lo, int hi) override { return random.Rand(lo, hi); }

    platform::ScriptedClock clock;
    platform::ScriptedInput input;
    platform::TRandom random{1};
    std::time_t wallClock = 0;
    std::int64_t managedBytes = 0;
    std::int32_t frameMilliSecs = 16;
    bool toDisplay = false;
    int presents = 0;
};

}  // namespace korvelle
