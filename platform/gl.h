#pragma once
// The one place that includes the GL headers. Engine code calls GL only while a display
// (and so a context) is open; GLReady() tells, so scene graph, meshes and picking run and
// test without a display.

#include <GL/glew.h>
#include <GL/glu.h>

namespace platform {

bool GLReady();

namespace detail {
void SetGLReady(bool ready);  // the display sets it on open and clears it on close
}

}  // namespace platform
