// Meshes drawn on a real display and read back: texels, vertex colours, the order of
// opaque and blended surfaces, both vertex-data paths, and state that must not carry from
// one surface to the next. Skipped when no display can be opened.

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "mesh_fixture.h"
#include "support/pixels.h"
#include "platform/gl.h"
#include "prismatek/core/global.h"
#include "prismatek/surfaces/texture.h"

namespace korvelle_test {
namespace {

constexpr int kWindow = 64;

class MeshDrawing : public EngineGLTestOn<MeshTest> {
protected:
    // A view of width x height pixels at the window's top-left corner, cleared, that shows
    // -1 to 1 on x and y as a fogless camera at the origin looking along +z would.
    static void View(int width, int height, Rgb clear = {0, 0, 0}) {
        glViewport(0, kWindow - height, width, height);
        glScissor(0, kWindow - height, width, height);
        glClearColor(clear[0] / 255.0f, clear[1] / 255.0f, clear[2] / 255.0f, 1.0f);
        glDepthMask(GL_TRUE);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        glDisable(GL_FOG);
        glMatrixMode(GL_PROJECTION);
        glLoadIdentity();
        glOrtho(-1, 1, -1, 1, -10, 10);
        glMatrixMode(GL_MODELVIEW);
        glLoadIdentity();
    }

    // A texture of `texels` (0xRRGGBBAA, rows from the bottom) uploaded as its one frame.
    TTexture::Ptr Texture(int width, int height, const std::vector<std::uint32_t>& texels, int flags = 0) {
        std::vector<unsigned char> bytes;
        for (std::uint32_t t : texels)
            for (int shift : {24, 16, 8, 0}) bytes.push_back(static_cast<unsigned char>(t >> shift));
        // Made by the engine so its GL name belongs to the open display; the texels are
        // then replaced with the exact ones the test reads back.
        auto texture = TTexture::CreateTexture(width, height, flags, 1);
        const GLuint name = texture->gltex[0];
        glActiveTextureARB(GL_TEXTURE0_ARB);
        glBindTexture(GL_TEXTURE_2D, name);
        glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, bytes.data());
        glBindTexture(GL_TEXTURE_2D, 0);
        return texture;
    }

    // The square (x0, y0) to (x1, y1) at depth z, facing the camera, with the texture
    // spread over the whole view: u and v run from 0 at -1 to 1 at 1.
    static TSurface::Ptr Quad(TMesh& mesh, float x0 = -1, float y0 = -1, float x1 = 1, float y1 = 1, float z = 1) {
        auto s = mesh.CreateSurface();
        for (auto [x, y] : {std::array{x0, y0}, std::array{x0, y1}, std::array{x1, y1}, std::array{x1, y0}})
            s->AddVertex(x, y, z, (x + 1) / 2, (y + 1) / 2);
        s->AddTriangle(0, 1, 2);
        s->AddTriangle(0, 2, 3);
        return s;
    }

    // As the render pass does it: classified, then drawn.
    static void Draw(TMesh& mesh) {
        mesh.Alpha();
        mesh.Update();
    }

    // A mesh whose lit colour is its brush colour, whatever the lights.
    static TMesh::Ptr BrightMesh() {
        auto mesh = TMesh::CreateMesh(nullptr);
        mesh->EntityFX(TBrush::kFxFullBright);
        return mesh;
    }

