/*
 * Sends a combined TMaterialState to fixed-function GL in two calls. ApplyMaterialSwitches sets
 * blending, depth writes, blend function, colour material, shading, fog and culling.
 * ApplyLightingValues sets the light-model ambient and the front material. Both return at once
 * while the platform reports GL not ready.
 */
#include "platform/gl.h"
#include "prismatek/meshes/material_state.h"

namespace prismatek {
namespace {

void Switch(GLenum capability, bool on) { on ? glEnable(capability) : glDisable(capability); }

void SetBlendFunction(TBlendFunction function) {
    switch (function) {
        case TBlendFunction::kAlpha:
            glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
            break;
        case TBlendFunction::kMultiply:
            glBlendFunc(GL_DST_COLOR, GL_ZERO);
            break;
        case TBlendFunction::kAdd:
            glBlendFunc(GL_SRC_ALPHA, GL_ONE);
            break;
    }
}

}  // namespace

void ApplyMaterialSwitches(const TMaterialState& state) {
    if (!platform::GLReady()) return;
    Switch(GL_BLEND, state.blended);
    // A blended surface writes no depth, so surfaces drawn after it are not rejected by its depth.
    glDepthMask(state.blended ? GL_FALSE : GL_TRUE);
    if (state.sets_blend_func) SetBlendFunction(state.blend_function);
    Switch(GL_COLOR_MATERIAL, state.color_material);
    glShadeModel(state.flat ? GL_FLAT : GL_SMOOTH);
    // Fog is only ever switched off here; the drawing pass turns it back on per surface.
    if (state.no_fog) glDisable(GL_FOG);
    // Back faces are culled unless the combined effect bits ask for no culling.
    Switch(GL_CULL_FACE, !state.no_culling);
}

void ApplyLightingValues(const TMaterialState& state) {
    if (!platform::GLReady()) return;
    const GLfloat colour[4] = {state.red, state.green, state.blue, state.alpha};
    // The one shininess value fills all four specular components, alpha included, while the
    // exponent stays the fixed kSpecularExponent.
    const GLfloat specular[4] = {state.shininess, state.shininess, state.shininess, state.shininess};
    glLightModelfv(GL_LIGHT_MODEL_AMBIENT, state.light_ambient.data());
    glMaterialfv(GL_FRONT, GL_AMBIENT, colour);
    glMaterialfv(GL_FRONT, GL_DIFFUSE, colour);
    glMaterialfv(GL_FRONT, GL_SPECULAR, specular);
    glMaterialf(GL_FRONT, GL_SHININESS, kSpecularExponent);
}

}  // namespace prismatek
