// Runs the sample program under the display and looks at the last frame it drew: the
// engine's end-to-end smoke test. The places checked follow the sample's scene in its
// 640 x 480 window: a full-bright red cube straight ahead, a scaled textured sprite up
// left and up right (centres 160 pixels either side of the middle, 64 above it), a swaying
// magenta ribbon standing below the cube, the frame counter at the top-left corner.

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "support/gl_fixture.h"
#include "support/pixels.h"

namespace korvelle_test {
namespace {

struct Frame {
    int width = 0, height = 0;
    std::vector<unsigned char> pixels;

    Rgb At(int x, int y) const {
        const auto i = (static_cast<std::size_t>(y) * width + x) * 3;
        return {pixels[i], pixels[i + 1], pixels[i + 2]};
    }
    // How many pixels of the rectangle are within `tolerance` of `colour` in every channel.
    int Count(int x0, int y0, int x1, int y1, Rgb colour, int tolerance) const {
        int n = 0;
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x) n += static_cast<bool>(Near(At(x, y), colour, tolerance));
        return n;
    }
};

Frame ReadPpm(const std::filesystem::path& path) {
    Frame frame;
    std::ifstream in(path, std::ios::binary);
    std::string magic;
    int max = 0;
    in >> magic >> frame.width >> frame.height >> max;
    in.get();
    if (magic != "P6" || max != 255 || frame.width <= 0 || frame.height <= 0) return {};
    frame.pixels.resize(static_cast<std::size_t>(frame.width) * frame.height * 3);
    in.read(reinterpret_cast<char*>(frame.pixels.data()), static_cast<std::streamsize>(frame.pixels.size()));
    if (!in) return {};
    return frame;
}

// Runs the command and answers its exit status, with its standard output in `output`.
int RunCommand(const std::string& command, std::string& output) {
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return -1;
    char buffer[256];
    while (fgets(buffer, sizeof buffer, pipe)) output += buffer;
    const int status = pclose(pipe);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

const Rgb kClear{16, 24, 48};
const Rgb kRed{255, 0, 0};
const Rgb kOrange{255, 160, 0};
const Rgb kGreen{40, 200, 80};
const Rgb kWhite{255, 255, 255};
const Rgb kMagenta{255, 0, 255};
// The accumulation buffer averages the anti-aliased passes in its own precision.
constexpr int kTolerance = 24;

TEST(Sample, DrawsItsSceneAndTextAndExitsCleanly) {
    if (!std::getenv("DISPLAY")) {
        if (DisplayPromised()) FAIL() << "the virtual display is not there";
        GTEST_SKIP() << "no display";
    }
    const auto file = std::filesystem::temp_directory_path() /
                      ("prismatek_sample_" + std::to_string(getpid()) + ".ppm");
    std::string output;
    ASSERT_EQ(RunCommand(std::string(PRISMATEK_SAMPLE) + " --save-frame '" + file.string() + "'", output), 0);
    EXPECT_NE(output.find("Under the centre: cube"), std::string::npos) << output;

    const Frame frame = ReadPpm(file);
    std::filesystem::remove(file);
    ASSERT_EQ(frame.width, 640);
    ASSERT_EQ(frame.height, 480);

    EXPECT_GT(frame.Count(0, 0, 640, 480, kClear, 2), 640 * 480 / 4) << "the camera clears to its colour";
    EXPECT_EQ(frame.Count(316, 236, 324, 244, kRed, kTolerance), 64) << "the cube straight ahead";
    // Each sprite is the 32-texel tile of 8-texel squares, scaled by 1.5 to 96 pixels: the
    // middles of its corner squares lie 36 pixels from its centre, orange at the top left.
    for (int x : {160, 480}) {
        SCOPED_TRACE(x < 320 ? "left sprite" : "right sprite");
        const struct {
            int dx, dy;
            Rgb colour;
        } corners[] = {{-36, -36, kOrange}, {36, -36, kGreen}, {-36, 36, kGreen}, {36, 36, kOrange}};
        for (const auto& c : corners)
            EXPECT_EQ(frame.Count(x + c.dx - 3, 176 + c.dy - 3, x + c.dx + 3, 176 + c.dy + 3, c.colour, kTolerance), 36)
                << "corner square at " << c.dx << ", " << c.dy;
    }
    EXPECT_GT(frame.Count(8, 8, 208, 24, kWhite, kTolerance), 100) << "the frame counter";
    // The model the sample wrote, loaded and swaying: its base stands below the cube, and by
    // the last frame it has bent to the right, away from where it stands upright.
    EXPECT_GE(frame.Count(316, 440, 328, 448, kMagenta, kTolerance), 90) << "the model's base";
    EXPECT_EQ(frame.Count(312, 336, 328, 352, kMagenta, kTolerance), 0) << "the model's top, had it not bent";
    EXPECT_GT(frame.Count(340, 330, 400, 400, kMagenta, kTolerance), 500) << "the model's bent top";
}

}  // namespace
}  // namespace korvelle_test
