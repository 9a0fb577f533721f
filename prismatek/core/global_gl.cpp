// The graphics set-up on the open display: the driver's entry points and facts, the
// platform's 2D state saved, and the engine's 3D state.

#include "platform/gl.h"
#include "prismatek/core/gl_state.h"
#include "prismatek/core/global.h"
#include "prismatek/core/hardware.h"
#include "prismatek/surfaces/texture.h"

namespace prismatek {

int TGlobal::GraphicsInit() {
    TTexture::TextureFilter("", TTexture::kColor | TTexture::kMipmapped);
    if (!platform::GLReady()) return 0;
    glewExperimental = GL_TRUE;
    glewInit();  // the entry points each use needs are checked where they are used
    THardwareInfo::GetInfo();
    vbo_enabled = THardwareInfo::VBOSupport;
    glstate::SaveState();  // the platform's 2D state, for BeginSlate2D
    EnableStates();
    glstate::ApplySettings3D();
    return 0;
}

int TGlobal::EnableStates() {
    if (!platform::GLReady()) return 0;
    for (GLenum cap : {GL_LIGHTING, GL_DEPTH_TEST, GL_FOG, GL_CULL_FACE, GL_SCISSOR_TEST, GL_NORMALIZE})
        glEnable(cap);
    for (GLenum array : {GL_VERTEX_ARRAY, GL_COLOR_ARRAY, GL_NORMAL_ARRAY}) glEnableClientState(array);
    return 0;
}

int TGlobal::Wireframe(int enable) {
    if (platform::GLReady()) glPolygonMode(GL_FRONT, enable != 0 ? GL_LINE : GL_FILL);
    return 0;
}

}  // namespace prismatek
