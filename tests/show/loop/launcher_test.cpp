/*
 * Drives the launcher window through a scripted toolkit that records every gadget, item,
 * selection, notice and chooser start, with a scripted show that counts pictures per folder and
 * records each run. The fixture builds the launcher once; Browse queues a folder for the chooser
 * with its count and sends the browse action; Choose selects a list item by its text and sends
 * that list's action with the new selection. The tests check the built layout and menus, the
 * shapes and durations offered for a count, shape lookup by name, and how Start, a show that makes
 * no sets and ending events act.
 */
#include "show/loop/launcher.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <map>
#include <tuple>

#include "show/loop/scripted_toolkit.h"

namespace korvelle_test {
namespace {

using namespace korvelle;

// Thirty items, "1 Minute" then "2 Minutes" to "30 Minutes": the duration list expected for shapes
// timed in minutes.
const std::vector<std::string> kMinutes = [] {
    std::vector<std::string> items{"1 Minute"};
    for (int m = 2; m <= 30; ++m) items.push_back(std::to_string(m) + " Minutes");
    return items;
}();

// One recorded RunShow call, with whether the launcher window was hidden at the moment of the
// call.
struct ShowCall {
    std::string folder;
    std::int32_t shape;
    std::int32_t seconds;
    bool windowHidden;
};

// Stands in for the show: picture counts come from the counts map and every run is recorded;
// makesSets false makes RunShow report that no sets could be made.
class ScriptedShow final : public LauncherShow {
public:
    explicit ScriptedShow(ScriptedToolkit& kit) : kit_(kit) {}
    std::map<std::string, std::int32_t> counts;
    std::vector<ShowCall> runs;
    bool makesSets = true;
    Gadget window = 0;

    // A folder never given a count reads as 0, since operator[] inserts a zero entry.
    std::int32_t CountPictures(const std::string& folder) override { return counts[folder]; }
    bool RunShow(const std::string& folder, std::int32_t shape, std::int32_t seconds) override {
        // Reads the window's hidden state through the kit, so window must already hold the
        // launcher's window gadget.
        runs.push_back({folder, shape, seconds, kit_.At(window).hidden});
        return makesSets;
    }

private:
    ScriptedToolkit& kit_;
};

class LauncherTest : public ::testing::Test {
protected:
    // Build must run first, as the gadgets exist only afterwards; the window's handle then goes to
    // the show for its hidden check.
    LauncherTest() {
        launcher.Build();
        show.window = launcher.gadgets().window;
    }
    const ScriptedGadget& G(Gadget g) { return kit.At(g); }
    const LauncherGadgets& g() { return launcher.gadgets(); }
    // The count is stored before the action, as the launcher asks the show for it while handling
    // the browse; the queued folder is what the chooser hands back.
    void Browse(const std::string& folder, std::int32_t count) {
        show.counts[folder] = count;
        kit.chosenFolders.push_back(folder);
        launcher.Handle({kEventGadgetAction, g().browse, 0});
    }
    // The item's index comes from its position in the list's items; the action event carries the
    // list's selection as its third field.
    void Choose(Gadget list, const std::string& item) {
        const auto& items = G(list).items;
        kit.SelectGadgetItem(list, static_cast<int>(std::find(items.begin(), items.end(), item) - items.begin()));
        launcher.Handle({kEventGadgetAction, list, G(list).selected});
    }

