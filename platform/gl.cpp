/*
 * Holds the flag GLReady reports; only SetGLReady changes it.
 */
#include "platform/gl.h"

namespace platform {
namespace {
bool glReady = false;
}

bool GLReady() { return glReady; }

namespace detail {
void SetGLReady(bool ready) { glReady = ready; }
}

}  // namespace platform
