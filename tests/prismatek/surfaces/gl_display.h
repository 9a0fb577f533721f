#pragma once
// A small window with a GL context for the tests that upload and read back; tests are
// skipped when no display can be opened.

#include <SDL.h>
#include <gtest/gtest.h>

#include "platform/gl.h"

namespace prismatek::testing {

class GLDisplay {
public:
    bool Open(int width = 256, int height = 128) {
        if (SDL_Init(SDL_INIT_VIDEO) != 0) return false;
        SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
        window_ = SDL_CreateWindow("surfaces", 0, 0, width, height, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
        if (!window_) return false;
        context_ = SDL_GL_CreateContext(window_);
        if (!context_) return false;
        glewExperimental = GL_TRUE;
        glewInit();
        platform::detail::SetGLReady(true);
        return true;
    }
    void Close() {
        platform::detail::SetGLReady(false);
        if (context_) SDL_GL_DeleteContext(context_);
        if (window_) SDL_DestroyWindow(window_);
        context_ = nullptr;
        window_ = nullptr;
        SDL_Quit();
    }

private:
    SDL_Window* window_ = nullptr;
    SDL_GLContext context_ = nullptr;
};

}  // namespace prismatek::testing