    // Two opaque view-filling surfaces on unit 0, drawn in this order into a 2 x 2 view.
    static void DrawTexturedPair(const TTexture::Ptr& first, const TTexture::Ptr& second) {
        auto mesh = BrightMesh();
        Quad(*mesh)->brush->BrushTexture(first, 0, 0);
        Quad(*mesh)->brush->BrushTexture(second, 0, 0);
        View(2, 2);
        Draw(*mesh);
    }

};

TEST_F(MeshDrawing, ATexturedQuadModulatesItsExactTexels) {
    const std::vector<std::uint32_t> texels = {0xFF0000FF, 0x00FF00FF, 0x0000FFFF, 0xFFFFFFFF};
    const std::vector<Rgb> texel_rgb = {{0, 0, 255}, {255, 255, 255}, {255, 0, 0}, {0, 255, 0}};  // top row first
    auto texture = Texture(2, 2, texels);
    struct Case {
        Rgb colour;
        int tolerance;
    };
    for (const Case& c : {Case{{255, 255, 255}, 0}, Case{{255, 128, 64}, 1}}) {
        auto mesh = BrightMesh();
        Quad(*mesh);
        mesh->EntityColor(static_cast<float>(c.colour[0]), static_cast<float>(c.colour[1]),
                          static_cast<float>(c.colour[2]));
        mesh->EntityTexture(texture, 0, 0);
        // Each of the 2 x 2 pixel centres falls on a texel centre, so filtering mixes nothing.
        View(2, 2);
        Draw(*mesh);
        const auto pixels = ReadPixels(0, 0, 2, 2);
        for (std::size_t i = 0; i < 4; ++i) {
            Rgb want;
            for (int k = 0; k < 3; ++k) want[k] = texel_rgb[i][k] * c.colour[k] / 255;
            EXPECT_TRUE(Near(pixels[i], want, c.tolerance)) << "pixel " << i;
        }
        mesh->FreeEntity();
    }
}

TEST_F(MeshDrawing, VertexColoursReplaceTheBrushColourUnderTheAmbientLight) {
    struct Case {
        int fx;
        Rgb want;
    };
    const Case cases[] = {
        {TBrush::kFxFullBright, {255, 255, 255}},
        {TBrush::kFxFullBright | TBrush::kFxVertexColors, {51, 102, 204}},
        {TBrush::kFxVertexColors, {26, 51, 102}},  // the engine's ambient of 0.5, no lights
    };
    for (const Case& c : cases) {
        auto mesh = TMesh::CreateMesh(nullptr);
        auto quad = Quad(*mesh);
        for (int v = 0; v < 4; ++v) quad->VertexColor(v, 51, 102, 204);
        mesh->EntityFX(c.fx);
        View(2, 2);
        Draw(*mesh);
        EXPECT_TRUE(Near(PixelAt(0, 1), c.want, 1)) << "fx " << c.fx;
        EXPECT_TRUE(Near(PixelAt(1, 0), c.want, 1)) << "fx " << c.fx;
        mesh->FreeEntity();
    }
}

TEST_F(MeshDrawing, BlendedSurfacesDrawOverOpaqueOnesWhateverTheirListOrder) {
    auto mesh = BrightMesh();
    auto blended = Quad(*mesh);
    blended->brush->BrushColor(255, 0, 0);
    blended->brush->BrushAlpha(0.5f);
    Quad(*mesh)->brush->BrushColor(0, 255, 0);
    View(2, 2);
    Draw(*mesh);
    EXPECT_TRUE(Near(PixelAt(0, 1), {128, 128, 0}, 2));
}

TEST_F(MeshDrawing, CopiesSharingSurfacesDrawByTheirOwnClassification) {
    auto source = BrightMesh();
    Quad(*source);
    auto copy = std::static_pointer_cast<TMesh>(source->CopyEntity(nullptr));
    source->EntityAlpha(0.5f);

    View(2, 2, {0, 0, 255});
    source->Alpha();
    copy->Alpha();  // classified last, as an opaque mesh
    source->Update();
    EXPECT_TRUE(Near(PixelAt(0, 1), {128, 128, 255}, 2));
}

TEST_F(MeshDrawing, ClientArraysAndBufferObjectsDrawTheSamePixels) {
    constexpr int kCells = 16, kSide = 32;
    auto mesh = TMesh::CreateMesh(nullptr);
    mesh->EntityFX(TBrush::kFxFullBright | TBrush::kFxVertexColors);
    mesh->EntityTexture(Texture(2, 2, {0xFFFFFFFF, 0xFF8040FF, 0x80FF40FF, 0x4080FFFF}), 0, 0);
    auto grid = mesh->CreateSurface();
    for (int j = 0; j <= kCells; ++j) {
        for (int i = 0; i <= kCells; ++i) {
            const float x = -1 + 2.0f * i / kCells, y = -1 + 2.0f * j / kCells;
            const int v = grid->AddVertex(x, y, 1, (x + 1) / 2, (y + 1) / 2);
            grid->VertexColor(v, 255.0f * i / kCells, 255.0f * j / kCells, 128);
        }
    }
    for (int j = 0; j < kCells; ++j) {
        for (int i = 0; i < kCells; ++i) {
            const int v = j * (kCells + 1) + i, up = v + kCells + 1;
            grid->AddTriangle(v, up, up + 1);
            grid->AddTriangle(v, up + 1, v + 1);
        }
    }

    auto draw_both_ways = [&] {
        TGlobal::vbo_enabled = 1;
        View(kSide, kSide);
        Draw(*mesh);
        const auto buffered = ReadPixels(0, 0, kSide, kSide);
        EXPECT_NE(grid->vbo_id[TSurface::kVboCoords], 0u);
        TGlobal::vbo_enabled = 0;  // the buffers stay, unused
        View(kSide, kSide);
        Draw(*mesh);
        EXPECT_EQ(ReadPixels(0, 0, kSide, kSide), buffered);
        EXPECT_NE(grid->vbo_id[TSurface::kVboCoords], 0u);
        return buffered;
    };
    const auto before = draw_both_ways();

    // Grown after its buffers were made: the new corners mark positions and triangles
    // only, yet the colour and normal buffers must cover the new vertices too.
    const int a = grid->AddVertex(-0.5f, -0.5f, 0.5f), b = grid->AddVertex(-0.5f, 0.5f, 0.5f),
              c = grid->AddVertex(0.5f, -0.5f, 0.5f);
    grid->AddTriangle(a, b, c);
    EXPECT_NE(draw_both_ways(), before);

    // However few its triangles, a surface keeps drawing from its buffers, which follow
    // the cut.
    grid->ClearSurface(0, 1);
    grid->AddTriangle(0, kCells + 1, kCells + 2);
    EXPECT_NE(draw_both_ways(), before);
}

TEST_F(MeshDrawing, AnimatedMeshesDrawTheDeformedPositionsOnlyWhenTheyCoverTheSurface) {
    struct Case {
        const char* name;
        int anim_render;
        bool short_copy;
        bool moved;
    };
    const Case cases[] = {
        {"deformed", 1, false, true},
        {"not yet deformed", 0, false, false},
        {"copy shorter than its surface", 1, true, false},
    };
    for (const Case& c : cases) {
        auto mesh = BrightMesh();
        auto quad = Quad(*mesh, -1, -1, 0, 1);  // the left half
        auto deformed = platform::New<TSurface>();
        deformed->no_verts = quad->no_verts - (c.short_copy ? 1 : 0);
        deformed->vert_coords.assign(quad->vert_coords.begin(), quad->vert_coords.begin() + 3 * deformed->no_verts);
        for (std::size_t k = 0; k < deformed->vert_coords.size(); k += 3) deformed->vert_coords[k] += 1;
        mesh->anim_surf_list->AddLast(deformed);
        mesh->anim = 1;
        mesh->anim_render = c.anim_render;
        View(2, 2);
        Draw(*mesh);
        const Rgb white = {255, 255, 255}, black = {0, 0, 0};
        EXPECT_EQ(PixelAt(0, 1), c.moved ? black : white) << c.name;
        EXPECT_EQ(PixelAt(1, 1), c.moved ? white : black) << c.name;
        mesh->FreeEntity();
    }
}

TEST_F(MeshDrawing, AlphaTestTextureMatrixAndCombineScaleNeverCarryToTheNextSurface) {
    // A masked opaque surface sets the alpha test; the blended one after it, untextured and
    // at alpha 0.3, would lose every fragment to a test left on.
    auto mesh = BrightMesh();
    Quad(*mesh)->brush->BrushTexture(Texture(1, 1, {0xFFFFFFFF}, TTexture::kMasked), 0, 0);
    auto glass = Quad(*mesh);
    glass->brush->BrushColor(255, 0, 0);
    glass->brush->BrushAlpha(0.3f);
    View(2, 2);
    Draw(*mesh);
    EXPECT_TRUE(Near(PixelAt(0, 1), {255, 178, 178}, 2));

    // A texture shown at half size and turned, then a plain one on the same unit: the
    // second shows its texels where they belong.
    auto turned = Texture(2, 2, {0xFF0000FF, 0x00FF00FF, 0x0000FFFF, 0xFFFFFFFF});
    turned->ScaleTexture(0.5f, 0.5f);
    turned->RotateTexture(90);
    DrawTexturedPair(turned, Texture(2, 2, {0x102030FF, 0x405060FF, 0x708090FF, 0xA0B0C0FF}));
    EXPECT_EQ(ReadPixels(0, 0, 2, 2), (std::vector<Rgb>{{112, 128, 144}, {160, 176, 192}, {16, 32, 48}, {64, 80, 96}}));

    // A dot-product texture after a doubling one on the same unit. This combiner ignores
    // the scale on Mesa, so the unit's setting is read back as well as the pixel:
    // 4 x ((0.75 - 0.5) x 0.5 + ...) of (0.75, 0.5, 0.5) against white is 0.51.
    auto doubled = Texture(1, 1, {0x808080FF});
    doubled->blend = 5;
    auto dot = Texture(1, 1, {0xBF8080FF});
    dot->blend = 4;
    DrawTexturedPair(doubled, dot);
    EXPECT_TRUE(Near(PixelAt(0, 1), {129, 129, 129}, 4));
    GLfloat scale = 0;
    glActiveTextureARB(GL_TEXTURE0_ARB);
    glGetTexEnvfv(GL_TEXTURE_ENV, GL_RGB_SCALE, &scale);
    EXPECT_EQ(scale, 1.0f);
}

TEST_F(MeshDrawing, ASurfaceWhoseCornersNameMissingVerticesIsLeftOut) {
    auto mesh = BrightMesh();
    auto broken = Quad(*mesh, -1, -1, 0, 1);
    broken->AddTriangle(0, 1, 40);
    Quad(*mesh, 0, -1, 1, 1)->brush->BrushColor(0, 255, 0);
    View(2, 2);
    Draw(*mesh);
    EXPECT_EQ(PixelAt(0, 1), (Rgb{0, 0, 0}));
    EXPECT_EQ(PixelAt(1, 1), (Rgb{0, 255, 0}));
}

}  // namespace
}  // namespace korvelle_test
