#include "platform/clock.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>

namespace korvelle_test {
namespace {

TEST(Deadlines, CompareBySignedDifferenceAcrossTheClocksWrap) {
    struct Case {
        std::int32_t later, earlier, diff;
    };
    const Case cases[] = {
        {1000, 400, 600},
        {400, 1000, -600},
        {INT32_MIN + 99, INT32_MAX - 100, 200},  // the signed reading wraps
        {5, -5, 10},                             // the unsigned reading wraps
    };
    for (const Case& c : cases) EXPECT_EQ(platform::TimeDiff(c.later, c.earlier), c.diff) << c.later << " " << c.earlier;

    // A deadline set 15 s ahead just before the wrap is still ahead just after it.
    platform::ScriptedClock clock(INT32_MAX - 5000);
    const std::int32_t due = static_cast<std::int32_t>(static_cast<std::uint32_t>(clock.MilliSecs()) + 15000u);
    clock.Advance(10000);
    EXPECT_LT(clock.MilliSecs(), 0);
    EXPECT_LT(platform::TimeDiff(clock.MilliSecs(), due), 0);
    clock.Advance(5001);
    EXPECT_GT(platform::TimeDiff(clock.MilliSecs(), due), 0);
}

TEST(Calendar, FormatsLocalTimeWithStrftimeFormats) {
    const char* saved = std::getenv("TZ");
    const std::string savedZone = saved ? saved : "";
    setenv("TZ", "UTC", 1);
    tzset();
    const std::time_t when = 1700000000;  // 14 Nov 2023, 22:13:20 UTC
    EXPECT_EQ(platform::FormatLocalTime(when, "%d %b %Y"), "14 Nov 2023");
    EXPECT_EQ(platform::FormatLocalTime(when, "%H:%M:%S"), "22:13:20");
    EXPECT_EQ(platform::FormatLocalTime(when, ""), "");
    EXPECT_EQ(platform::FormatLocalTime(when, std::string(300, 'x') + "%Y").size(), 304u);  // longer than a first try
    if (saved) setenv("TZ", savedZone.c_str(), 1); else unsetenv("TZ");
    tzset();
}

}  // namespace
}  // namespace korvelle_test
