/*
 * This parameterised test checks which source ChooseVramBudget takes its figure from. The order is
 * the config size in MiB, then the first figure the display system reports, then a figure
 * calculated from the largest texture size, then a fixed fallback. Each case checks the chosen
 * VRAMScope in bytes and the log lines that name the source used.
 */
#include <gtest/gtest.h>

#include "show/programme/vram_budget.h"
#include "support/case_names.h"
#include "support/show_test.h"

namespace korvelle_test {
namespace {

// configMiB is in MiB, while budget is the expected VRAMScope in bytes. maxTexSize of 0 means no
// calculated figure, and log is the exact sequence of messages expected.
struct BudgetCase {
    const char* what;
    std::int32_t configMiB;
    std::vector<std::int32_t> displays;  // what the display system reports
    std::int32_t maxTexSize;
    std::int64_t budget;
    std::vector<std::string> log;
};

class VramBudgetTest : public ShowTest, public ::testing::WithParamInterface<BudgetCase> {};

// LogToFile makes the messages written by ChooseVramBudget visible to Messages() for the
// comparison.
TEST_P(VramBudgetTest, TheFirstSourceWithAFigureWinsAndSaysSo) {
    const BudgetCase& c = GetParam();
    host.vram.values = c.displays;
    LogToFile();
    korvelle::ChooseVramBudget(state, c.configMiB, c.maxTexSize);
    EXPECT_EQ(state.settings.VRAMScope, c.budget);
    EXPECT_EQ(Messages(), c.log);
}

// 256 MiB of config gives 256<<20 bytes and ignores the system's 64 MiB. 8192 MiB gives 8 GiB,
// which is past 32 bits. Of the system figures 64 MiB and 32 MiB, the first wins. A system figure
// of 0 falls through to the calculation, where 16384 gives 16384*16384*4 = 1 GiB and 32768 gives 4
// GiB. With nothing usable the fallback is 128 MiB. A negative config size is logged as ignored,
// and a negative system figure is skipped.
INSTANTIATE_TEST_SUITE_P(
    Sources, VramBudgetTest,
    ::testing::Values(
        BudgetCase{"config", 256, {64 << 20}, 16384, 268435456, {"Loaded Config VRAM Size: 268435456"}},
        BudgetCase{"config beyond 2 GiB", 8192, {}, 0, 8589934592, {"Loaded Config VRAM Size: 8589934592"}},
        BudgetCase{"system", 0, {64 << 20, 32 << 20}, 16384, 67108864, {"System Reported VRAM Size: 67108864"}},
        BudgetCase{"system at its ceiling", 0, {2147483647}, 0, 2147483647,
                   {"System Reported VRAM Size: 2147483647"}},
        BudgetCase{"calculated", 0, {0}, 16384, 1073741824, {"Calculated VRAM Size: 1073741824"}},
        BudgetCase{"calculated beyond 32 bits", 0, {}, 32768, 4294967296, {"Calculated VRAM Size: 4294967296"}},
        BudgetCase{"no display answers", 0, {}, 0, 134217728, {"Manualy Set VRAM Size: 134217728"}},
        BudgetCase{"a negative figure is no figure", -5, {-1}, 0, 134217728,
                   {"Ignored Config VRAM Size: -5", "Manualy Set VRAM Size: 134217728"}}),
    ByCaseName());

}  // namespace
}  // namespace korvelle_test
