#pragma once
// The millisecond clock and the calendar. The clock is 32 bits and wraps (about every
// 49 days of uptime), so deadlines are compared by the signed difference of two readings,
// never by the readings themselves. The show polls a TClock, so a test can script time.

#include <cstdint>
#include <ctime>
#include <string>

namespace platform {

class TClock {
public:
    virtual ~TClock() = default;
    virtual std::int32_t MilliSecs() = 0;
};

// Milliseconds of the system's monotonic clock, cut to 32 bits.
class RealClock final : public TClock {
public:
    std::int32_t MilliSecs() override;
};

// The time `ms` milliseconds after `t`, wrapping as the clock does.
inline std::int32_t TimeAfter(std::int32_t t, std::int32_t ms) {
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(t) + static_cast<std::uint32_t>(ms));
}

// Time that only moves when the test moves it.
class ScriptedClock final : public TClock {
public:
    explicit ScriptedClock(std::int32_t start = 0) : now_(start) {}
    std::int32_t MilliSecs() override { return now_; }
    void Set(std::int32_t now) { now_ = now; }
    void Advance(std::int32_t ms) { now_ = TimeAfter(now_, ms); }

private:
    std::int32_t now_;
};

// later - earlier, right across the wrap of the clock: positive when `later` comes after.
inline std::int32_t TimeDiff(std::int32_t later, std::int32_t earlier) {
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(later) - static_cast<std::uint32_t>(earlier));
}

// A time as local calendar text in strftime's format ("%d %b %Y", "%H:%M:%S").
std::string FormatLocalTime(std::time_t when, const std::string& format);

}  // namespace platform
