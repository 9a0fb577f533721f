#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "korvelle/sharedfunctions.h"
#include "platform/files.h"
#include "platform/keycodes.h"
#include "platform/stream.h"
#include "show/setup/image_set.h"
#include "show/setup/programme.h"
#include "support/show_display_test.h"
#include "support/show_test.h"

namespace korvelle_test {
namespace {

using korvelle::TImageSet;

// A programme over the scratch folder, with set files read by a stand-in for the image
// set's reader: the name from the file name, the fifth line's names as the next sets.
class ProgrammeTest : public ShowTest {
protected:
    void SetUp() override {
        LogToFile();
        // Four lines are read and dropped so that the fifth holds the names; commas become NULs,
        // so "A,B,,A" becomes "A\0B\0\0A". A path with no file returns at once, so that set keeps
        // an empty name and is never added to a list.
        state.seams.InitImageSet = [](korvelle::ShowState&, const std::shared_ptr<TImageSet>& set, const std::string& path,
                                      platform::TList<TImageSet>* list) {
            const auto stream = platform::TStream::Open(path);
            if (!stream) return;
            for (int line = 1; line < 5; ++line) stream->ReadLine();
            set->name = platform::StripAll(path);
            set->nextSet = stream->ReadLine();
            std::replace(set->nextSet.begin(), set->nextSet.end(), ',', '\0');
            if (list) list->AddLast(set);
        };
        state.seams.LoadSet = [&](korvelle::ShowState& s, const std::shared_ptr<TImageSet>& set) {
            loaded.push_back(set->name);
            s.ActiveImageSet = set;
        };
        // A button and its state are packed into one number: button 3 turned on is recorded as 31.
        state.seams.SetOSDButtonState = [&](korvelle::ShowState&, std::int32_t number, std::int32_t on) {
            buttons.push_back(number * 10 + on);
        };
    }

    void WriteSet(const std::string& path, const std::string& nextSets) {
        folder.Write(path, "pics\r\n\r\n1\r\n0\r\n" + nextSets + "\r\n0\r\n");
    }
    std::vector<std::string> SetNames() const {
        std::vector<std::string> names;
        for (const auto& set : state.SetList) names.push_back(set->name);
        return names;
    }
    std::vector<std::string> MessagesWith(const std::string& start) const {
        std::vector<std::string> found;
        // rfind with a start position of 0 only matches at the front, so this is a prefix test.
        for (const auto& message : Messages())
            if (message.rfind(start, 0) == 0) found.push_back(message);
        return found;
    }

