// The entity's material and culling sphere. The material is the entity's own brush; the
// setters write it and mesh drawing combines it with each surface's brush. A freed entity
// has no brush, and the setters then do nothing.

#include <algorithm>
#include <cmath>

#include "prismatek/core/entity.h"
#include "prismatek/surfaces/brush.h"
#include "prismatek/surfaces/texture.h"

namespace prismatek {

int TEntity::EntityColor(float red, float green, float blue) {
    if (brush) brush->BrushColor(red, green, blue);
    return 0;
}

int TEntity::EntityAlpha(float alpha) {
    if (brush) brush->BrushAlpha(alpha);
    return 0;
}

int TEntity::EntityShininess(float shine) {
    if (brush) brush->BrushShininess(shine);
    return 0;
}

int TEntity::EntityTexture(const std::shared_ptr<TTexture>& texture, int frame, int index) {
    if (brush) brush->BrushTexture(texture, frame, index);
    return 0;
}

int TEntity::EntityBlend(int blend) {
    if (brush) brush->BrushBlend(blend);
    return 0;
}

int TEntity::EntityFX(int fx) {
    if (brush) brush->BrushFX(fx);
    return 0;
}

int TEntity::EntityAutoFade(float near, float far) {
    auto_fade = 1;
    fade_near = near;
    fade_far = far;
    return 0;
}

int TEntity::PaintEntity(const std::shared_ptr<TBrush>& from) {
    if (brush && from) brush->PaintFrom(*from);
    return 0;
}

int TEntity::MeshCullRadius(float radius) {
    cull_radius = -radius;
    return 0;
}

bool TEntity::BoundsCentre(float&, float&, float&) const { return false; }

int TEntity::BoundingSphereNew(float& x, float& y, float& z, float& radius) const {
    x = EntityX(1);
    y = EntityY(1);
    z = EntityZ(1);
    radius = std::fabs(cull_radius);
    float cx, cy, cz;
    if (BoundsCentre(cx, cy, cz)) {
        TFormPoint(cx, cy, cz, std::const_pointer_cast<TEntity>(shared_from_this()), nullptr);
        x = tformed_x;
        y = tformed_y;
        z = tformed_z;
        // The largest scale by size, so a mirrored axis (negative scale) still
        // widens the sphere as much as the same scale unmirrored.
        radius *= std::max({std::fabs(EntityScaleX(1)), std::fabs(EntityScaleY(1)),
                            std::fabs(EntityScaleZ(1))});
    }
    return 0;
}

}  // namespace prismatek
