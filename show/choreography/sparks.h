#pragma once
// Sparks: small sprites that burst from a point, fly straight on in random directions,
// slow down and fade out. A spark owns a copy of a sprite, usually of the spark template
// RawSpark in a random colour. Their fading and slowing follow the frame time; their
// flight moves each spark by its speed once a frame.

#include <memory>
#include <optional>

#include "platform/list.h"
#include "prismatek/meshes/sprite.h"

namespace korvelle {

struct ShowState;

class TSpark : public std::enable_shared_from_this<TSpark> {
public:
    explicit TSpark(ShowState& show) : show_(show) {}
    ~TSpark() = default;
    TSpark(const TSpark&) = delete;
    TSpark& operator=(const TSpark&) = delete;

    std::shared_ptr<prismatek::TSprite> sprite;
    float alpha = 1.0f;
    float speed = 0.25f;  // distance moved forward each frame

    // Makes the sprite (a copy of `source`, or of the template in a random colour when it
    // is Null) at the world point, draws its speed, alpha and heading, and updates it once.
    int init(float x, float y, float z, const std::shared_ptr<prismatek::TSprite>& source, float scale,
             float speedFactor);
    // Fades, slows and moves the spark once; one faded out joins DeadSparks.
    int Update();
    // Frees the sprite and takes the spark out of Sparks.
    int Free();

private:
    ShowState& show_;
    std::optional<platform::TList<TSpark>::TLink> link_;  // place in Sparks
    friend int SpawnSpark(ShowState&, float, float, float, const std::shared_ptr<prismatek::TSprite>&, float, float);
};

// Updates every live spark, then frees those that faded out in this pass.
int UpdateSparks(ShowState& show);
// count + 1 template sparks at the world point; a negative count makes none.
int SpawnSparks(ShowState& show, float x, float y, float z, int count);
int SpawnSpark(ShowState& show, float x, float y, float z, const std::shared_ptr<prismatek::TSprite>& source,
               float scale, float speedFactor);
// One small spark in front of the overlay camera, under the display point (pixels from
// the top-left corner).
int SpawnSparkAtXY(ShowState& show, float screenX, float screenY);

}  // namespace korvelle
