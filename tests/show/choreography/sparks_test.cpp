/*
 * Tests the sparks: SpawnSparks makes a burst at a point, SpawnSpark one spark coloured like a
 * source sprite, SpawnSparkAtXY one in front of the overlay camera at a screen point, and
 * UpdateSparks moves, fades and slows each spark and frees those faded out. The fixture gives a
 * hidden template sprite as RawSpark. host.draws feeds the random draws in order and host.asked
 * records the ranges each draw asked for, so a test can set colour, speed, alpha, yaw and pitch
 * exactly.
 */
#include <cmath>

#include "prismatek/surfaces/brush.h"
#include "show/choreography/choreography_fixture.h"
#include "show/choreography/sparks.h"

namespace korvelle_test {
namespace {

class SparksTest : public ChoreographyTest {
protected:
    void SetUp() override {
        ChoreographyTest::SetUp();
        // The template is hidden so it never shows itself; each spark gets its own sprite, as the
        // test of colours checks.
        show.scene.RawSpark = TSprite::CreateSprite(nullptr);
        show.scene.RawSpark->HideEntity();
    }
    std::shared_ptr<TSpark> Only() {
        EXPECT_EQ(show.program.Sparks.Count(), 1u);
        return show.program.Sparks.First();
    }
    // Passes until the spark made last is gone; the passes it took, init's update counted.
    int UpdatesToDeath() {
        // Counting starts at 1 because making a spark already runs one update; the cap of 1000
        // ends a test whose sparks never die.
        int updates = 1;
        while (!show.program.Sparks.Empty() && updates < 1000) {
            UpdateSparks(show);
            ++updates;
        }
        return updates;
    }
};

TEST_F(SparksTest, ABurstMakesOneSparkMoreThanItsCount) {
    // A count of 0 still makes one spark and 15 makes 16, while -1 makes none at all.
    for (auto [count, made] : {std::pair{0, 1u}, {15, 16u}, {-1, 0u}}) {
        SpawnSparks(show, 1, 2, 3, count);
        EXPECT_EQ(show.program.Sparks.Count(), made) << count;
        while (!show.program.Sparks.Empty()) show.program.Sparks.First()->Free();
    }
}

TEST_F(SparksTest, ATemplateSparkTakesItsDrawsInOrderAndHasMovedOnceWhenMade) {
    // Colour draws range over 1 to 255, speed over 100 to 250, alpha over 85 to 100 and the angles
    // over 1 to 360; the drawn speed 200 gives 0.2 here.
    host.draws = {30, 20, 10, 200, 90, 90, 360};  // blue, green, red, speed, alpha, yaw, pitch
    SpawnSparks(show, 1, 2, 3, 0);
    EXPECT_EQ(host.asked, (std::vector<std::pair<int, int>>{
                              {1, 255}, {1, 255}, {1, 255}, {100, 250}, {85, 100}, {1, 360}, {1, 360}}));
    auto spark = Only();
    auto& sprite = *spark->sprite;
    EXPECT_NE(spark->sprite, show.scene.RawSpark);
    EXPECT_FALSE(sprite.GetParent());
    EXPECT_EQ(sprite.Hidden(), 0);
    EXPECT_EQ(sprite.order, -5);
    EXPECT_FLOAT_EQ(sprite.scale_x, 1.0f);
    EXPECT_FLOAT_EQ(sprite.brush->red * 255, 10);
    EXPECT_FLOAT_EQ(sprite.brush->green * 255, 20);
    EXPECT_FLOAT_EQ(sprite.brush->blue * 255, 30);
    EXPECT_FLOAT_EQ(show.scene.RawSpark->brush->red, 1.0f);  // the template keeps its colour
    // One update already: faded by a tenth and slowed by a hundredth.
    EXPECT_FLOAT_EQ(spark->alpha, 0.9f * 0.9f);
    EXPECT_FLOAT_EQ(sprite.brush->alpha, spark->alpha);
    EXPECT_FLOAT_EQ(spark->speed, 0.2f * 0.99f);
    EXPECT_NEAR(sprite.EntityPitch(0), 360.0f, 1e-4f);
    EXPECT_NEAR(sprite.EntityYaw(0), 90.0f, 1e-4f);
    // After one update the spark has moved its slowed speed, 0.2 × 0.99 = 0.198, along -x.
    ExpectPlace(World(spark->sprite), {1 - 0.198f, 2, 3});  // yaw 90 faces -x
}

TEST_F(SparksTest, ASparkFromASpriteKeepsItsColour) {
    auto source = TSprite::CreateSprite(nullptr);
    source->EntityColor(40, 50, 60);
    host.draws = {100, 100, 1, 1};
    // Only four draws are given because this spark takes its colour from the source and draws
    // speed first, as the first range asked shows.
    SpawnSpark(show, 0, 0, 0, source, 2.0f, 1.0f);
    EXPECT_EQ(host.asked.front(), std::make_pair(100, 250));
    auto spark = Only();
    EXPECT_FLOAT_EQ(spark->sprite->brush->green * 255, 50);
    EXPECT_FLOAT_EQ(spark->sprite->scale_y, 2.0f);
}

TEST_F(SparksTest, SparksFadeToDeathAndAreFreedInTheSamePass) {
    // Alpha falls by a tenth each pass and dies at 0.01 or below: from a draw of 100, 0.9^n ≤ 0.01
    // first at n = 44; from 85, 0.85 × 0.9^n ≤ 0.01 first at n = 43.
    for (auto [alphaDraw, updates] : {std::pair{100, 44}, {85, 43}}) {
        SCOPED_TRACE(alphaDraw);
        host.draws = {1, 1, 1, 100, alphaDraw, 1, 1};
        SpawnSparks(show, 0, 0, 0, 0);
        std::weak_ptr<TSprite> sprite = Only()->sprite;
        EXPECT_EQ(UpdatesToDeath(), updates);
        EXPECT_TRUE(show.program.DeadSparks.Empty());
        EXPECT_TRUE(sprite.expired() || !sprite.lock()->link);  // its entity left the world
    }
}

TEST_F(SparksTest, WithoutTimePassingASparkNeitherFadesNorSlowsButStillFlies) {
    SpawnSparks(show, 0, 0, 0, 0);
    auto spark = Only();
    const float alpha = spark->alpha, speed = spark->speed;
    const Place before = World(spark->sprite);
    // With a tween of 0 the fading and slowing have no time to act, yet the spark still moves by
    // its whole speed, as checked below.
    show.loop.tween = 0;
    UpdateSparks(show);
    EXPECT_EQ(spark->alpha, alpha);
    EXPECT_EQ(spark->speed, speed);
    const Place after = World(spark->sprite);
    EXPECT_NEAR(std::sqrt(std::pow(after.x - before.x, 2.0f) + std::pow(after.y - before.y, 2.0f) +
                          std::pow(after.z - before.z, 2.0f)),
                speed, 1e-5f);

    spark->alpha = 0.01f;  // exactly at the threshold counts as faded out
    UpdateSparks(show);
    EXPECT_TRUE(show.program.Sparks.Empty());
}

TEST_F(SparksTest, APointerSparkIsSmallAndSlowInFrontOfTheOverlayCamera) {
    prismatek::TGlobal::width = 1920;
    prismatek::TGlobal::height = 1080;
    // screenScaleMod is 2 × 1920 / 1080 ≈ 3.5556: the left edge maps to x -3.5556 and the right to
    // +3.5556, the top to y 2 and the bottom to -2, all at depth screenScaleMod.
    show.scene.screenScaleMod = 2 * 1920.0f / 1080.0f;
    struct Case {
        float x, y;
        Place pivot;
    };
    for (const Case& c :
         {Case{960, 540, {0, 0, show.scene.screenScaleMod}}, Case{0, 0, {-3.5555556f, 2, show.scene.screenScaleMod}},
          Case{1920, 1080, {3.5555556f, -2, show.scene.screenScaleMod}}}) {
        host.draws = {1, 1, 1, 250, 100, 1, 1};
        SpawnSparkAtXY(show, c.x, c.y);
        ExpectPlace(Local(show.scene.CameraRelativePivot), c.pivot);
        auto spark = show.program.Sparks.Last();
        EXPECT_FLOAT_EQ(spark->sprite->scale_x, 0.3f);
        // The pointer spark's speed is checked after its first update, hence the factor 0.99.
        EXPECT_FLOAT_EQ(spark->speed, 0.0075f * 0.99f);
        // Where the pivot is in the world (the overlay camera stands at 1000, 1000, 1000).
        const Place at = World(spark->sprite);
        EXPECT_NEAR(at.y, 1000 + c.pivot.y, 1e-3f);
    }
    EXPECT_EQ(show.program.Sparks.Count(), 3u);
}

TEST_F(SparksTest, NoDisplayOrNoTemplateStillGoesOn) {
    // With width and height unset, SpawnSparkAtXY returns without a spark; with no template,
    // SpawnSparks still makes count plus one sparks, each with a sprite.
    SpawnSparkAtXY(show, 10, 10);  // no display size: nowhere to put it
    EXPECT_TRUE(show.program.Sparks.Empty());
    show.scene.RawSpark = nullptr;
    SpawnSparks(show, 0, 0, 0, 2);
    EXPECT_EQ(show.program.Sparks.Count(), 3u);
    for (const auto& spark : show.program.Sparks) EXPECT_TRUE(spark->sprite);
}

}  // namespace
}  // namespace korvelle_test
