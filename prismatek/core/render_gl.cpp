#include "prismatek/core/render_gl.h"

#include "platform/gl.h"

namespace prismatek {
namespace {

// The scissor test stays on for the cameras' viewports; the accumulation buffer is
// cleared, added to and returned over the whole display.
template <class Step>
void OverWholeDisplay(Step step) {
    glDisable(GL_SCISSOR_TEST);
    step();
    glEnable(GL_SCISSOR_TEST);
}

}  // namespace

bool CanAccumulate() {
    if (!platform::GLReady()) return true;
    GLint bits = 0;
    glGetIntegerv(GL_ACCUM_RED_BITS, &bits);
    return bits > 0;
}

void ClearAccumulation() {
    if (!platform::GLReady()) return;
    OverWholeDisplay([] { glClear(GL_ACCUM_BUFFER_BIT); });
}

void Accumulate(float weight) {
    if (!platform::GLReady()) return;
    OverWholeDisplay([weight] { glAccum(GL_ACCUM, weight); });
}

void ReturnAccumulation() {
    if (!platform::GLReady()) return;
    OverWholeDisplay([] { glAccum(GL_RETURN, 1.0f); });
    glFlush();
}

}  // namespace prismatek