    // Members are built in declaration order: tables and kit before show, and all three before
    // launcher, which holds them.
    ShapeTables tables = BuildShapeTables();
    ScriptedToolkit kit;
    ScriptedShow show{kit};
    Launcher launcher{kit, tables, show};
};

TEST_F(LauncherTest, BuildsTheWindowGadgetsAndMenusInOrder) {
    struct Row {
        std::string kind, text;
        int x, y, width, height, style;
        bool disabled;
        int font;
    };
    const int bold14 = 1 * 1000 + 140 + 1;
    // In creation order, window first, matching the order of kit.gadgets.
    const std::vector<Row> rows = {
        {"window", "Korvelle Lantern Edition", 0, 0, 420, 150, 0x221, false, 0},
        {"label", "Picture Folder:", 10, 10, 145, 25, 0, false, bold14},
        {"label", "<none>", 160, 12, 150, 20, 0, true, 0},
        {"button", "Browse...", 315, 10, 100, 25, 8, false, 0},
        {"label", "Display Shape:", 10, 45, 145, 25, 0, false, bold14},
        {"combo", "", 160, 45, 200, 25, 0, true, 0},
        {"label", "", 160, 115, 145, 25, 0, false, 0},
        {"label", "Batch Duration:", 10, 80, 145, 25, 0, false, bold14},
        {"combo", "", 160, 80, 195, 25, 0, true, 0},
        {"button", "Start", 310, 115, 100, 25, 4, true, 0},
    };
    // SCOPED_TRACE names the row by its text, and std::tie compares all fields at once.
    for (std::size_t i = 0; i < rows.size(); ++i) {
        SCOPED_TRACE(rows[i].text);
        const auto& gadget = kit.gadgets[i];
        EXPECT_EQ(std::tie(gadget.kind, gadget.text, gadget.x, gadget.y, gadget.width, gadget.height, gadget.style,
                           gadget.disabled, gadget.font),
                  std::tie(rows[i].kind, rows[i].text, rows[i].x, rows[i].y, rows[i].width, rows[i].height,
                           rows[i].style, rows[i].disabled, rows[i].font));
        // No gadget carries a tip after Build; a tip is set only once a folder is browsed.
        EXPECT_EQ(gadget.tip, "");
    }
    // Before any folder the duration list holds just Automatic, and it is selected.
    EXPECT_EQ(G(g().durationList).items, std::vector<std::string>{"Automatic"});
    EXPECT_EQ(G(g().durationList).selected, 0);

    struct Menu {
        std::string text;
        int tag, key, modifiers;
        bool disabled;
    };
    // After the gadget rows come one menubar entry and then these items in order; the Edit items
    // all start disabled.
    const std::vector<Menu> menus = {
        {"&File", 0, 0, 0, false},     {"&Settings", 160, 0, 8, false}, {"&Edit", 0, 0, 0, false},
        {"&Undo", 99, 90, 8, true},    {"", 0, 0, 0, false},           {"Cu&t", 99, 88, 8, true},
        {"&Copy", 99, 67, 8, true},    {"&Paste", 99, 86, 8, true},    {"&Help", 0, 0, 0, false},
        {"&About", 109, 0, 0, false},
    };
    // The exact count makes any extra or missing gadget fail here.
    ASSERT_EQ(kit.gadgets.size(), rows.size() + 1 + menus.size());
    EXPECT_EQ(kit.gadgets[rows.size()].kind, "menubar");
    for (std::size_t i = 0; i < menus.size(); ++i) {
        const auto& menu = kit.gadgets[rows.size() + 1 + i];
        EXPECT_EQ(std::tie(menu.text, menu.tag, menu.key, menu.modifiers, menu.disabled),
                  std::tie(menus[i].text, menus[i].tag, menus[i].key, menus[i].modifiers, menus[i].disabled))
            << "menu " << i;
    }
}

// Nothing may be cut off by the window's edge, nor lie over another gadget; the batch note
// has room for a four-figure count ("1000 batches" is 96 pixels wide in the caption size).
TEST_F(LauncherTest, EveryGadgetLiesInsideTheWindowApartFromTheOthers) {
    const auto& window = G(g().window);
    std::vector<const ScriptedGadget*> placed;
    for (const auto& gadget : kit.gadgets)
        if (gadget.kind == "label" || gadget.kind == "button" || gadget.kind == "combo") placed.push_back(&gadget);
    for (const auto* a : placed) {
        SCOPED_TRACE(a->text);
        EXPECT_GE(a->x, 0);
        EXPECT_GE(a->y, 0);
        EXPECT_LE(a->x + a->width, window.width);
        EXPECT_LE(a->y + a->height, window.height);
        for (const auto* b : placed) {
            // Two boxes are apart when one lies wholly left of, right of, above or below the
            // other; shared edges count as apart.
            const bool apart = a == b || a->x + a->width <= b->x || b->x + b->width <= a->x ||
                               a->y + a->height <= b->y || b->y + b->height <= a->y;
            EXPECT_TRUE(apart) << "over " << b->text;
        }
    }
    // At least 100 pixels, room for the 96-pixel "1000 batches".
    EXPECT_GE(G(g().batchesLabel).width, 100);
}

// Each case gives a count, the items expected, and whether the no-shapes notice appears; an empty
// list must end disabled with no selection (-1), any other list enabled with item 0 selected.
TEST(GadgetListWithCount, OffersTheShapesTheCountAllows) {
    struct Case {
        std::int32_t count;
        std::vector<std::string> items;
        bool notice;
    };
    // Counts 3 and -3 both give the notice naming 3 pictures; -40 and INT32_MIN give the same
    // seven shapes.
    const std::vector<Case> cases = {
        {0, {}, false},
        {3, {}, true},
        {-3, {}, true},
        {4, {"Wall - Track"}, false},
        {7, {"Circle", "Wall - Track"}, false},
        {18, {"Circle", "Spiral - H", "Wall - Track", "Cube Rotating", "Cube All Corners - Track"}, false},
        {24,
         {"Circle", "Spiral - H", "Spiral - Track", "Wall - Track", "Cube Rotating", "Cube All Corners - Track"},
         false},
        {-40,
         {"Circle", "Randomized Flats", "Spiral - H", "Spiral - Track", "Wall - Track", "Cube Rotating",
          "Cube All Corners - Track"},
         false},
        {INT32_MIN,
         {"Circle", "Randomized Flats", "Spiral - H", "Spiral - Track", "Wall - Track", "Cube Rotating",
          "Cube All Corners - Track"},
         false},
    };
    const ShapeTables tables = BuildShapeTables();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.count);
        ScriptedToolkit kit;
        const Gadget list = kit.CreateComboBox(0, 0, 10, 10, 0, 0);
        // A stale item goes in first, so the expected lists show the call clears the list before
        // filling it.
        kit.AddGadgetItem(list, "left over");
        GadgetListWithCount(kit, tables, list, c.count);
        EXPECT_EQ(kit.At(list).items, c.items);
        EXPECT_EQ(kit.At(list).disabled, c.items.empty());
        EXPECT_EQ(kit.At(list).selected, c.items.empty() ? -1 : 0);
        if (c.notice) {
            ASSERT_EQ(kit.notices.size(), 1u);
            EXPECT_EQ(kit.notices[0], "There are no usable shapes for 3 pictures. Please try another folder.");
        } else {
            EXPECT_TRUE(kit.notices.empty());
        }
    }
}

