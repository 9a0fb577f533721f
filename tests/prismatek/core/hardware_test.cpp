// Reading the extension string into capability flags, and the report's exact form.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "prismatek/core/global.h"
#include "prismatek/core/hardware.h"
#include "prismatek/surfaces/texture.h"
#include "support/engine_test.h"
#include "support/scratch_folder.h"

namespace korvelle_test {
namespace {

// Each test puts back the driver facts it wrote by hand.
class HardwareInfoTest : public EngineTest {
protected:
    // The driver facts are static, so without this reset a value one test writes would show up in
    // the next test's report. The empty extension string is parsed again so every capability flag
    // returns to zero, as the first case below shows for an empty string.
    void TearDown() override {
        EngineTest::TearDown();
        THardwareInfo::Vendor = THardwareInfo::Renderer = THardwareInfo::OGLVersion = "";
        THardwareInfo::Extensions = "";
        THardwareInfo::ParseExtensions();
        THardwareInfo::MaxTextures = THardwareInfo::MaxTexSize = THardwareInfo::MaxLights = 0;
    }

    // Gathers the twelve capability flags in one fixed order so a case can compare them all at
    // once; this order must match the column comment on Case::flags.
    static std::vector<int> Flags() {
        using H = THardwareInfo;
        return {H::VBOSupport, H::S3TCSupport, H::MultiTexSupport, H::TexBlendSupport,
                H::CubemapSupport, H::DepthmapSupport, H::VPSupport, H::FPSupport,
                H::ShaderSupport, H::VSSupport, H::FSSupport, H::SLSupport};
    }
};

// Each case sets the extension string, parses it again and compares all twelve flags. The combined
// shader flag comes on only in the case that also names the fragment shader, while the vertex
// shader flag comes on without it. A trailing blank still lets the last name count.
TEST_F(HardwareInfoTest, ExtensionNamesSetTheirFlags) {
    struct Case {
        const char* extensions;
        std::vector<int> flags;  // VBO S3TC Multi TexBlend Cube Depth VP FP Shader VS FS SL
    };
    const Case cases[] = {
        {"", {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
        {"GL_ARB_multitexture GL_ARB_vertex_buffer_object ", {1, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
        {"GL_ARB_shader_objects GL_ARB_vertex_shader", {0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 0, 0}},
        {"GL_ARB_shader_objects GL_ARB_vertex_shader GL_ARB_fragment_shader", {0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 0}},
        {"GL_EXT_texture_compression_s3tc GL_EXT_texture_env_combine GL_ARB_texture_cube_map GL_ARB_depth_texture "
         "GL_ARB_vertex_program GL_ARB_fragment_program GL_ARB_shading_language_100",
         {0, 1, 0, 1, 1, 1, 1, 1, 0, 0, 0, 1}},
        {"gl_arb_multitexture", {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}},  // names are case-sensitive
    };
    for (const Case& c : cases) {
        THardwareInfo::Extensions = c.extensions;
        THardwareInfo::ParseExtensions();
        // Streaming the extension string names the failing case in the message, since one loop
        // covers every case.
        EXPECT_EQ(Flags(), c.flags) << c.extensions;
    }
}

// The report before any query. The first three labels are padded to sixteen characters and the
// three Max labels to nineteen, so values start in one column. A blank line follows the extension
// list even when it is empty, and "- Ready -" ends the report.
const std::vector<std::string> kEmptyReport = {
    "Prismatek Hardwareinfo:", "", "Vendor:         ", "Renderer:       ", "OpenGL-Version: ", "",
    "Max Texture Units: 0", "Max Texture Size:  0", "Max Lights:        0", "", "OpenGL Extensions:", "",
    "- Ready -"};

TEST_F(HardwareInfoTest, ReportBeforeAnyQueryShowsEmptyValues) {
    EXPECT_EQ(THardwareInfo::ReportLines(), kEmptyReport);
}

// Values follow the padded labels unchanged, including the blank inside "R x". Each extension name
// gets its own line between the heading and the blank line before the end marker.
TEST_F(HardwareInfoTest, ReportPadsLabelsAndListsEveryExtension) {
    THardwareInfo::Vendor = "V";
    THardwareInfo::Renderer = "R x";
    THardwareInfo::OGLVersion = "2.1";
    THardwareInfo::MaxTextures = 8;
    THardwareInfo::MaxTexSize = 16384;
    THardwareInfo::MaxLights = 8;
    // A name after a double blank and a last name without a blank after it both list.
    THardwareInfo::Extensions = "GL_ARB_multitexture  GL_ARB_vertex_buffer_object GL_last";
    const std::vector<std::string> expected = {
        "Prismatek Hardwareinfo:", "", "Vendor:         V", "Renderer:       R x", "OpenGL-Version: 2.1", "",
        "Max Texture Units: 8", "Max Texture Size:  16384", "Max Lights:        8", "", "OpenGL Extensions:",
        "GL_ARB_multitexture", "GL_ARB_vertex_buffer_object", "GL_last", "", "- Ready -"};
    EXPECT_EQ(THardwareInfo::ReportLines(), expected);
}

// DisplayInfo(1) writes the report to PrismatekLog.txt in the current folder with CR LF endings
// and prints nothing. DisplayInfo(0) prints it with plain LF endings and creates no file.
TEST_F(HardwareInfoTest, ReportGoesToTheFileWithCrLfOrToStandardOutput) {
    namespace fs = std::filesystem;
    const ScratchFolder folder;
    const InFolder in_folder(folder.Path());
    {
        // An older file longer than the new report shows that DisplayInfo replaces the file
        // instead of writing over its start; any leftover bytes would break the comparison.
        std::ofstream("PrismatekLog.txt") << "an older report that is much longer than the new one\n";
    }

    ::testing::internal::CaptureStdout();
    THardwareInfo::DisplayInfo(1);
    EXPECT_EQ(::testing::internal::GetCapturedStdout(), "");
    // Binary mode keeps each CR LF pair intact, so the line endings DisplayInfo wrote are what is
    // compared.
    std::ifstream in("PrismatekLog.txt", std::ios::binary);
    const std::string written((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::string expected;
    for (const auto& line : kEmptyReport) expected += line + "\r\n";
    EXPECT_EQ(written, expected);

    // The file is removed first, so the last check proves that mode 0 never creates it.
    fs::remove("PrismatekLog.txt");
    ::testing::internal::CaptureStdout();
    THardwareInfo::DisplayInfo(0);
    std::string printed;
    for (const auto& line : kEmptyReport) printed += line + "\n";
    EXPECT_EQ(::testing::internal::GetCapturedStdout(), printed);
    EXPECT_FALSE(fs::exists("PrismatekLog.txt"));
}

using GraphicsSettings = EngineTest;

// Depth 0 means 16 in modes 0 and 1, and other depths pass through unchanged in those modes. Every
// other mode tried here (2, 7 and -1) gives 0 whatever the depth.
TEST_F(GraphicsSettings, DisplayDepthFollowsTheMode) {
    struct Case {
        int depth, mode, expected;
    };
    const Case cases[] = {{0, 0, 16}, {0, 1, 16}, {24, 0, 24}, {32, 1, 32}, {32, 2, 0}, {24, 7, 0}, {0, -1, 0}};
    for (const Case& c : cases)
        EXPECT_EQ(TGlobal::DisplayDepth(c.depth, c.mode), c.expected) << c.depth << " in mode " << c.mode;
}

// GraphicsInit appends a default filter on each call instead of replacing the list, so two calls
// leave two identical filters.
TEST_F(GraphicsSettings, EachSetUpAddsOneMoreDefaultTextureFilter) {
    TGlobal::GraphicsInit();
    TGlobal::GraphicsInit();
    ASSERT_EQ(TTexture::filter_list.Count(), 2u);
    for (const auto& filter : TTexture::filter_list) {
        EXPECT_EQ(filter->text, "");  // matches every file name
        EXPECT_EQ(filter->flags, TTexture::kColor | TTexture::kMipmapped);
    }
}

// Each component is divided by 255 with no clamp, so 510 gives 2.0 and -51 gives -0.2.
TEST_F(GraphicsSettings, AmbientLightScalesWithoutClamping) {
    TGlobal::AmbientLight(255, 255, 255);
    EXPECT_EQ(std::vector<float>({TGlobal::ambient_red, TGlobal::ambient_green, TGlobal::ambient_blue}),
              std::vector<float>({1.0f, 1.0f, 1.0f}));
    TGlobal::AmbientLight(510, 0, -51);
    EXPECT_FLOAT_EQ(TGlobal::ambient_red, 2.0f);
    EXPECT_FLOAT_EQ(TGlobal::ambient_green, 0.0f);
    EXPECT_FLOAT_EQ(TGlobal::ambient_blue, -0.2f);
}

}  // namespace
}  // namespace korvelle_test
