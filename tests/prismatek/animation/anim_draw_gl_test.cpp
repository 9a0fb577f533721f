// A skinned mesh drawn through the render pass at two frames of its animation: the pixels
// show it where its bone put it, from the client arrays and from buffer objects alike.

#include <gtest/gtest.h>

#include <tuple>

#include "anim_fixture.h"
#include "prismatek/core/camera.h"
#include "support/pixels.h"

namespace korvelle_test {
namespace {

constexpr int kWindow = 64;
const Rgb kRed{255, 0, 0};
const Rgb kBlack{0, 0, 0};

using SkinnedDrawing = EngineGLTestOn<AnimationTest>;

// A full-bright red square of side 1 at depth 5, cut into cells x cells squares, every
// vertex on bone "root"; the bone moves 2 to the right from frame 0 to frame 10.
TMesh::Ptr SlidingSquare(int cells) {
    auto mesh = TMesh::CreateMesh(nullptr);
    mesh->anim = 1;
    mesh->anim_seqs_last[0] = 10;
    mesh->EntityColor(255, 0, 0);
    mesh->EntityFX(TBrush::kFxFullBright);
    mesh->PositionEntity(0, 0, 5, 1);
    auto surface = mesh->CreateSurface();
    const float step = 1.0f / static_cast<float>(cells);
    for (int row = 0; row <= cells; ++row)
        for (int col = 0; col <= cells; ++col)
            surface->AddVertex(-0.5f + step * static_cast<float>(col), -0.5f + step * static_cast<float>(row), 0);
    for (int row = 0; row < cells; ++row) {
        for (int col = 0; col < cells; ++col) {
            const int corner = row * (cells + 1) + col;
            surface->AddTriangle(corner, corner + cells + 1, corner + cells + 2);
            surface->AddTriangle(corner, corner + cells + 2, corner + 1);
        }
    }
    auto deformed = AddDeformedCopy(*mesh, *surface);
    auto root = AddBone(*mesh, mesh, "root", {0, 0, 0}, 10);
    for (int v = 0; v < surface->no_verts; ++v) SetSlot(*deformed, v, 1, 1, 1.0f);
    SetPositionKey(*root, 0, {0, 0, 0});
    SetPositionKey(*root, 10, {2, 0, 0});
    return mesh;
}

TEST_F(SkinnedDrawing, TheSquareIsDrawnWhereItsBoneStands) {
    auto camera = TCamera::CreateCamera(nullptr);
    camera->CameraClsColor(0, 0, 0);
    // Half the view spans 5 units at depth 5: the bone's 2 units are 2/5 of that, 12.8 pixels.
    const int centre = kWindow / 2, moved = centre + 13;
    struct Case {
        const char* what;
        int cells;
        bool buffers;
    };
    const Case cases[] = {{"client arrays", 1, false}, {"buffer objects", 12, true}};
    const int supported = TGlobal::vbo_enabled;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TGlobal::vbo_enabled = c.buffers ? supported : 0;
        auto mesh = SlidingSquare(c.cells);
        for (const auto& [frame, lit, dark] : {std::tuple{0.0f, centre, moved}, std::tuple{10.0f, moved, centre}}) {
            mesh->SetAnimTime(frame, 0);
            TGlobal::RenderWorld();
            EXPECT_TRUE(Near(PixelAt(lit, centre), kRed, 8)) << "frame " << frame;
            EXPECT_TRUE(Near(PixelAt(dark, centre), kBlack, 8)) << "frame " << frame;
        }
        const bool buffered = mesh->anim_surf_list->First()->vbo_id[TSurface::kVboCoords] != 0;
        EXPECT_EQ(buffered, c.buffers && supported != 0);
        mesh->FreeEntity();
    }
    TGlobal::vbo_enabled = supported;
}

}  // namespace
}  // namespace korvelle_test
