#include "platform/sdl_input.h"

#include <SDL2/SDL.h>

namespace platform {
namespace {

// SDL numbers the middle button 2 and the right one 3; the show numbers them the other way.
int ShowButton(Uint8 sdlButton) {
    switch (sdlButton) {
        case SDL_BUTTON_LEFT: return button::Left;
        case SDL_BUTTON_RIGHT: return button::Right;
        case SDL_BUTTON_MIDDLE: return button::Middle;
        default: return sdlButton;
    }
}

}  // namespace

void SdlInput::Pump() {
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
        switch (event.type) {
            case SDL_KEYDOWN:
                // A held key repeats; the show counts presses, not repeats.
                if (!event.key.repeat) ScancodePressed(event.key.keysym.scancode);
                break;
            case SDL_KEYUP: ScancodeReleased(event.key.keysym.scancode); break;
            case SDL_MOUSEBUTTONDOWN: ButtonPressed(ShowButton(event.button.button)); break;
            case SDL_MOUSEBUTTONUP: ButtonReleased(ShowButton(event.button.button)); break;
            case SDL_MOUSEMOTION: PointerMoved(event.motion.x, event.motion.y); break;
            default: break;
        }
    }
}

void SdlInput::ApplyPointerVisible(bool visible) { SDL_ShowCursor(visible ? SDL_ENABLE : SDL_DISABLE); }

}  // namespace platform
