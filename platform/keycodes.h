#pragma once
// Key codes are the classic desktop virtual-key numbers (Escape 27, End 35, A to Z 65 to
// 90, the key left of 1 is 192), so key numbers written in the show's bindings mean the
// same key on every keyboard layout: a key is named by where it sits, not what it prints.

#include <array>
#include <span>

namespace platform {

namespace key {
inline constexpr int Backspace = 8, Tab = 9, Enter = 13, Shift = 16, Control = 17, Alt = 18;
inline constexpr int Pause = 19, CapsLock = 20, Escape = 27, Space = 32;
inline constexpr int PageUp = 33, PageDown = 34, End = 35, Home = 36;
inline constexpr int Left = 37, Up = 38, Right = 39, Down = 40;
inline constexpr int PrintScreen = 44, Insert = 45, Delete = 46;
inline constexpr int Digit0 = 48;  // 48 to 57
inline constexpr int A = 65;       // 65 to 90, in alphabetical order
inline constexpr int F = 70, N = 78;
inline constexpr int LeftSystem = 91, RightSystem = 92, Menu = 93;
inline constexpr int Keypad0 = 96;  // 96 to 105
inline constexpr int KeypadMultiply = 106, KeypadAdd = 107, KeypadSubtract = 109;
inline constexpr int KeypadDecimal = 110, KeypadDivide = 111;
inline constexpr int F1 = 112;  // 112 to 123
inline constexpr int NumLock = 144, ScrollLock = 145;
inline constexpr int LeftShift = 160, RightShift = 161, LeftControl = 162, RightControl = 163;
inline constexpr int LeftAlt = 164, RightAlt = 165;
inline constexpr int Semicolon = 186, Equals = 187, Comma = 188, Minus = 189, Period = 190;
inline constexpr int Slash = 191, Tilde = 192;  // Tilde: the key left of 1
inline constexpr int OpenBracket = 219, Backslash = 220, CloseBracket = 221, Quote = 222;
inline constexpr int ExtraBackslash = 226;  // the extra key beside left Shift on ISO keyboards
inline constexpr int Count = 256;           // key codes are 0 to 255
}  // namespace key

// A physical key (or a run of keys whose scancodes and codes both count up, like A to Z):
// its SDL scancode, its key code and, for keys that come in pairs (left and right
// Shift), the code both of the pair also answer to.
struct KeyMapping {
    int scancode;
    int key;
    int sharedKey;  // 0 when none
    int count = 1;
};

// The one table from SDL scancodes to key codes.
std::span<const KeyMapping> KeyTable();

// The key codes a scancode presses: none, one or two (the key's own and the shared one).
std::array<int, 2> KeysOfScancode(int scancode);

}  // namespace platform
