/*
 * Checks, without drawing, how an entity's appearance is kept. The material setters and
 * EntityTexture write into the entity's own brush. PaintEntity replaces that brush with a copy of
 * another brush but keeps the texture frame. BoundingSphereNew answers a centre and a radius
 * worked out from the entity's position, rotation, scale and cull radius. Each test starts from a
 * fresh pivot made after the engine fixture's own set-up, and BoxedEntity supplies a bounds centre
 * away from the origin, so the sphere's centre can be seen to turn and scale with the entity.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "prismatek/core/entity.h"
#include "prismatek/core/pivot.h"
#include "prismatek/surfaces/brush.h"
#include "prismatek/surfaces/texture.h"
#include "support/engine_test.h"
#include "support/geometry.h"

namespace korvelle_test {
namespace {

using Entity = std::shared_ptr<TEntity>;

// Only the frame count matters to these tests, since EntityTexture clamps the requested frame
// against no_frames: with 3 frames, the frames 0 to 2 are allowed.
std::shared_ptr<TTexture> TextureOfFrames(int frames) {
    auto t = platform::New<TTexture>();
    t->no_frames = frames;
    return t;
}

// Stands in for a mesh: an entity whose bounding box is centred off its origin.
class BoxedEntity : public TPivot {
public:
    float centre[3] = {0, 0, 0};
    // Always answers the fixed centre and reports true, so the bounding sphere is built around
    // this point instead of the entity's origin.
    bool BoundsCentre(float& x, float& y, float& z) const override {
        x = centre[0], y = centre[1], z = centre[2];
        return true;
    }
    static std::shared_ptr<BoxedEntity> Create() {
        auto e = platform::New<BoxedEntity>();
        // Joins the world with no parent before the test moves, turns and scales it.
        e->JoinWorld(nullptr);
        return e;
    }
};

class Appearance : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // A fresh pivot with no parent for each test, made only after the engine fixture has set
        // up.
        e = TPivot::CreatePivot(nullptr);
    }
    Entity e;
    // The entity's own brush, which every setter below writes and every check reads back.
    TBrush& Brush() { return *e->brush; }
};

TEST_F(Appearance, MaterialSettersWriteTheEntityBrush) {
    // Colour components arrive as 0 to 255 and are stored divided by 255, so 255 becomes 1 and 128
    // becomes about 0.502.
    e->EntityColor(255, 128, 0);
    e->EntityAlpha(0.25f);
    e->EntityShininess(0.5f);
    e->EntityBlend(3);
    // FX flags are stored as given, so 1 | 32 reads back as 33.
    e->EntityFX(1 | 32);
    EXPECT_FLOAT_EQ(Brush().red, 1.0f);
    EXPECT_FLOAT_EQ(Brush().green, 128.0f / 255.0f);
    EXPECT_FLOAT_EQ(Brush().blue, 0.0f);
    EXPECT_EQ(Brush().alpha, 0.25f);
    EXPECT_EQ(Brush().shine, 0.5f);
    EXPECT_EQ(Brush().blend, 3);
    EXPECT_EQ(Brush().fx, 33);

    // Auto fade raises its flag to 1 and keeps both distances as floats.
    e->EntityAutoFade(10, 20);
    EXPECT_EQ(e->auto_fade, 1);
    EXPECT_EQ(e->fade_near, 10.0f);
    EXPECT_EQ(e->fade_far, 20.0f);
}

TEST_F(Appearance, EntityTextureFillsSlotsAndClampsTheFrame) {
    auto three = TextureOfFrames(3);
    struct Case {
        const char* name;
        std::shared_ptr<TTexture> texture;
        int frame, index;
        int no_texs, tex_frame;
    };
    // The cases run in order on the same entity, so each one sees what the one before left. Slot 5
    // raises no_texs to index + 1 = 6, and a lower slot never lowers it. A Null texture takes its
    // frame 3 without clamping. The out-of-range slots then change nothing, so frame 3 is still
    // there.
    const Case cases[] = {
        {"frame kept inside the texture, count raised", three, 2, 5, 6, 2},
        {"frame clamped to the last", three, 5, 2, 6, 2},
        {"negative frame clamped to 0", three, -4, 1, 6, 0},
        {"a lower slot keeps the count", three, 1, 0, 6, 1},
        {"a Null texture empties the slot and keeps the frame", nullptr, 3, 5, 6, 3},
        {"a slot past the eighth is ignored", three, 0, 8, 6, 3},
        {"a negative slot is ignored", three, 0, -1, 6, 3},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        e->EntityTexture(c.texture, c.frame, c.index);
        EXPECT_EQ(Brush().no_texs, c.no_texs);
        EXPECT_EQ(Brush().tex_frame, c.tex_frame);
        // Only a slot inside 0 to 7 can be read back; the other cases check only that nothing
        // changed.
        if (c.index >= 0 && c.index < 8) {
            EXPECT_EQ(Brush().tex[c.index], c.texture);
        }
    }
}

TEST_F(Appearance, PaintEntityCopiesTheBrushButKeepsTheFrame) {
    auto texture = TextureOfFrames(4);
    // Before painting, the entity shows frame 3 of a 4-frame texture in slot 0.
    e->EntityTexture(texture, 3, 0);
    auto paint = TBrush::CreateBrush(0, 255, 0);
    paint->name = "grass";
    paint->BrushTexture(texture, 1, 2);
    paint->BrushAlpha(0.5f);

    // The whole brush is taken as a copy: slot 0 comes back empty and no_texs becomes the paint's
    // 3. Only tex_frame stays the entity's 3 instead of the paint's 1.
    e->PaintEntity(paint);
    EXPECT_NE(e->brush, paint);
    EXPECT_EQ(Brush().name, "grass");
    EXPECT_EQ(Brush().green, 1.0f);
    EXPECT_EQ(Brush().red, 0.0f);
    EXPECT_EQ(Brush().alpha, 0.5f);
    EXPECT_EQ(Brush().no_texs, 3);
    EXPECT_EQ(Brush().tex[2], texture);  // shared, not copied
    EXPECT_EQ(Brush().tex[0], nullptr);
    EXPECT_EQ(Brush().tex_frame, 3);

    // Painting with no brush leaves the current brush in place.
    e->PaintEntity(nullptr);
    EXPECT_EQ(Brush().name, "grass");
}

TEST_F(Appearance, BoundingSphereOfAPivotIsItsPositionAndCullRadius) {
    e->PositionEntity(1, 2, 3, 0);
    e->ScaleEntity(5, 5, 5, 0);  // a pivot's radius is not scaled
    float x, y, z, radius;
    e->BoundingSphereNew(x, y, z, radius);
    EXPECT_FLOAT_EQ(x, 1);
    EXPECT_FLOAT_EQ(y, 2);
    EXPECT_FLOAT_EQ(z, 3);
    EXPECT_EQ(radius, 0.0f);

    // MeshCullRadius stores its radius negated, and a negative cull_radius is then answered as a
    // fixed radius of 5. Without one, a pivot's radius is 0 whatever its scale.
    e->MeshCullRadius(5);
    EXPECT_EQ(e->cull_radius, -5.0f);
    e->BoundingSphereNew(x, y, z, radius);
    EXPECT_EQ(radius, 5.0f);
}

TEST_F(Appearance, BoundingSphereOfABoxedEntityScalesByTheLargestScaleMagnitude) {
    auto boxed = BoxedEntity::Create();
    boxed->centre[2] = 1;  // one unit ahead of the origin
    boxed->PositionEntity(10, 0, 0, 0);
    // A yaw of 90 turns the box centre's local +z towards world -x.
    boxed->RotateEntity(0, 90, 0, 0);
    boxed->MeshCullRadius(2);
    struct Case {
        float sx, sy, sz;
        float radius;
    };
    // The radius is the cull radius 2 times the largest scale magnitude, signs ignored: {3,1,2}
    // gives 6, {-3,1,1} gives 6, {1,-4,-5} gives 10, and {-0.5,-0.25,-0.5} gives 1.
    const Case cases[] = {{1, 1, 1, 2}, {3, 1, 2, 6}, {-3, 1, 1, 6}, {1, -4, -5, 10}, {-0.5f, -0.25f, -0.5f, 1}};
    for (const auto& c : cases) {
        boxed->ScaleEntity(c.sx, c.sy, c.sz, 0);
        float x, y, z, radius;
        boxed->BoundingSphereNew(x, y, z, radius);
        EXPECT_EQ(radius, c.radius);
        EXPECT_NEAR(x, 10 - c.sz, 1e-5);  // the box centre, turned to -x and scaled
        EXPECT_NEAR(z, 0, 1e-5);
    }
}

}  // namespace
}  // namespace korvelle_test
