#include "prismatek/core/light.h"

#include "prismatek/core/light_gl.h"

namespace prismatek {

TEntityList TLight::light_list;
int TLight::no_lights = 0;
int TLight::max_lights = 8;
int TLight::light_no = 0;

void TLight::TakeGLLight() {
    const int number = no_lights++;
    counted_ = true;
    EnableGLLight(number, light_type);
}

std::shared_ptr<TLight> TLight::CreateLight(int type, const std::shared_ptr<TEntity>& parent) {
    if (no_lights >= max_lights) return nullptr;
    auto light = platform::New<TLight>();
    light->light_type = type;
    light->class_name = "Light";
    light->TakeGLLight();
    light->light_link_ = light_list.AddLast(light);
    light->JoinWorld(parent);
    return light;
}

int TLight::LightRange(float new_range) {
    range = 1.0f / new_range;
    return 0;
}

int TLight::LightColor(float r, float g, float b) {
    red = r / 255.0f;
    green = g / 255.0f;
    blue = b / 255.0f;
    return 0;
}

int TLight::LightConeAngles(float inner, float outer) {
    inner_ang = inner / 2.0f;
    outer_ang = outer / 2.0f;
    return 0;
}

TLightLoad TLight::Load(int gl_light_number) const {
    TLightLoad load;
    load.gl_light = gl_light_number;
    load.on = !Hidden();
    // The GL light a light loads into shifts when lights come and go between views, so
    // the per-kind settings are loaded with it every time instead of trusting what the
    // GL light's previous holder left there.
    load.constant_attenuation = light_type > kDirectional ? 0.0f : 1.0f;
    load.linear_attenuation = light_type > kDirectional ? range : 0.0f;
    load.spot_exponent = light_type == kSpot ? 10.0f : 0.0f;
    load.spot_cutoff = light_type == kSpot ? outer_ang : 180.0f;
    load.position = light_type <= kDirectional ? std::array<float, 4>{0, 0, 1, 0} : std::array<float, 4>{0, 0, 0, 1};
    load.diffuse = {red, green, blue, 1.0f};
    load.spot = light_type == kSpot;
    load.matrix = mat;
    return load;
}

int TLight::Update() {
    if (!counted_) return 0;  // a freed light holds no GL light
    if (++light_no > no_lights) light_no = 1;
    LoadGLLight(Load(light_no - 1));
    return 0;
}

std::shared_ptr<TEntity> TLight::CopyEntity(const std::shared_ptr<TEntity>& parent) {
    if (no_lights >= max_lights) return nullptr;
    auto copy = platform::New<TLight>();
    copy->light_type = light_type;
    copy->range = range;
    copy->red = red, copy->green = green, copy->blue = blue;
    copy->inner_ang = inner_ang, copy->outer_ang = outer_ang;
    // Taken before the children are copied, so light children see this copy counted.
    copy->TakeGLLight();
    CopyBase(copy, parent);
    copy->light_link_ = light_list.AddLast(copy);
    return copy;
}

int TLight::FreeEntity() {
    TEntity::FreeEntity();
    if (light_link_) {
        light_list.Remove(*light_link_);
        light_link_.reset();
    }
    if (counted_) {
        counted_ = false;
        if (no_lights > 0) {
            --no_lights;
            DisableGLLight(no_lights);
        }
    }
    return 0;
}

}  // namespace prismatek
