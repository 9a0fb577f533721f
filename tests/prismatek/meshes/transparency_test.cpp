// Which brushes ask for blending and which surfaces a mesh marks blended, per mesh even
// when copies share the surfaces.

#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "mesh_fixture.h"
#include "prismatek/meshes/transparency.h"
#include "prismatek/surfaces/texture.h"

namespace korvelle_test {
namespace {

// Only the flags are set; everything else keeps the texture's defaults.
TTexture::Ptr TextureWithFlags(int flags) {
    auto t = platform::New<TTexture>();
    t->flags = flags;
    return t;
}

TEST(BrushBlending, EachRuleAsksByItself) {
    struct Case {
        const char* name;
        std::function<void(TBrush&)> paint;
        int asks;
    };
    // Alpha asks only when below 1, so 1.5 does not. Blend asks for 2 and 3, not for 1 or 4. fx
    // asks whenever bit 32 is set, alone or with others. An alpha-flagged texture counts only in
    // slot 0, and a masked one never does.
    const Case cases[] = {
        {"new brush", [](TBrush&) {}, 0},
        {"alpha 0.99", [](TBrush& b) { b.alpha = 0.99f; }, 1},
        {"alpha 1.5", [](TBrush& b) { b.alpha = 1.5f; }, 0},
        {"blend 1", [](TBrush& b) { b.blend = 1; }, 0},
        {"blend 2", [](TBrush& b) { b.blend = 2; }, 1},
        {"blend 3", [](TBrush& b) { b.blend = 3; }, 1},
        {"blend 4", [](TBrush& b) { b.blend = 4; }, 0},
        {"fx 31", [](TBrush& b) { b.fx = 31; }, 0},
        {"fx 32 with others", [](TBrush& b) { b.fx = 32 | 1 | 16; }, 1},
        {"alpha texture in slot 0", [](TBrush& b) { b.tex[0] = TextureWithFlags(TTexture::kAlpha); }, 1},
        {"alpha texture in slot 1 only", [](TBrush& b) { b.tex[1] = TextureWithFlags(TTexture::kAlpha); }, 0},
        {"masked texture in slot 0", [](TBrush& b) { b.tex[0] = TextureWithFlags(TTexture::kMasked); }, 0},
    };
    for (const Case& c : cases) {
        TBrush brush;
        c.paint(brush);
        EXPECT_EQ(BrushAsksForBlending(&brush), c.asks) << c.name;
    }
    // A null brush never asks.
    EXPECT_EQ(BrushAsksForBlending(nullptr), 0);
}

class Transparency : public MeshTest {};

// Each case checks the result, the marks written to the surfaces' alpha_enable and the mesh's own
// alpha_marks, which must match. Entity alpha or any fade marks every surface. A surface's own
// brush marks only that surface, and a surface with no brush is treated as opaque.
TEST_F(Transparency, EntityBrushAndFadeMarkEverySurfaceAndASurfaceBrushOnlyItself) {
    struct Case {
        const char* name;
        float entity_alpha, fade;
        std::vector<float> surface_alphas;  // negative: the surface has no brush
        std::vector<int> marks;
        int result;
    };
    const Case cases[] = {
        {"all opaque", 1, 0, {1, 1}, {0, 0}, 0},
        {"entity alpha", 0.5f, 0, {1, 1}, {1, 1}, 1},
        {"one surface first", 1, 0, {0.5f, 1}, {1, 0}, 1},
        {"one surface last", 1, 0, {1, 0.5f}, {0, 1}, 1},
        {"any fade", 1, 0.01f, {1, 1}, {1, 1}, 1},
        {"surface without a brush", 1, 0, {-1}, {0}, 0},
        {"no surfaces, fading", 1, 0.5f, {}, {}, 0},
        {"no surfaces, entity alpha", 0.5f, 0, {}, {}, 1},
    };
    for (const Case& c : cases) {
        auto mesh = TMesh::CreateMesh(nullptr);
        mesh->brush->alpha = c.entity_alpha;
        mesh->fade_alpha = c.fade;
        std::vector<TSurface::Ptr> surfaces;
        for (float alpha : c.surface_alphas) {
            auto s = mesh->CreateSurface();
            // A negative alpha in the table removes the surface's brush instead of setting it.
            if (alpha < 0) s->brush = nullptr;
            else s->brush->alpha = alpha;
            s->alpha_enable = 1;  // a mark from an earlier pass is always rewritten
            surfaces.push_back(s);
        }
        EXPECT_EQ(mesh->Alpha(), c.result) << c.name;
        std::vector<int> marks, own;
        for (const auto& s : surfaces) marks.push_back(s->alpha_enable);
        for (auto m : mesh->alpha_marks) own.push_back(m);
        EXPECT_EQ(marks, c.marks) << c.name;
        EXPECT_EQ(own, c.marks) << c.name;
        // Frees each mesh so the cases do not share state.
        mesh->FreeEntity();
    }
}

TEST_F(Transparency, CopiesSharingSurfacesKeepTheirOwnMarks) {
    auto source = TMesh::CreateMesh(nullptr);
    AddTriangleSurface(*source);
    AddTriangleSurface(*source)->brush->alpha = 0.5f;
    // CopyEntity returns the base entity pointer, so the cast is needed to reach alpha_marks.
    auto copy = std::static_pointer_cast<TMesh>(source->CopyEntity(nullptr));
    ASSERT_EQ(copy->surf_list, source->surf_list);

    source->EntityAlpha(0.5f);
    // The render pass classifies every mesh before it draws any; the copy comes last.
    EXPECT_EQ(source->Alpha(), 1);
    EXPECT_EQ(copy->Alpha(), 1);
    // Surfaces are shared, so each alpha_enable holds whatever the last mesh classified wrote.
    // Only the per-mesh alpha_marks keep the source's {1, 1} apart from the copy's {0, 1}, where
    // the copy is marked only by the surface brush.
    EXPECT_EQ(std::vector<int>(source->alpha_marks.begin(), source->alpha_marks.end()), (std::vector<int>{1, 1}));
    EXPECT_EQ(std::vector<int>(copy->alpha_marks.begin(), copy->alpha_marks.end()), (std::vector<int>{0, 1}));

    // Made opaque, the source's next classification clears its marks.
    source->EntityAlpha(1.0f);
    source->Alpha();
    // Only the second surface's own brush alpha still marks it.
    EXPECT_EQ(std::vector<int>(source->alpha_marks.begin(), source->alpha_marks.end()), (std::vector<int>{0, 1}));
}

}  // namespace
}  // namespace korvelle_test
