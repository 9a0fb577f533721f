#include <gtest/gtest.h>

#include <set>

#include "show/base/shape_tables.h"
#include "show/base/state.h"

namespace korvelle_test {
namespace {

using korvelle::kShapeCount;

TEST(ShapeTables, RowsAsTheLauncherAndGeneratorReadThem) {
    struct Row {
        int shape;
        const char* name;
        int min, max, allowed, tracked;
    };
    // Every row: a wrong figure changes which shapes a folder can show.
    const Row rows[] = {
        {0, "Unused", 0, 0, 0, 1},
        {1, "Circle", 7, 100, 1, 0},
        {2, "Tube - Vertical", 9, 45, 0, 0},
        {3, "Sprial - Vertical", 9, 45, 0, 0},
        {4, "Randomized Flats", 40, 200, 1, 0},
        {5, "Close Circle", 3, 25, 0, 0},
        {6, "Tube - H", 18, 54, 0, 0},
        {7, "Spiral - H", 18, 54, 1, 0},
        {8, "Wall", 4, 100, 0, 0},
        {9, "Spiral - Track", 24, 200, 1, 1},
        {10, "Tower - Track", 4, 40, 0, 1},
        {11, "Wall - Track", 4, 64, 1, 1},
        {12, "Waterfall - Track", 15, 100, 0, 1},
        {13, "Corner Cube -\x10 Front", 8, 100, 0, 0},
        {14, "Cube Rotating", 18, 149, 1, 0},
        {15, "Corner Cube -\x10 Back", 8, 100, 0, 0},
        {16, "Cube All Corners - Track", 18, 149, 1, 1},
        {17, "Crossed Walls", 7, 200, 0, 0},
    };
    const korvelle::ShapeTables tables = korvelle::BuildShapeTables();
    ASSERT_EQ(std::size(rows), static_cast<std::size_t>(kShapeCount));
    for (const Row& row : rows) {
        SCOPED_TRACE(row.shape);
        EXPECT_EQ(tables.ShapeNames[row.shape], row.name);
        EXPECT_EQ(tables.ShapeMin[row.shape], row.min);
        EXPECT_EQ(tables.ShapeMax[row.shape], row.max);
        EXPECT_EQ(tables.ShapeAllowed[row.shape], row.allowed);
        EXPECT_EQ(tables.ShapeTracked[row.shape], row.tracked);
    }
}

TEST(ShapeTables, NamesAreUniqueSoTheLauncherFindsTheNumberAgain) {
    const korvelle::ShapeTables tables = korvelle::BuildShapeTables();
    const std::set<std::string> names(tables.ShapeNames.begin(), tables.ShapeNames.end());
    EXPECT_EQ(names.size(), static_cast<std::size_t>(kShapeCount));
}

TEST(ShowState, StartsWithTheTablesEmptyListsAndFirstShowSettings) {
    korvelle::ScriptedHost host;
    korvelle::ShowState state(host);
    EXPECT_EQ(state.ShapeNames[1], "Circle");
    EXPECT_TRUE(state.SetList.Empty());
    EXPECT_TRUE(state.Sparks.Empty());
    EXPECT_EQ(state.textureQuality, 4);
    EXPECT_EQ(state.TargetSprites, 1000);
    EXPECT_EQ(state.MemAllocLimit, 2621440);
    EXPECT_EQ(state.loadingBarVisible, 0);
}

TEST(ScriptedHost, PresentingAFrameMovesTimeOnSoWaitingLoopsEnd) {
    korvelle::ScriptedHost host;
    host.clock.Set(-10);  // across the clock's wrap too
    host.frameMilliSecs = 25;
    host.Present(platform::PresentMode::Paced);
    host.Present(platform::PresentMode::Paced);
    EXPECT_EQ(host.presents, 2);
    EXPECT_EQ(host.MilliSecs(), 40);
}

}  // namespace
}  // namespace korvelle_test
