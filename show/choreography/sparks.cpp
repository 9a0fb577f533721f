/*
 * Creates sparks into the show's Sparks list, moves and fades them each frame, and frees the faded
 * ones after the frame's pass. SpawnSpark builds and inits a TSpark, then records its link in
 * Sparks so that Free can remove it. Update queues a spark whose alpha falls to kDeadAlpha in
 * DeadSparks, and UpdateSparks frees that queue only once every spark has been updated.
 */
#include "show/choreography/sparks.h"

#include <vector>

#include "prismatek/core/global.h"
#include "show/base/state.h"

namespace korvelle {

namespace {

constexpr float kDeadAlpha = 0.01f;

std::shared_ptr<prismatek::TSprite> CopySprite(const std::shared_ptr<prismatek::TSprite>& source) {
    // dynamic_pointer_cast gives Null if the copy is not a TSprite.
    return std::dynamic_pointer_cast<prismatek::TSprite>(source->CopyEntity(nullptr));
}

}  // namespace

int TSpark::init(float x, float y, float z, const std::shared_ptr<prismatek::TSprite>& source, float scale,
                 float speedFactor) {
    if (source) {
        sprite = CopySprite(source);
    } else {
        // Without a template (the show's start has not made one) a plain square stands in.
        sprite = show_.scene.RawSpark ? CopySprite(show_.scene.RawSpark) : prismatek::TSprite::CreateSprite(nullptr);
        const int blue = show_.host.Rand(1, 255);
        const int green = show_.host.Rand(1, 255);
        const int red = show_.host.Rand(1, 255);
        sprite->EntityColor(static_cast<float>(red), static_cast<float>(green), static_cast<float>(blue));
    }
    sprite->ScaleSprite(scale, scale);
    // At speedFactor 1 this gives about 0.1 to 0.25 per frame, and the alpha below about 0.85 to
    // 1.
    speed = static_cast<float>(show_.host.Rand(100, 250)) / 1000.0f * speedFactor;
    alpha = static_cast<float>(show_.host.Rand(85, 100)) / 100.0f;
    sprite->EntityOrder(-5);
    sprite->PositionEntity(x, y, z, 0);
    const int yaw = show_.host.Rand(1, 360);
    const int pitch = show_.host.Rand(1, 360);
    // The random pitch and yaw give MoveEntity's forward step its random direction.
    sprite->RotateEntity(static_cast<float>(pitch), static_cast<float>(yaw), 0, 0);
    return Update();
}

int TSpark::Update() {
    // Each frame alpha loses 10% and speed 1% of itself per unit of tween. From alpha 1 at tween
    // 1, alpha drops below 0.01 on the 44th update (0.9^44 ≈ 0.0097).
    alpha = alpha - alpha * 0.1f * show_.loop.tween;
    speed = speed - speed * 0.01f * show_.loop.tween;
    if (alpha <= kDeadAlpha) {
        alpha = 0;
        show_.program.DeadSparks.AddLast(shared_from_this());
    }
    if (sprite) {
        sprite->EntityAlpha(alpha);
        sprite->MoveEntity(0, 0, speed);  // once a frame, whatever the frame's length
    }
    return 0;
}

int TSpark::Free() {
    if (sprite) sprite->FreeEntity();
    sprite.reset();
    // link_ is reset so that a second Free does not remove the spark again.
    if (link_) {
        show_.program.Sparks.Remove(*link_);
        link_.reset();
    }
    return 0;
}

int UpdateSparks(ShowState& show) {
    for (const auto& spark : show.program.Sparks) spark->Update();
    if (!show.program.DeadSparks.Empty()) {
        // Free after the whole pass, so no spark leaves Sparks while it is walked.
        const std::vector<std::shared_ptr<TSpark>> dead(show.program.DeadSparks.begin(), show.program.DeadSparks.end());
        for (const auto& spark : dead) spark->Free();
        show.program.DeadSparks.Clear();
    }
    return 0;
}

int SpawnSparks(ShowState& show, float x, float y, float z, int count) {
    for (int i = 0; i <= count; ++i) SpawnSpark(show, x, y, z, nullptr, 1.0f, 1.0f);
    return 0;
}

int SpawnSpark(ShowState& show, float x, float y, float z, const std::shared_ptr<prismatek::TSprite>& source,
               float scale, float speedFactor) {
    auto spark = std::make_shared<TSpark>(show);
    spark->init(x, y, z, source, scale, speedFactor);
    // init runs before the spark is in Sparks, so link_ can only be set after it.
    spark->link_ = show.program.Sparks.AddLast(spark);
    return 0;
}

int SpawnSparkAtXY(ShowState& show, float screenX, float screenY) {
    const int width = prismatek::TGlobal::width, height = prismatek::TGlobal::height;
    if (height <= 0 || !show.scene.CameraRelativePivot) return 0;  // no display to place it on
    const float h = static_cast<float>(height);
    auto& pivot = *show.scene.CameraRelativePivot;
    // Pixels map to pivot units of 4 per display height, with x centred and y running from +2 at
    // the top to -2 at the bottom. On a 1920×1080 display, (960, 0) gives (0, 2).
    pivot.PositionEntity((screenX - static_cast<float>(width / 2)) / h * 4.0f, screenY / h * -4.0f + 2.0f,
                         show.scene.screenScaleMod, 0);
    return SpawnSpark(show, pivot.EntityX(1), pivot.EntityY(1), pivot.EntityZ(1), nullptr, 0.3f, 0.03f);
}

}  // namespace korvelle
