/*
 * These tests check that LoadSets reads set files starting from the tools set and following the
 * sets each file names. They also check that TrimCap derives its cap from the VRAM budget in
 * 64-bit arithmetic.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "show/programme/programme.h"
#include "support/programme_test.h"

namespace korvelle_test {
namespace {

// Tools names A twice, and A names itself. C and sub/X name each other. Yet each set shows up
// once, in depth-first order, with A's branch through C and X finished before Tools.
TEST_F(ProgrammeTest, NextSetsAreReadDepthFirstEachOnceAndCyclesEnd) {
    WriteSet("Tools.set", "A,B,,A");
    WriteSet("Sets/A.set", "A,C,Tools");
    WriteSet("Sets/C.set", "A,sub/X");
    WriteSet("Sets/sub/X.set", "sub/X,C");  // named with a folder: never equal to its set's name
    WriteSet("Sets/Tools.set", "A");
    // The tools set must exist and be initialised before LoadSets, because its list is where the
    // reading begins.
    state.program.ToolSet = std::make_shared<TImageSet>();
    state.program.ToolSet->Init(state, "Tools.set", nullptr);

    korvelle::LoadSets(state);
    EXPECT_EQ(SetNames(), (std::vector<std::string>{"A", "C", "X", "Tools"}));
    EXPECT_EQ(MessagesWith("Added Set:"),
              (std::vector<std::string>{"Added Set: A", "Added Set: C", "Added Set: X", "Added Set: Tools",
                                        "Added Set: "}));  // B has no file
}

// The cap is a quarter of VRAMScope minus reservedVram. For 256 MiB that is 64 - 10 = 54 MiB. For
// 64 GiB a quarter is 16 GiB, which needs 64 bits, and a zero budget leaves the cap negative.
TEST(TrimCap, IsAQuarterOfTheBudgetLessTheReservedPartIn64Bits) {
    korvelle::ScriptedHost host;
    korvelle::ShowState show{host};
    show.settings.VRAMScope = 256LL << 20;
    show.settings.reservedVram = 10LL << 20;
    EXPECT_EQ(korvelle::TrimCap(show), (64 - 10) << 20);
    show.settings.VRAMScope = 64LL << 30;
    EXPECT_EQ(korvelle::TrimCap(show), (16LL << 30) - (10LL << 20));
    show.settings.VRAMScope = 0;
    EXPECT_EQ(korvelle::TrimCap(show), -(10 << 20));
}

}  // namespace
}  // namespace korvelle_test
