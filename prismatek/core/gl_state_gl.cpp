/*
 * Pushes and pops the whole GL attribute state plus one entry of each matrix stack, and applies
 * the engine's fixed 3D settings. SaveState and RestoreState must come in pairs. Both ask
 * MatrixStacks for the same list, so the colour stack is touched only when the imaging extension
 * is reported.
 */
#include "prismatek/core/gl_state.h"

#include <cstring>
#include <vector>

#include "platform/gl.h"

namespace prismatek::glstate {
namespace {

constexpr GLbitfield kAllServerAttributes = 0xFFFFF;
constexpr GLbitfield kAllClientAttributes = 0xFFFFFFFF;

// Accepts only a whole space-separated name, so a longer name that merely contains `wanted` is
// skipped. After each partial hit, the search resumes one character later.
bool HasExtension(const char* wanted) {
    const auto* text = reinterpret_cast<const char*>(glGetString(GL_EXTENSIONS));
    if (!text) return false;
    const std::size_t length = std::strlen(wanted);
    for (const char* at = std::strstr(text, wanted); at; at = std::strstr(at + 1, wanted)) {
        const bool starts = at == text || at[-1] == ' ';
        const bool ends = at[length] == '\0' || at[length] == ' ';
        if (starts && ends) return true;
    }
    return false;
}

std::vector<GLenum> MatrixStacks() {
    std::vector<GLenum> stacks = {GL_MODELVIEW, GL_PROJECTION, GL_TEXTURE};
    if (HasExtension("GL_ARB_imaging")) stacks.push_back(GL_COLOR);
    return stacks;
}

}  // namespace

void SaveState() {
    if (!platform::GLReady()) return;
    glPushAttrib(kAllServerAttributes);
    glPushClientAttrib(kAllClientAttributes);
    // Afterwards the matrix mode is left on the last stack in the list.
    for (GLenum stack : MatrixStacks()) {
        glMatrixMode(stack);
        glPushMatrix();
    }
}

void RestoreState() {
    if (!platform::GLReady()) return;
    glPopClientAttrib();
    glPopAttrib();
    for (GLenum stack : MatrixStacks()) {
        glMatrixMode(stack);
        glPopMatrix();
    }
}

void ApplySettings3D() {
    if (!platform::GLReady()) return;
    glLightModeli(GL_LIGHT_MODEL_COLOR_CONTROL, GL_SEPARATE_SPECULAR_COLOR);
    glLightModeli(GL_LIGHT_MODEL_LOCAL_VIEWER, 1);
    glClearDepth(1.0);
    glDepthFunc(GL_LEQUAL);
    glHint(GL_PERSPECTIVE_CORRECTION_HINT, GL_NICEST);
    glAlphaFunc(GL_GEQUAL, 0.5f);
}

}  // namespace prismatek::glstate
