/*
 * Sends a camera's computed view record and matrices to fixed-function GL, and wraps the GLU calls
 * that project through saved matrices. ApplyCameraView sets the viewport, scissor box and clear
 * colour, then clears and sets fog. LoadCameraMatrices loads the projection and then the
 * model-view, so GL is left in model-view mode. The GL-touching calls return at once while no
 * display is ready.
 */
#include "prismatek/core/camera_gl.h"

#include "platform/gl.h"

namespace prismatek {
namespace {

// Leaves GL in `mode`, so the caller's last load decides the matrix mode that later drawing sees.
void LoadMatrix(GLenum mode, const TMatrix16& m) {
    glMatrixMode(mode);
    glLoadMatrixf(m.data());
}

void Clear(const TCameraView& view) {
    GLbitfield buffers = 0;
    if (view.clear_colour_buffer) buffers |= GL_COLOR_BUFFER_BIT;
    if (view.clear_depth_buffer) {
        // glClear honours the depth write mask, so an earlier draw that turned depth writes off
        // would otherwise leave the depth buffer uncleared.
        glDepthMask(GL_TRUE);
        buffers |= GL_DEPTH_BUFFER_BIT;
    }
    if (buffers != 0) glClear(buffers);
}

void ApplyFog(const TCameraView& view) {
    if (!view.fog) {
        glDisable(GL_FOG);
        return;
    }
    // Linear fog fades from fog_start to fog_end; the fog colour's alpha is fixed at 1.
    glEnable(GL_FOG);
    glFogi(GL_FOG_MODE, GL_LINEAR);
    glFogf(GL_FOG_START, view.fog_start);
    glFogf(GL_FOG_END, view.fog_end);
    const GLfloat colour[4] = {view.fog_colour[0], view.fog_colour[1], view.fog_colour[2], 1.0f};
    glFogfv(GL_FOG_COLOR, colour);
}

}  // namespace

void ApplyCameraView(const TCameraView& view) {
    if (!platform::GLReady()) return;
    glViewport(view.x, view.y, view.width, view.height);
    glScissor(view.x, view.y, view.width, view.height);  // the clear touches only the viewport
    // Set before Clear because glClear uses the current clear colour.
    glClearColor(view.clear_colour[0], view.clear_colour[1], view.clear_colour[2], 1.0f);
    Clear(view);
    ApplyFog(view);
}

void LoadCameraMatrices(const TMatrix16& projection, const TMatrix16& modelview) {
    if (!platform::GLReady()) return;
    LoadMatrix(GL_PROJECTION, projection);
    LoadMatrix(GL_MODELVIEW, modelview);
}

void LoadViewMatrix(const TMatrix16& modelview) {
    if (!platform::GLReady()) return;
    LoadMatrix(GL_MODELVIEW, modelview);
}

bool ProjectToWindow(double x, double y, double z, const std::array<double, 16>& modelview,
                     const std::array<double, 16>& projection, const std::array<int, 4>& viewport,
                     double& window_x, double& window_y, double& window_z) {
    return gluProject(x, y, z, modelview.data(), projection.data(), viewport.data(), &window_x, &window_y,
                      &window_z) == GL_TRUE;
}

bool UnprojectFromWindow(double window_x, double window_y, double window_z, const std::array<double, 16>& modelview,
                         const std::array<double, 16>& projection, const std::array<int, 4>& viewport, double& x,
                         double& y, double& z) {
    return gluUnProject(window_x, window_y, window_z, modelview.data(), projection.data(), viewport.data(), &x, &y,
                        &z) == GL_TRUE;
}

}  // namespace prismatek
