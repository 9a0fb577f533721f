/*
 * Tests reading Settings.txt and applying it to a show state. TextToInt is checked first, covering
 * leading blanks, a sign, $ for hex, % for binary, ignored trailing text, and overflow held to the
 * int32 bounds. The fixture gives a state values unlike the defaults, writes the lines of the
 * file, and passes ReadSettingsFile's result to ApplySettings. ApplySettings fills the settings
 * and returns the display choice. The tests then check which values a missing, short, full or
 * out-of-range file replaces and which it keeps.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "show/base/settings.h"
#include "show/base/state.h"
#include "support/settings_file.h"

namespace korvelle_test {
namespace {

using korvelle::TextToInt;

// "%102" reads as 2 because binary digits stop at the first digit that is neither 0 nor 1, leaving
// "10". A lone "$" has no digits and gives 0, and "2.5" stops at the point.
TEST(TextToInt, ReadsLikeThePlatformConversion) {
    const struct {
        const char* text;
        std::int32_t value;
    } cases[] = {
        {"", 0},          {"abc", 0},     {"42", 42},          {"  -17", -17},   {"+8", 8},
        {"2.5", 2},       {"$FF", 255},   {"$ff", 255},        {"%101", 5},      {"-$10", -16},
        {"%102", 2},      {"$", 0},       {"12px", 12},        {"\t7", 7},
        {"99999999999", std::numeric_limits<std::int32_t>::max()},
        {"-99999999999", std::numeric_limits<std::int32_t>::min()},
    };
    for (const auto& c : cases) EXPECT_EQ(TextToInt(c.text), c.value) << '"' << c.text << '"';
}

// Reading and applying one settings file to a state that has the values of a previous
// show, as a show start does.
class SettingsTest : public ::testing::Test {
protected:
    // These differ from the first-show defaults, so each test can tell whether the file replaced a
    // value or kept it.
    void SetUp() override {
        show.settings.textureQuality = 6;
        show.settings.touchScreen = 1;
        show.settings.loadOnDemand = 1;
        show.settings.TargetSprites = 500;
        show.settings.MemAllocLimit = 1234567;
    }
    // Writes the lines as Settings.txt in the scratch folder, then reads the file and applies it
    // to the state. Whatever earlier calls in the same test left behind stays in the state.
    korvelle::DisplayChoice Apply(const std::vector<std::string>& lines) {
        WriteSettingsFile(folder, lines);
        return korvelle::ApplySettings(show, korvelle::ReadSettingsFile(folder.Path("Settings.txt")));
    }

    ScratchFolder folder;
    korvelle::ScriptedHost host;
    korvelle::ShowState show{host};
};

// With no file, the read gives nothing and ApplySettings changes no setting. The returned choice
// has a width of 0, which asks for full screen.
TEST_F(SettingsTest, AMissingFileLeavesTheSettingsAndAsksForFullScreen) {
    const auto choice = korvelle::ApplySettings(show, korvelle::ReadSettingsFile(folder.Path("Settings.txt")));
    EXPECT_EQ(choice.width, 0);
    EXPECT_EQ(choice.rate, 0);
    EXPECT_EQ(show.settings.textureQuality, 6);
    EXPECT_EQ(show.settings.touchScreen, 1);
    EXPECT_EQ(show.settings.loadOnDemand, 1);
    EXPECT_EQ(show.settings.TargetSprites, 500);
    EXPECT_EQ(show.settings.MemAllocLimit, 1234567);
}

// A one-line file sets the texture quality. The missing touch-screen and load-on-demand lines
// count as 0, while the missing sprite and memory lines keep their previous values.
TEST_F(SettingsTest, OnlyAFirstLineClearsTheFlagsButKeepsTheLimits) {
    const auto choice = Apply({"5"});
    EXPECT_EQ(show.settings.textureQuality, 5);
    EXPECT_EQ(show.settings.touchScreen, 0);
    EXPECT_EQ(show.settings.loadOnDemand, 0);
    EXPECT_EQ(show.settings.TargetSprites, 500);
    EXPECT_EQ(show.settings.MemAllocLimit, 1234567);
    EXPECT_EQ(choice.width, 0);
}

TEST_F(SettingsTest, EveryLineInItsPlace) {
    // The lines in order are: texture quality, touch screen, width, height, rate, video memory in
    // MiB, load on demand, target sprites and memory limit. The limit is in units of 1048576, so
    // 1.5 gives 1572864. The video memory value appears only in what ReadSettingsFile returns.
    const auto choice = Apply({"$3", "%1", "1024", "768", "60", "256", "1", "300", "1.5"});
    EXPECT_EQ(show.settings.textureQuality, 3);
    EXPECT_EQ(show.settings.touchScreen, 1);
    EXPECT_EQ(choice.width, 1024);
    EXPECT_EQ(choice.height, 768);
    EXPECT_EQ(choice.rate, 60);
    EXPECT_EQ(show.settings.loadOnDemand, 1);
    EXPECT_EQ(show.settings.TargetSprites, 300);
    EXPECT_EQ(show.settings.MemAllocLimit, 1572864);
    EXPECT_EQ(korvelle::ReadSettingsFile(folder.Path("Settings.txt"))->vramMiB, 256);
}

// The limit is the line times 1048576, truncated, so 0.1 gives 104857.6, kept as 104857. A value
// below 0.1, a negative number, inf or nan keeps the previous limit. 5000 needs 64 bits, and a
// huge figure is held at 9200000000000000000.
TEST_F(SettingsTest, TheMemoryLimitLine) {
    const struct {
        const char* line;
        std::int64_t limit;
    } cases[] = {
        {"0.05", 1234567},  // below 0.1 leaves the limit
        {"0.1", 104857},
        {"1.5", 1572864},
        {"2.5", 2621440},
        {"inf", 1234567},
        {"nan", 1234567},
        {"-3", 1234567},
        {"5000", 5242880000},  // beyond 32 bits
        {"1e30", 9200000000000000000},
    };
    for (const auto& c : cases) {
        // Reset on each round so that a row which keeps the limit is not judged against the value
        // the row before it left.
        show.settings.MemAllocLimit = 1234567;
        Apply({"4", "0", "0", "0", "0", "0", "0", "0", c.line});
        EXPECT_EQ(show.settings.MemAllocLimit, c.limit) << c.line;
    }
}

// A texture quality of 99 is held to 30 and -2 to 0. A negative width gives a choice width of 0,
// and a negative rate gives a rate of 0.
TEST_F(SettingsTest, OutOfRangeFiguresAreHeldToWhatTheShowCanUse) {
    auto choice = Apply({"99", "0", "-800", "600", "60"});
    EXPECT_EQ(show.settings.textureQuality, 30);
    EXPECT_EQ(choice.width, 0);  // a negative window size asks for full screen
    choice = Apply({"-2", "0", "800", "600", "-60"});
    EXPECT_EQ(show.settings.textureQuality, 0);
    EXPECT_EQ(choice.rate, 0);
}

TEST_F(SettingsTest, LinesEndAtLfOrAZeroByteAndDropCr) {
    // The length of 15 keeps the zero byte that ends the second line. Lines end at LF or a zero
    // byte and CR is dropped, so four lines are read and the missing fifth line leaves the rate at
    // 0.
    folder.Write("Settings.txt", std::string("7\r\n1\0" "640\n480\r\n", 15));
    const auto settings = korvelle::ReadSettingsFile(folder.Path("Settings.txt"));
    ASSERT_TRUE(settings);
    EXPECT_EQ(settings->textureQuality, 7);
    EXPECT_EQ(settings->touchScreen, 1);
    EXPECT_EQ(settings->width, 640);
    EXPECT_EQ(settings->height, 480);
    EXPECT_EQ(settings->rate, 0);
}

}  // namespace
}  // namespace korvelle_test