// Shape ids 1, 4, 7 and 14 get the thirty minute items, the others only Automatic, disabled; the
// selection starts at item 1 and must come back to 0.
TEST(UpdateDurationGadget, AutomaticForTrackedShapesMinutesForTheRest) {
    const ShapeTables tables = BuildShapeTables();
    for (const auto& [shape, minutes] : std::vector<std::pair<int, bool>>{
             {0, false}, {1, true}, {4, true}, {7, true}, {9, false}, {11, false}, {14, true}, {16, false}}) {
        SCOPED_TRACE(shape);
        ScriptedToolkit kit;
        const Gadget list = kit.CreateComboBox(0, 0, 10, 10, 0, 0);
        kit.AddGadgetItem(list, "1 Minute");
        kit.AddGadgetItem(list, "2 Minutes");
        kit.SelectGadgetItem(list, 1);
        UpdateDurationGadget(kit, tables, list, shape);
        EXPECT_EQ(kit.At(list).items, minutes ? kMinutes : std::vector<std::string>{"Automatic"});
        EXPECT_EQ(kit.At(list).selected, 0);
        EXPECT_EQ(kit.At(list).disabled, !minutes);
    }
}

TEST(GetShapeID, ReadsTheSelectedNameOfAnEnabledList) {
    const ShapeTables tables = BuildShapeTables();
    ScriptedToolkit kit;
    const Gadget list = kit.CreateComboBox(0, 0, 10, 10, 0, 0);
    for (const char* item : {"Circle", "Wall - Track", "circle"}) kit.AddGadgetItem(list, item);
    // With nothing selected the list gives shape 0.
    EXPECT_EQ(GetShapeID(kit, tables, list), 0) << "nothing selected";
    kit.SelectGadgetItem(list, 1);
    EXPECT_EQ(GetShapeID(kit, tables, list), 11);
    kit.SelectGadgetItem(list, 2);
    EXPECT_EQ(GetShapeID(kit, tables, list), 0) << "names compare case-sensitively";
    kit.SelectGadgetItem(list, 0);
    EXPECT_EQ(GetShapeID(kit, tables, list), 1);
    kit.DisableGadget(list);
    // Disabling alone makes the list read as no shape, even with Circle selected.
    EXPECT_EQ(GetShapeID(kit, tables, list), 0) << "a disabled list has no shape";
}

