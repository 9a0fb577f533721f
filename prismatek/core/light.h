#pragma once
// TLight: a light source of type 1 (directional), 2 (point) or 3 (spot), bound to one of
// the eight fixed-function GL lights. At most eight lights exist at a time, copies
// included: each live light holds one GL light from its creation (or copy) until it is
// freed, so no_lights always equals the number of lights in light_list. Which GL light a
// light loads into is handed out afresh in every view by light_no.

#include <array>
#include <memory>
#include <optional>

#include "prismatek/core/entity.h"
#include "prismatek/core/light_gl.h"

namespace prismatek {

class TLight : public TEntity {
public:
    enum Type { kDirectional = 1, kPoint = 2, kSpot = 3 };

    int light_type = 0;       // 1 directional, 2 point, 3 spot
    float range = 0.001f;     // 1 / range: the linear attenuation
    float red = 1.0f, green = 1.0f, blue = 1.0f;
    float inner_ang = 0.0f;   // half the inner cone angle; stored only
    float outer_ang = 45.0f;  // half the outer cone angle: the spot cut-off

    static TEntityList light_list;  // in creation order
    static int no_lights;           // GL lights in use
    static int max_lights;
    static const std::array<int, 8> gl_light;  // GL_LIGHT0 .. GL_LIGHT7
    static int light_no;            // hands out GL lights view by view; never reset

    // Null when eight lights exist.
    static std::shared_ptr<TLight> CreateLight(int type, const std::shared_ptr<TEntity>& parent);
    int LightRange(float range);
    int LightColor(float red, float green, float blue);  // 0..255
    int LightConeAngles(float inner, float outer);       // full angles in degrees

    // What the light loads into GL light `gl_light_number` (0 to 7) in a view.
    TLightLoad Load(int gl_light_number) const;
    // Loads the light into the next GL light of this view (or switches that GL light off
    // while the light is hidden).
    int Update() override;
    // Null when eight lights exist: a copy holds a GL light like any other light.
    std::shared_ptr<TEntity> CopyEntity(const std::shared_ptr<TEntity>& parent) override;
    int FreeEntity() override;

private:
    std::optional<TEntityLink> light_link_;
    bool counted_ = false;  // holds one of the no_lights GL lights

    void TakeGLLight();
};

}  // namespace prismatek