    // This makes the scratch folder the working folder for the whole test, so that paths such as
    // "Sets/A.set" resolve inside it.
    InFolder in{folder.Path()};
    std::vector<std::string> loaded;
    std::vector<int> buttons;
};

// Trace: Tools names A, B, an empty name and A again. A brings C and Tools, and C brings sub/X.
// Names already taken are skipped, so the walk ends at the cycles and leaves the order A, C, X,
// Tools. B has no file, so it is logged with an empty name but never listed.
TEST_F(ProgrammeTest, NextSetsAreReadDepthFirstEachOnceAndCyclesEnd) {
    WriteSet("Tools.set", "A,B,,A");
    WriteSet("Sets/A.set", "A,C,Tools");
    WriteSet("Sets/C.set", "A,sub/X");
    WriteSet("Sets/sub/X.set", "sub/X,C");  // named with a folder: never equal to its set's name
    WriteSet("Sets/Tools.set", "A");
    state.ToolSet = std::make_shared<TImageSet>();
    // With no list given, the tool set is read but kept out of SetList.
    state.seams.InitImageSet(state, state.ToolSet, "Tools.set", nullptr);

    korvelle::LoadSets(state);
    EXPECT_EQ(SetNames(), (std::vector<std::string>{"A", "C", "X", "Tools"}));
    EXPECT_EQ(MessagesWith("Added Set:"),
              (std::vector<std::string>{"Added Set: A", "Added Set: C", "Added Set: X", "Added Set: Tools",
                                        "Added Set: "}));  // B has no file
}

// Tools names A and X, but only A has a file, and A brings B. Because SwitchToNextSet answers
// false, the test expects the second set, B, to be loaded, and button 3 to be turned on.
TEST_F(ProgrammeTest, TheFullShowStartsWithTheSecondSetWhenTheToolsSetNamesNoneThatCame) {
    WriteSet("Tools.set", "A,X");
    WriteSet("Sets/A.set", "B");
    WriteSet("Sets/B.set", "");
    state.ToolSet = std::make_shared<TImageSet>();
    state.seams.SwitchToNextSet = [](korvelle::ShowState&, const std::shared_ptr<TImageSet>&) { return false; };  // X was drawn

    korvelle::InitSets(state);
    EXPECT_EQ(SetNames(), (std::vector<std::string>{"A", "B"}));
    EXPECT_EQ(loaded, (std::vector<std::string>{"B"}));
    EXPECT_EQ(buttons, (std::vector<int>{31}));
    EXPECT_EQ(state.OSDList.Count(), 3u);  // no buttons yet: three empty entries
    EXPECT_TRUE(state.MenuList.Empty());
    const auto messages = Messages();
    // Filtering the log down to these lines keeps their order while ignoring every other message,
    // so the comparison checks that the steps ran in this sequence.
    const std::vector<std::string> steps = {"Loading OSD...", "Loading Tools...", "Loading Menus...",
                                            "Loading Sets...", "Preparing Run...", "Total Sprites: 0",
                                            "Reserved Vram: 0mb", "+ Init Loading Time: 0 secs"};
    std::vector<std::string> seen;
    for (const auto& message : messages)
        if (std::find(steps.begin(), steps.end(), message) != steps.end()) seen.push_back(message);
    EXPECT_EQ(seen, steps);
}

TEST_F(ProgrammeTest, ANamedNextSetTakesThePlaceOfTheWalk) {
    WriteSet("Tools.set", "A");
    WriteSet("Sets/A.set", "");
    state.ToolSet = std::make_shared<TImageSet>();
    state.seams.SwitchToNextSet = [&](korvelle::ShowState& s, const std::shared_ptr<TImageSet>&) {
        s.ActiveImageSet = s.SetList.First();
        loaded.push_back("named " + s.ActiveImageSet->name);
        return true;
    };
    korvelle::InitSets(state);
    EXPECT_EQ(loaded, (std::vector<std::string>{"named A"}));
    EXPECT_EQ(buttons, (std::vector<int>{31}));
}

// With no Tools.set file, nothing is read, and the empty tool set stays the active one.
TEST_F(ProgrammeTest, WithoutToolsSetTheEmptyToolsSetStaysOnShow) {
    state.ToolSet = std::make_shared<TImageSet>();
    korvelle::InitSets(state);
    EXPECT_TRUE(state.SetList.Empty());
    EXPECT_EQ(state.ActiveImageSet, state.ToolSet);
    EXPECT_TRUE(loaded.empty());
}

// With preview.set present, whatever SetList held before is replaced, and A, the name in the
// preview file, is not followed.
TEST_F(ProgrammeTest, PreviewShowsItsOneSetAndFollowsNoNames) {
    WriteSet("preview.set", "A");
    WriteSet("Sets/A.set", "");
    state.SetList.AddLast(std::make_shared<TImageSet>());  // left from before: replaced
    korvelle::InitSets(state);
    EXPECT_EQ(SetNames(), (std::vector<std::string>{"preview"}));
    EXPECT_EQ(loaded, (std::vector<std::string>{"preview"}));
    EXPECT_TRUE(state.OSDList.Empty());
    EXPECT_EQ(MessagesWith("*").front(), "************* Preview Set *************");
    // The set follows itself.
    korvelle::AdvanceSet(state, 0);
    EXPECT_EQ(loaded, (std::vector<std::string>{"preview", "preview"}));
}

TEST_F(ProgrammeTest, TheLaunchersPicturesAreShuffledIntoGeneratedSetsOfTheShape) {
    for (int i = 0; i < 28; ++i) folder.Write("Trip/p" + std::to_string(100 + i) + ".jpg", std::string(3000, 'x'));
    state.ToolSet = std::make_shared<TImageSet>();
    // The test expects 5 as the view mode and shape, and 60 as seconds, which is stored as 60000
    // milliseconds.
    korvelle::InitSetsFromPath(state, "Trip", 5, 60);

    EXPECT_EQ(SetNames(), (std::vector<std::string>{"Generated set #1", "Generated Set #2"}));
    EXPECT_EQ(loaded, (std::vector<std::string>{"Generated set #1"}));
    std::vector<std::string> all;
    for (const auto& set : state.SetList) {
        EXPECT_EQ(set->viewMode, 5);
        EXPECT_EQ(set->viewDuration, 60000);
        EXPECT_EQ(set->randomize, 1);
        ASSERT_EQ(set->ShapesQue.Count(), 1u);
        EXPECT_EQ(set->ShapesQue.First()->value, 5);
        ASSERT_EQ(set->picturePath.back(), '\0');
        std::string::size_type from = 0;
        // picturePath is a run of NUL-terminated names; each pass takes the text up to the next
        // NUL and then moves from past it.
        for (auto end = set->picturePath.find('\0'); end != std::string::npos; end = set->picturePath.find('\0', from)) {
            all.push_back(set->picturePath.substr(from, end - from));
            from = end + 1;
        }
    }
    EXPECT_EQ(all.size(), 28u);
    std::vector<std::string> sorted = all;
    std::sort(sorted.begin(), sorted.end());
    // Differing from the sorted copy shows the order was changed, and the unique check shows that
    // no picture was taken twice.
    EXPECT_NE(all, sorted);  // shuffled
    EXPECT_EQ(std::unique(sorted.begin(), sorted.end()), sorted.end());
    EXPECT_EQ(MessagesWith("Generated ").back(), "Generated 2 sets");
    EXPECT_EQ(MessagesWith("+ Init From Set Loading Time: ").size(), 1u);
}

// Trace: a quarter of 256 MB is 64 MB, less the reserved 10 MB. A quarter of 64 GB is 16 GB, which
// needs 64-bit arithmetic. With a zero budget, the result is the negative of the reserved part.
TEST(TrimCap, IsAQuarterOfTheBudgetLessTheReservedPartIn64Bits) {
    korvelle::ScriptedHost host;
    korvelle::ShowState state{host};
    state.VRAMScope = 256LL << 20;
    state.reservedVram = 10LL << 20;
    EXPECT_EQ(korvelle::TrimCap(state), (64 - 10) << 20);
    state.VRAMScope = 64LL << 30;
    EXPECT_EQ(korvelle::TrimCap(state), (16LL << 30) - (10LL << 20));
    state.VRAMScope = 0;
    EXPECT_EQ(korvelle::TrimCap(state), -(10 << 20));
}

using MenuLoadingTest = ShowDisplayTest;

// Four folders and one loose file are made. NewMenu answers null every time, yet each folder it is
// asked about still counts as a menu. The Escape pressed during the third request stops the loop
// after that folder. One frame is presented per folder.
TEST_F(MenuLoadingTest, EveryFolderGetsAnEntryAndEscapeKeepsTheMenusMadeSoFar) {
    if (!StartShow()) GTEST_SKIP() << "no display";
    for (const char* name : {"Menus/1 Trips/x", "Menus/2 Empty.old/x", "Menus/3 Late/x", "Menus/4 Never/x"})
        folder.Write(name, "");
    folder.Write("Menus/loose.txt", "");
    std::vector<std::string> asked;
    state.seams.NewMenu = [&](korvelle::ShowState&, const std::string& path) -> std::shared_ptr<korvelle::TMenu> {
        asked.push_back(path);
        if (asked.size() == 3) host.input.KeyPressed(platform::key::Escape);
        return nullptr;
    };
    host.input.KeyPressed(platform::key::Escape);  // forgotten when the loader starts
    const int presentsBefore = host.presents;
    const auto menus = korvelle::LoadMenus(state, "Menus");
    EXPECT_EQ(asked, (std::vector<std::string>{"Menus/1 Trips", "Menus/2 Empty.old", "Menus/3 Late"}));
    EXPECT_EQ(menus.Count(), 3u);
    EXPECT_EQ(host.presents - presentsBefore, 3);
}

}  // namespace
}  // namespace korvelle_test