// The cases share one fixture, so each browse must replace what the one before left on the
// gadgets.
TEST_F(LauncherTest, BrowseSetsTheGadgetsForTheCount) {
    struct Case {
        std::string folder;
        std::int32_t count;
        std::string label, tip;
        bool labelDisabled;
        std::vector<std::string> shapes;
        std::string batches;
        std::vector<std::string> durations;
        bool startEnabled;
        std::vector<std::string> notices;
    };
    // The label shows the folder's last name and the tip its full path; 150 pictures as Circle,
    // 100 a batch, give "2 batches", and a folder name with % characters must come through as
    // plain text.
    const std::vector<Case> cases = {
        {"/pics/Beach.Trip", 0, "Beach.Trip", "No usable pictures could be found in /pics/Beach.Trip", true, {}, "",
         {"Automatic"}, false, {"No usable pictures could be found in \"Beach\""}},
        {"/pics/five", 5, "five", "5 usable pictures found within /pics/five", false, {"Wall - Track"}, "1 batch",
         {"Automatic"}, true, {}},
        {"/pics/huge", -150, "huge", "Over 150 usable pictures found within /pics/huge", false,
         {"Circle", "Randomized Flats", "Spiral - H", "Spiral - Track", "Wall - Track", "Cube Rotating",
          "Cube All Corners - Track"},
         "2 batches", kMinutes, true, {}},
        {"/pics/three", 3, "three", "3 usable pictures found within /pics/three", false, {}, "", {"Automatic"}, false,
         {"There are no usable shapes for 3 pictures. Please try another folder."}},
        {"/pics/%s%n@", 7, "%s%n@", "7 usable pictures found within /pics/%s%n@", false, {"Circle", "Wall - Track"},
         "1 batch", kMinutes, true, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.folder);
        kit.notices.clear();
        Browse(c.folder, c.count);
        // The chooser opens at the same start folder on every browse.
        EXPECT_EQ(kit.chooserStarts.back(), "/home/viewer");
        EXPECT_EQ(launcher.chosenFolder(), c.folder);
        EXPECT_EQ(launcher.pictureCount(), c.count);
        EXPECT_EQ(G(g().folderLabel).text, c.label);
        EXPECT_EQ(G(g().folderLabel).tip, c.tip);
        EXPECT_EQ(G(g().folderLabel).disabled, c.labelDisabled);
        EXPECT_EQ(G(g().shapeList).items, c.shapes);
        EXPECT_EQ(G(g().shapeList).disabled, c.shapes.empty());
        EXPECT_EQ(G(g().batchesLabel).text, c.batches);
        EXPECT_EQ(G(g().durationList).items, c.durations);
        EXPECT_EQ(G(g().durationList).selected, 0);
        EXPECT_EQ(G(g().start).disabled, !c.startEnabled);
        EXPECT_EQ(kit.notices, c.notices);
    }
}

TEST_F(LauncherTest, CancellingTheChooserKeepsTheFolderChosenBefore) {
    Browse("/pics/seven", 7);
    // No folder was queued, so the chooser returns none and all the earlier state stays.
    launcher.Handle({kEventGadgetAction, g().browse, 0});  // the chooser gives no folder
    EXPECT_EQ(launcher.chosenFolder(), "/pics/seven");
    EXPECT_EQ(G(g().folderLabel).text, "seven");
    EXPECT_FALSE(G(g().start).disabled);
    EXPECT_EQ(G(g().shapeList).items.size(), 2u);
}

