#pragma once
// What a camera's view sends to GL, as a plain record the camera computes, and the calls
// that send it (camera_gl.cpp). Each call does nothing while no display is open.

#include <array>

#include "prismatek/core/projection.h"

namespace prismatek {

struct TCameraView {
    int x = 0, y = 0, width = 0, height = 0;  // viewport and scissor box, from the bottom-left
    std::array<float, 3> clear_colour{};
    bool clear_colour_buffer = false;
    bool clear_depth_buffer = false;
    bool fog = false;
    float fog_start = 0, fog_end = 0;
    std::array<float, 3> fog_colour{};
};

// Viewport, scissor box, clearing and fog.
void ApplyCameraView(const TCameraView& view);
// Loads both matrices, the model-view last.
void LoadCameraMatrices(const TMatrix16& projection, const TMatrix16& modelview);
// Loads the model-view matrix only.
void LoadViewMatrix(const TMatrix16& modelview);

// The window position of a point through saved matrices and viewport, as gluProject gives
// it; false where the matrices cannot project the point. Neither needs a display.
bool ProjectToWindow(double x, double y, double z, const std::array<double, 16>& modelview,
                     const std::array<double, 16>& projection, const std::array<int, 4>& viewport,
                     double& window_x, double& window_y, double& window_z);
// The reverse, as gluUnProject gives it.
bool UnprojectFromWindow(double window_x, double window_y, double window_z, const std::array<double, 16>& modelview,
                         const std::array<double, 16>& projection, const std::array<int, 4>& viewport, double& x,
                         double& y, double& z);

}  // namespace prismatek
