// The frame loop on the virtual display: the statistics overlay appears over the scene
// only once the pointer period is opened.

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "platform/keycodes.h"
#include "show/choreography/image_set.h"
#include "support/pixels.h"
#include "support/scripted_show.h"
#include "support/show_display_test.h"

namespace korvelle_test {
namespace {

class LoopDisplayTest : public ShowDisplayTest {};

// Counts the pixels whose three channels all exceed 200, taken as the overlay's white text; each
// comparison result adds as 0 or 1.
int WhitePixels(const std::vector<Rgb>& pixels) {
    int white = 0;
    for (const auto& p : pixels) white += p[0] > 200 && p[1] > 200 && p[2] > 200;
    return white;
}

TEST_F(LoopDisplayTest, TheStatisticsAreDrawnOverTheSceneOnceThePointerPeriodOpens) {
    if (!StartShow()) GTEST_SKIP() << "no display can be opened here";
    state.sets.ActiveImageSet = std::make_shared<korvelle::TImageSet>();
    state.sets.ActiveImageSet->name = "Summer";
    // The last frame is put 16 ms back, so the first played frame measures a normal 16 ms step.
    state.loop.lastFrame = host.MilliSecs() - 16;
    std::vector<int> firstLine, lastLine;
    ScriptedShow driver(state, host);
    // Tilde is tapped for the third of four frames; after each frame a 400 by 16 strip is read
    // near the top and one near the bottom of the display.
    driver.Play({Tap(3, platform::key::Tilde)}, 4, [&](int) {
        firstLine.push_back(WhitePixels(ReadPixels(15, 15, 400, 16)));
        lastLine.push_back(WhitePixels(ReadPixels(15, platform::DisplayHeight() - 30, 400, 16)));
    });
    ASSERT_EQ(firstLine.size(), 4u);
    // Index 1 is the second frame, before Tilde: no overlay yet. From index 2 on, the overlay
    // shows in the frame the key came in, on both lines, and stays for the fourth frame.
    EXPECT_EQ(firstLine[1], 0);
    EXPECT_GT(firstLine[2], 100);
    EXPECT_GT(lastLine[2], 100);
    EXPECT_GT(firstLine[3], 100);
}

}  // namespace
}  // namespace korvelle_test