TEST_F(LauncherTest, ShapeChangeSetsBatchesAndResetsTheDuration) {
    Browse("/pics/many", 150);
    // 150 pictures in Circle's 100 a batch: 2 batches.
    EXPECT_EQ(G(g().batchesLabel).text, "2 batches");  // Circle: 100 a batch
    Choose(g().durationList, "3 Minutes");
    Choose(g().shapeList, "Wall - Track");
    // 150 in Wall - Track's 64 a batch round up to 3 batches.
    EXPECT_EQ(G(g().batchesLabel).text, "3 batches");  // 64 a batch
    EXPECT_EQ(G(g().durationList).items, std::vector<std::string>{"Automatic"});
    EXPECT_TRUE(G(g().durationList).disabled);
    Choose(g().shapeList, "Circle");
    // Back on Circle the minute items return with the first one selected, not the 3 Minutes picked
    // before.
    EXPECT_EQ(G(g().durationList).items, kMinutes);
    EXPECT_EQ(G(g().durationList).selected, 0);
    EXPECT_FALSE(G(g().start).disabled);
}

TEST_F(LauncherTest, StartWithoutAFolderOrShapeOnlyTellsTheUser) {
    // Start before any folder; its effects are cleared with the notices below.
    launcher.Handle({kEventGadgetAction, g().start, 0});
    Browse("/pics/three", 3);
    kit.notices.clear();
    // Three pictures offer no shape, so Start only shows the notice and never runs the show.
    launcher.Handle({kEventGadgetAction, g().start, 0});
    EXPECT_EQ(kit.notices, std::vector<std::string>{"Need a picture path and a display shape to start"});
    EXPECT_TRUE(show.runs.empty());
    EXPECT_FALSE(G(g().window).hidden);
}

// Seven pictures start on Circle (id 1) with "1 Minute", so the first run gets 60 seconds; "3
// Minutes" gives 180; Wall - Track (id 11) is Automatic and gets 0.
TEST_F(LauncherTest, StartRunsTheShowWithTheChosenDurationAndAgainAfterIt) {
    Browse("/pics/seven", 7);
    launcher.Handle({kEventGadgetAction, g().start, 0});
    Choose(g().durationList, "3 Minutes");
    launcher.Handle({kEventGadgetAction, g().start, 0});
    Choose(g().shapeList, "Wall - Track");
    launcher.Handle({kEventGadgetAction, g().start, 0});
    ASSERT_EQ(show.runs.size(), 3u);
    const std::vector<std::tuple<std::string, int, int, bool>> expected = {
        {"/pics/seven", 1, 60, true}, {"/pics/seven", 1, 180, true}, {"/pics/seven", 11, 0, true}};
    for (std::size_t i = 0; i < expected.size(); ++i)
        EXPECT_EQ(std::tie(show.runs[i].folder, show.runs[i].shape, show.runs[i].seconds, show.runs[i].windowHidden),
                  expected[i]);
    // Each run saw the window hidden, and it is shown again afterwards.
    EXPECT_FALSE(G(g().window).hidden);
    EXPECT_TRUE(kit.notices.empty());
}

// With no sets made, the window returns, a notice names the folder's last name in quotes, and
// Start stays usable.
TEST_F(LauncherTest, AShowWithoutSetsBringsTheWindowBackWithANotice) {
    Browse("/pics/gone", 7);
    show.makesSets = false;
    launcher.Handle({kEventGadgetAction, g().start, 0});
    EXPECT_FALSE(G(g().window).hidden);
    EXPECT_EQ(kit.notices, std::vector<std::string>{"No pictures could be shown from \"gone\". Please try another folder."});
    EXPECT_FALSE(G(g().start).disabled);
}

// The events are taken from the front: the duration action, Settings, an unknown event type and
// About come before the ending, and only About gives a notice.
TEST_F(LauncherTest, RunEndsOnTheCloseBoxOrQuitAndIgnoresOtherEvents) {
    for (const int ending : {kEventWindowClose, kEventAppTerminate}) {
        kit.notices.clear();
        kit.events = {{kEventGadgetAction, g().durationList, 0},
                      {kEventMenuAction, 0, kMenuSettings},
                      {kEventMenuAction, 0, kMenuAbout},
                      {0x1234, 0, 0},
                      {ending, 0, 0},
                      {kEventMenuAction, 0, kMenuAbout}};
        launcher.Run();
        EXPECT_EQ(kit.notices.size(), 1u) << "the about notice alone";
        // One event stays queued, so Run takes nothing past a close or quit; the queue is set
        // afresh for each ending.
        EXPECT_EQ(kit.events.size(), 1u) << "nothing after the end is taken";
    }
}

}  // namespace
}  // namespace korvelle_test
