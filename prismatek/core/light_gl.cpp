/*
 * Turns a light's settings into fixed-function GL calls: EnableGLLight sets what a GL light gets
 * when a light takes it, LoadGLLight sends a whole TLightLoad each view, and DisableGLLight
 * switches a GL light off.
 */
#include "prismatek/core/light_gl.h"

#include "platform/gl.h"
#include "prismatek/core/light.h"

namespace prismatek {

const std::array<int, 8> TLight::gl_light = {GL_LIGHT0, GL_LIGHT1, GL_LIGHT2, GL_LIGHT3,
                                             GL_LIGHT4, GL_LIGHT5, GL_LIGHT6, GL_LIGHT7};

namespace {

// gl_light must be 0 to 7, as it indexes the eight-entry table directly.
GLenum Light(int gl_light) { return static_cast<GLenum>(TLight::gl_light[static_cast<std::size_t>(gl_light)]); }

void SetLight4(GLenum light, GLenum name, const std::array<float, 4>& values) { glLightfv(light, name, values.data()); }

constexpr std::array<float, 4> kWhite{1, 1, 1, 1};

}  // namespace

void EnableGLLight(int gl_light, int light_type) {
    if (!platform::GLReady()) return;
    const GLenum light = Light(gl_light);
    glEnable(light);
    SetLight4(light, GL_SPECULAR, kWhite);
    if (light_type > TLight::kDirectional) glLightf(light, GL_CONSTANT_ATTENUATION, 0.0f);
    if (light_type == TLight::kSpot) glLightf(light, GL_SPOT_EXPONENT, 10.0f);
}

void LoadGLLight(const TLightLoad& load) {
    if (!platform::GLReady()) return;
    const GLenum light = Light(load.gl_light);
    // A light that is off skips every other setting, leaving the GL light's old values in place.
    if (!load.on) {
        glDisable(light);
        return;
    }
    glEnable(light);
    SetLight4(light, GL_SPECULAR, kWhite);
    glLightf(light, GL_CONSTANT_ATTENUATION, load.constant_attenuation);
    glLightf(light, GL_LINEAR_ATTENUATION, load.linear_attenuation);
    glLightf(light, GL_SPOT_EXPONENT, load.spot_exponent);
    glLightf(light, GL_SPOT_CUTOFF, load.spot_cutoff);

    // GL transforms the position and spot direction by the modelview current at the glLightfv
    // call, so the light's matrix is multiplied on top of the view first and popped afterwards,
    // leaving the view untouched for what follows.
    glPushMatrix();
    glMultMatrixf(load.matrix.Data());
    SetLight4(light, GL_POSITION, load.position);
    SetLight4(light, GL_DIFFUSE, load.diffuse);
    if (load.spot) {
        // The spot points along the light's own -z axis.
        const GLfloat direction[3] = {0.0f, 0.0f, -1.0f};
        glLightfv(light, GL_SPOT_DIRECTION, direction);
    }
    glPopMatrix();
}

void DisableGLLight(int gl_light) {
    if (!platform::GLReady()) return;
    glDisable(Light(gl_light));
}

}  // namespace prismatek
