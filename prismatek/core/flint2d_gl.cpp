/*
 * Draws a line of overlay text, and switches between the saved platform 2D GL state and the
 * engine's 3D state. EndSlate2D saves the 2D state before re-enabling the engine's states and
 * fixed 3D settings, so the next BeginSlate2D can restore it.
 */
#include "prismatek/core/flint2d.h"

#include "platform/draw2d.h"
#include "platform/gl.h"
#include "prismatek/core/gl_state.h"
#include "prismatek/core/global.h"

namespace prismatek {

int TFlint2D::Text(int x, int y, const std::string& text) {
    if (!platform::GLReady()) return 0;
    // Text goes through texture unit 0; each selector is called only if it is available.
    if (glActiveTexture) glActiveTexture(GL_TEXTURE0);
    if (glClientActiveTexture) glClientActiveTexture(GL_TEXTURE0);
    glDisable(GL_LIGHTING);
    glEnable(GL_BLEND);
    platform::DrawText(text, x, y, 255, 255, 255);  // white, whatever the 2D colour is
    glDisable(GL_BLEND);
    glEnable(GL_LIGHTING);
    glDisable(GL_TEXTURE_2D);
    return 0;
}

int TFlint2D::BeginSlate2D() {
    glstate::RestoreState();
    return 0;
}

int TFlint2D::EndSlate2D() {
    if (!platform::GLReady()) return 0;
    glstate::SaveState();
    TGlobal::EnableStates();
    glDisable(GL_TEXTURE_2D);
    glstate::ApplySettings3D();
    return 0;
}

}  // namespace prismatek
