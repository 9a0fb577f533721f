/*
 * Tests the video-memory figures: GetVramSize's index bounds against a fake query, the clamp of
 * byte counts into a signed 32-bit figure, and DrmVramBytes over scratch folders laid out like
 * sysfs's DRM tree.
 */
#include <gtest/gtest.h>

#include "support/scratch_folder.h"
#include "vramsize/drm_vram.h"
#include "vramsize/vramsize.h"

namespace korvelle_test {
namespace {

// Two values give a count of 2, so index 2 is out of range just as -1 is; once the list is empty,
// index 0 is too.
TEST(GetVramSize, PicksTheDisplayAtTheIndexOrMinusOne) {
    korvelle::FakeVramQuery query;
    query.values = {268435456, 0};
    EXPECT_EQ(korvelle::GetVramSize(query, 0), 268435456);
    EXPECT_EQ(korvelle::GetVramSize(query, 1), 0);
    EXPECT_EQ(korvelle::GetVramSize(query, 2), -1);
    EXPECT_EQ(korvelle::GetVramSize(query, -1), -1);
    query.values.clear();
    EXPECT_EQ(korvelle::GetVramSize(query, 0), -1);
}

// 2 << 30 is 2147483648, one above kMaxVramFigure, so it is clamped to it.
TEST(SaturateVramFigure, TwoGibibytesAndMoreStayPositive) {
    EXPECT_EQ(korvelle::SaturateVramFigure(int64_t{1} << 30), 1 << 30);
    EXPECT_EQ(korvelle::SaturateVramFigure(int64_t{2} << 30), 2147483647);
    EXPECT_EQ(korvelle::SaturateVramFigure(int64_t{24} << 30), 2147483647);
    EXPECT_EQ(korvelle::SaturateVramFigure(-4), 0);
}

// card0's only output is disconnected, so card1 wins through its connected output; renderDxxx is
// not a card name.
TEST(DrmVramBytes, TheCardThatDrivesAConnectedOutput) {
    ScratchFolder drm;
    drm.Write("card0/device/mem_info_vram_total", "536870912\n");
    drm.Write("card0-DP-1/status", "disconnected\n");
    drm.Write("card1/device/mem_info_vram_total", "8589934592\n");
    drm.Write("card1-HDMI-A-1/status", "connected\n");
    drm.Write("renderD128/device/mem_info_vram_total", "1\n");
    EXPECT_EQ(korvelle::DrmVramBytes(drm.Path()), 8589934592);
}

// card0 has no figure file and card1's text does not parse; card2 is the first that tells.
TEST(DrmVramBytes, ElseTheFirstCardThatTellsElseNothing) {
    ScratchFolder drm;
    EXPECT_FALSE(korvelle::DrmVramBytes(drm.Path()));
    drm.Write("card0/device/vendor", "0x8086\n");  // a card without the figure
    drm.Write("card1/device/mem_info_vram_total", "garbage\n");
    EXPECT_FALSE(korvelle::DrmVramBytes(drm.Path()));
    drm.Write("card2/device/mem_info_vram_total", "4294967296\n");
    EXPECT_EQ(korvelle::DrmVramBytes(drm.Path()), 4294967296);
}

}  // namespace
}  // namespace korvelle_test
