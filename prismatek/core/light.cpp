#include "prismatek/core/light.h"

#include "platform/gl.h"

namespace prismatek {

TEntityList TLight::light_list;
int TLight::no_lights = 0;
int TLight::max_lights = 8;
const std::array<int, 8> TLight::gl_light = {GL_LIGHT0, GL_LIGHT1, GL_LIGHT2, GL_LIGHT3,
                                             GL_LIGHT4, GL_LIGHT5, GL_LIGHT6, GL_LIGHT7};
int TLight::light_no = 0;

namespace {

enum LightType { kDirectional = 1, kPoint = 2, kSpot = 3 };

void SetLight4(GLenum light, GLenum name, float a, float b, float c, float d) {
    const GLfloat values[4] = {a, b, c, d};
    glLightfv(light, name, values);
}

// The settings a GL light gets once, when a light takes it.
void SetCreationState(GLenum light, int type) {
    SetLight4(light, GL_SPECULAR, 1, 1, 1, 1);
    if (type > kDirectional) glLightf(light, GL_CONSTANT_ATTENUATION, 0.0f);
    if (type == kSpot) glLightf(light, GL_SPOT_EXPONENT, 10.0f);
}

}  // namespace

void TLight::TakeGLLight() {
    const int number = no_lights++;
    counted_ = true;
    if (!platform::GLReady()) return;
    const GLenum light = static_cast<GLenum>(gl_light[number]);
    glEnable(light);
    SetCreationState(light, light_type);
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

int TLight::Update() {
    if (!counted_) return 0;  // a freed light holds no GL light
    if (++light_no > no_lights) light_no = 1;
    if (!platform::GLReady()) return 0;
    const GLenum light = static_cast<GLenum>(gl_light[light_no - 1]);
    if (Hidden()) {
        glDisable(light);
        return 0;
    }
    glEnable(light);
    // The GL light a light loads into shifts when lights come and go between views, so
    // the per-kind settings are loaded with it every time instead of trusting what the
    // GL light's previous holder left there.
    SetLight4(light, GL_SPECULAR, 1, 1, 1, 1);
    glLightf(light, GL_CONSTANT_ATTENUATION, light_type > kDirectional ? 0.0f : 1.0f);
    glLightf(light, GL_LINEAR_ATTENUATION, light_type > kDirectional ? range : 0.0f);
    glLightf(light, GL_SPOT_EXPONENT, light_type == kSpot ? 10.0f : 0.0f);
    glLightf(light, GL_SPOT_CUTOFF, light_type == kSpot ? outer_ang : 180.0f);

    glPushMatrix();
    glMultMatrixf(mat.Data());
    if (light_type <= kDirectional) {
        SetLight4(light, GL_POSITION, 0, 0, 1, 0);
    } else {
        SetLight4(light, GL_POSITION, 0, 0, 0, 1);
    }
    SetLight4(light, GL_DIFFUSE, red, green, blue, 1.0f);
    if (light_type == kSpot) {
        const GLfloat direction[3] = {0.0f, 0.0f, -1.0f};
        glLightfv(light, GL_SPOT_DIRECTION, direction);
    }
    glPopMatrix();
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
            if (platform::GLReady()) glDisable(static_cast<GLenum>(gl_light[no_lights]));
        }
    }
    return 0;
}

}  // namespace prismatek
