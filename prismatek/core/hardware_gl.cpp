// Asking the driver what it is and what it offers.

#include "platform/gl.h"
#include "prismatek/core/hardware.h"

namespace prismatek {
namespace {

std::string GLText(GLenum name) {
    const auto* text = reinterpret_cast<const char*>(glGetString(name));
    // glGetString gives null when the query fails, so such a fact reads as an empty string.
    return text ? text : "";
}

int GLInteger(GLenum name) {
    // When GL rejects the query it leaves value untouched, so the fact reads as 0.
    GLint value = 0;
    glGetIntegerv(name, &value);
    return value;
}

}  // namespace

int THardwareInfo::GetInfo() {
    if (!platform::GLReady()) return 0;
    Vendor = GLText(GL_VENDOR);
    Renderer = GLText(GL_RENDERER);
    OGLVersion = GLText(GL_VERSION);
    Extensions = GLText(GL_EXTENSIONS);
    // Must come after Extensions is filled, as the flags are read from it.
    ParseExtensions();
    MaxTextures = GLInteger(GL_MAX_TEXTURE_UNITS);
    MaxTexSize = GLInteger(GL_MAX_TEXTURE_SIZE);
    MaxLights = GLInteger(GL_MAX_LIGHTS);
    return 0;
}

}  // namespace prismatek
