#pragma once
// What a light sends to its fixed-function GL light, as a plain record the light computes,
// and the calls that send it (light_gl.cpp). Each call does nothing while no display is
// open.

#include <array>

#include "prismatek/core/matrix.h"

namespace prismatek {

// Everything a light loads into its GL light in one view.
struct TLightLoad {
    int gl_light = 0;  // 0 to 7
    bool on = true;    // false: the GL light is only switched off
    float constant_attenuation = 1, linear_attenuation = 0;
    float spot_exponent = 0, spot_cutoff = 180;
    std::array<float, 4> position{};  // in the light's own space
    std::array<float, 4> diffuse{};
    bool spot = false;  // the spot direction is loaded too
    TMatrix matrix;     // the light's world matrix, applied on top of the view
};

// Switches GL light `gl_light` on with the settings it gets once, when a light takes it.
void EnableGLLight(int gl_light, int light_type);
void LoadGLLight(const TLightLoad& load);
void DisableGLLight(int gl_light);

}  // namespace prismatek
