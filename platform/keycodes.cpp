/*
 * Maps SDL scancodes to the desktop key codes through one constant table. Each entry covers a run
 * of scancodes whose codes count up with them, and for paired modifiers it also names the code
 * both keys of the pair share. KeyTable hands out the table itself, and KeysOfScancode scans it in
 * order for the entry whose run holds a scancode.
 */
#include "platform/keycodes.h"

#include <SDL2/SDL_scancode.h>

namespace platform {
namespace {

using namespace key;

// An entry with a count of 9, 12 or 26 stands for a whole run: the F1 entry with 12 covers F1 to
// F12, giving codes 112 to 123.
constexpr KeyMapping kTable[] = {
    {SDL_SCANCODE_BACKSPACE, Backspace, 0},
    {SDL_SCANCODE_TAB, Tab, 0},
    {SDL_SCANCODE_RETURN, Enter, 0},
    {SDL_SCANCODE_KP_ENTER, Enter, 0},
    {SDL_SCANCODE_PAUSE, Pause, 0},
    {SDL_SCANCODE_CAPSLOCK, CapsLock, 0},
    {SDL_SCANCODE_ESCAPE, Escape, 0},
    {SDL_SCANCODE_SPACE, Space, 0},
    {SDL_SCANCODE_PAGEUP, PageUp, 0},
    {SDL_SCANCODE_PAGEDOWN, PageDown, 0},
    {SDL_SCANCODE_END, End, 0},
    {SDL_SCANCODE_HOME, Home, 0},
    {SDL_SCANCODE_LEFT, Left, 0},
    {SDL_SCANCODE_UP, Up, 0},
    {SDL_SCANCODE_RIGHT, Right, 0},
    {SDL_SCANCODE_DOWN, Down, 0},
    {SDL_SCANCODE_PRINTSCREEN, PrintScreen, 0},
    {SDL_SCANCODE_INSERT, Insert, 0},
    {SDL_SCANCODE_DELETE, Delete, 0},
    {SDL_SCANCODE_1, Digit0 + 1, 0, 9},  // SDL puts 0 after 9
    {SDL_SCANCODE_0, Digit0, 0},
    {SDL_SCANCODE_A, A, 0, 26},
    {SDL_SCANCODE_LGUI, LeftSystem, 0},
    {SDL_SCANCODE_RGUI, RightSystem, 0},
    {SDL_SCANCODE_APPLICATION, Menu, 0},
    {SDL_SCANCODE_KP_1, Keypad0 + 1, 0, 9},
    {SDL_SCANCODE_KP_0, Keypad0, 0},
    {SDL_SCANCODE_KP_MULTIPLY, KeypadMultiply, 0},
    {SDL_SCANCODE_KP_PLUS, KeypadAdd, 0},
    {SDL_SCANCODE_KP_MINUS, KeypadSubtract, 0},
    {SDL_SCANCODE_KP_PERIOD, KeypadDecimal, 0},
    {SDL_SCANCODE_KP_DIVIDE, KeypadDivide, 0},
    {SDL_SCANCODE_F1, F1, 0, 12},
    {SDL_SCANCODE_NUMLOCKCLEAR, NumLock, 0},
    {SDL_SCANCODE_SCROLLLOCK, ScrollLock, 0},
    {SDL_SCANCODE_LSHIFT, LeftShift, Shift},
    {SDL_SCANCODE_RSHIFT, RightShift, Shift},
    {SDL_SCANCODE_LCTRL, LeftControl, Control},
    {SDL_SCANCODE_RCTRL, RightControl, Control},
    {SDL_SCANCODE_LALT, LeftAlt, Alt},
    {SDL_SCANCODE_RALT, RightAlt, Alt},
    {SDL_SCANCODE_SEMICOLON, Semicolon, 0},
    {SDL_SCANCODE_EQUALS, Equals, 0},
    {SDL_SCANCODE_COMMA, Comma, 0},
    {SDL_SCANCODE_MINUS, Minus, 0},
    {SDL_SCANCODE_PERIOD, Period, 0},
    {SDL_SCANCODE_SLASH, Slash, 0},
    {SDL_SCANCODE_GRAVE, Tilde, 0},
    {SDL_SCANCODE_LEFTBRACKET, OpenBracket, 0},
    {SDL_SCANCODE_BACKSLASH, Backslash, 0},
    {SDL_SCANCODE_RIGHTBRACKET, CloseBracket, 0},
    {SDL_SCANCODE_APOSTROPHE, Quote, 0},
    {SDL_SCANCODE_NONUSBACKSLASH, ExtraBackslash, 0},
};

}  // namespace

std::span<const KeyMapping> KeyTable() { return kTable; }

std::array<int, 2> KeysOfScancode(int scancode) {
    for (const KeyMapping& m : kTable) {
        // The offset into the run is added to the entry's first code: the scancode two past
        // SDL_SCANCODE_A gives A + 2 = 67, and its second slot is 0.
        if (scancode >= m.scancode && scancode < m.scancode + m.count) return {m.key + scancode - m.scancode, m.sharedKey};
    }
    // A scancode outside every entry presses nothing, so both slots are 0.
    return {0, 0};
}

}  // namespace platform
