#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "show/choreography/camera_paths.h"
#include "show/programme/programme_plan.h"
#include "show/base/shape_tables.h"
#include "show/base/state.h"
#include "support/show_scene.h"

namespace korvelle_test {
namespace {

using korvelle::kShapeCount;

// Row 0 stands for "no shape": the launcher's answer when nothing is chosen, so its
// duration list then shows "Automatic" and nothing offers it.
TEST(ShapeTables, RowZeroIsNoShapeWithAnAutomaticDuration) {
    const korvelle::ShapeTables tables = korvelle::BuildShapeTables();
    EXPECT_EQ(tables.ShapeNames[0], "Unused");
    EXPECT_EQ(tables.ShapeAllowed[0], 0);
    EXPECT_NE(tables.ShapeTracked[0], 0);
    EXPECT_EQ(tables.ShapeMin[0], 0);
    EXPECT_EQ(tables.ShapeMax[0], 0);
}

// The generator deals a folder into batches of ShapeMax and drops a last batch below
// ShapeMin: every full batch must have enough pictures for the shape, a batch is never
// empty, and a limit of 0 (one set of the whole folder) never comes from a shape. The
// launcher divides the folder's count by ShapeMax for its batch estimate.
TEST(ShapeTables, EveryShapeDealsBatchesOfAtLeastOneAndNoMoreThanItsLimit) {
    const korvelle::ShapeTables tables = korvelle::BuildShapeTables();
    for (int shape = 1; shape < kShapeCount; ++shape) {
        SCOPED_TRACE(tables.ShapeNames[shape]);
        EXPECT_GE(tables.ShapeMin[shape], 1);
        EXPECT_LE(tables.ShapeMin[shape], tables.ShapeMax[shape]);
        const auto plans = korvelle::DealGeneratedSets(
            std::vector<std::string>(static_cast<std::size_t>(tables.ShapeMax[shape]) * 2 + 1, "p.png"),
            tables.ShapeMin[shape], tables.ShapeMax[shape], nullptr);
        EXPECT_GE(plans.size(), 2u);
        for (const auto& plan : plans) EXPECT_GE(static_cast<int>(plan.paths.size()), tables.ShapeMin[shape]);
        EXPECT_TRUE(korvelle::DealGeneratedSets({}, tables.ShapeMin[shape], tables.ShapeMax[shape], nullptr).empty());
    }
}

// The launcher lists the offered shapes by name (and reads the number back from the
// chosen name): there is something to offer, and each offered name is printable text.
TEST(ShapeTables, OfferedShapesHavePrintableNames) {
    const korvelle::ShapeTables tables = korvelle::BuildShapeTables();
    int offered = 0;
    for (int shape = 1; shape < kShapeCount; ++shape) {
        if (tables.ShapeAllowed[shape] == 0) continue;
        ++offered;
        const std::string& name = tables.ShapeNames[shape];
        EXPECT_FALSE(name.empty()) << shape;
        for (const char c : name) EXPECT_TRUE(c >= ' ' && c <= '~') << shape << ": " << name;
    }
    EXPECT_GT(offered, 0);
}

// A tracked shape gets untimed sets: it ends only because the camera reaches the end of
// its path. So exactly the shapes the camera follows a path through are tracked.
class TrackedShapes : public ShowSceneTest {};

TEST_F(TrackedShapes, AreTheShapesWithACameraPath) {
    const korvelle::ShapeTables tables = korvelle::BuildShapeTables();
    for (int shape = 1; shape < kShapeCount; ++shape) {
        SCOPED_TRACE(tables.ShapeNames[shape]);
        korvelle::SetPositionMode(show, shape);
        EXPECT_EQ(tables.ShapeTracked[shape] != 0, !show.program.CameraPositionList.Empty());
    }
}

TEST(ShapeTables, NamesAreUniqueSoTheLauncherFindsTheNumberAgain) {
    const korvelle::ShapeTables tables = korvelle::BuildShapeTables();
    const std::set<std::string> names(tables.ShapeNames.begin(), tables.ShapeNames.end());
    EXPECT_EQ(names.size(), static_cast<std::size_t>(kShapeCount));
}

TEST(ShowState, StartsWithTheTablesEmptyListsAndFirstShowSettings) {
    korvelle::ScriptedHost host;
    korvelle::ShowState show(host);
    EXPECT_EQ(show.ShapeNames[1], "Circle");
    EXPECT_TRUE(show.program.SetList.Empty());
    EXPECT_TRUE(show.program.Sparks.Empty());
    EXPECT_EQ(show.settings.textureQuality, 4);
    EXPECT_EQ(show.settings.TargetSprites, 1000);
    EXPECT_EQ(show.settings.MemAllocLimit, 2621440);
    EXPECT_EQ(show.progressBar.loadingBarVisible, 0);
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
