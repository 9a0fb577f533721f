/*
 * Drives the input layer through ScriptedInput, which takes presses, releases, clicks and pointer
 * moves as the window would deliver them. It checks the queries a game makes: hit counts that
 * reset when read, held state, flushes, and the pointer. It also checks the table that maps SDL
 * scancodes to virtual key numbers, including left and right keys that also report a shared code.
 */
#include "platform/input.h"

#include <SDL2/SDL_scancode.h>
#include <gtest/gtest.h>

#include <set>

namespace korvelle_test {
namespace {

namespace key = platform::key;
namespace button = platform::button;

// KeyHit returns the presses counted since that key's previous KeyHit and zeroes only that key's
// count.
TEST(KeyHits, CountEveryPressSinceTheLastQueryOfThatKey) {
    platform::ScriptedInput input;
    input.TapKey(key::N, 2);
    input.TapKey(key::F);
    EXPECT_EQ(input.KeyHit(key::N), 2);
    EXPECT_EQ(input.KeyHit(key::N), 0);
    EXPECT_EQ(input.KeyHit(key::F), 1);  // asking about N left F's count alone

    input.TapKey(key::Escape);
    input.FlushKeys();
    EXPECT_EQ(input.KeyHit(key::Escape), 0);

    // Zero, negative codes, Count and beyond are ignored on press and read back as never hit and
    // never held.
    for (int outOfRange : {0, -1, key::Count, 100000}) {
        input.KeyPressed(outOfRange);
        EXPECT_EQ(input.KeyHit(outOfRange), 0);
        EXPECT_FALSE(input.KeyDown(outOfRange));
    }
}

// Pressing either shift also counts a hit on the shared Shift code, so two presses give 2.
TEST(KeyHits, PairedKeysAnswerToTheirOwnAndTheSharedCode) {
    platform::ScriptedInput input;
    input.ScancodePressed(SDL_SCANCODE_LSHIFT);
    input.ScancodePressed(SDL_SCANCODE_RSHIFT);
    EXPECT_TRUE(input.KeyDown(key::LeftShift));
    EXPECT_TRUE(input.KeyDown(key::RightShift));
    EXPECT_EQ(input.KeyHit(key::Shift), 2);

    // Shift stays down while either of the two is held, and a flush keeps it held.
    input.ScancodeReleased(SDL_SCANCODE_LSHIFT);
    // A flush drops pending hits but keeps held state, so Shift, still held on the right, stays
    // down.
    input.FlushKeys();
    EXPECT_FALSE(input.KeyDown(key::LeftShift));
    EXPECT_TRUE(input.KeyDown(key::Shift));
    input.ScancodeReleased(SDL_SCANCODE_RSHIFT);
    EXPECT_FALSE(input.KeyDown(key::Shift));
    input.ScancodeReleased(SDL_SCANCODE_RSHIFT);  // a stray release does not go below up
    input.ScancodePressed(SDL_SCANCODE_RSHIFT);
    EXPECT_TRUE(input.KeyDown(key::Shift));
}

TEST(KeyTable, MapsScancodesToVirtualKeyNumbers) {
    const std::pair<int, int> known[] = {
        {SDL_SCANCODE_ESCAPE, 27}, {SDL_SCANCODE_END, 35},      {SDL_SCANCODE_F, 70},     {SDL_SCANCODE_N, 78},
        {SDL_SCANCODE_GRAVE, 192}, {SDL_SCANCODE_LSHIFT, 160},  {SDL_SCANCODE_RSHIFT, 161}, {SDL_SCANCODE_0, 48},
        {SDL_SCANCODE_KP_5, 101},  {SDL_SCANCODE_F12, 123},     {SDL_SCANCODE_Z, 90},     {SDL_SCANCODE_9, 57},
        {SDL_SCANCODE_KP_0, 96},     {SDL_SCANCODE_KP_ENTER, 13}, {SDL_SCANCODE_SPACE, 32},
        // The keypad keys of the engine's inspector.
        {SDL_SCANCODE_KP_PLUS, 107}, {SDL_SCANCODE_KP_MINUS, 109}, {SDL_SCANCODE_KP_DIVIDE, 111},
        {SDL_SCANCODE_KP_MULTIPLY, 106}, {SDL_SCANCODE_KP_1, 97}, {SDL_SCANCODE_KP_9, 105},
    };
    // Entry 0 is the key's own code; for a paired key, entry 1 holds the shared code, and an
    // unknown scancode gives {0, 0}.
    for (const auto& [scancode, code] : known) EXPECT_EQ(platform::KeysOfScancode(scancode)[0], code) << scancode;
    EXPECT_EQ(platform::KeysOfScancode(SDL_SCANCODE_LSHIFT)[1], key::Shift);
    EXPECT_EQ(platform::KeysOfScancode(SDL_SCANCODE_UNKNOWN), (std::array<int, 2>{0, 0}));

    // Each mapping covers count consecutive scancodes from its scancode; the set catches
    // overlapping runs, and the bounds below keep the run's codes, ending at key + count - 1,
    // within 1 to Count - 1.
    std::set<int> scancodes;
    for (const platform::KeyMapping& m : platform::KeyTable()) {
        for (int i = 0; i < m.count; ++i) {
            EXPECT_TRUE(scancodes.insert(m.scancode + i).second) << "scancode " << m.scancode + i << " twice";
        }
        EXPECT_GT(m.key, 0);
        EXPECT_LT(m.key + m.count - 1, key::Count);
    }
}

// Click counts hits but leaves the button up, while ButtonPressed holds it; FlushMouse then zeroes
// the hits and keeps the held button down.
TEST(MouseInput, ClicksHeldButtonsAndPointer) {
    platform::ScriptedInput input;
    input.Click(button::Left, 3);
    input.ButtonPressed(button::Right);
    input.PointerMoved(640, 360);
    EXPECT_EQ(input.MouseHit(button::Left), 3);
    EXPECT_EQ(input.MouseHit(button::Left), 0);
    EXPECT_FALSE(input.MouseDown(button::Left));
    EXPECT_TRUE(input.MouseDown(button::Right));
    input.FlushMouse();
    EXPECT_EQ(input.MouseHit(button::Right), 0);
    EXPECT_TRUE(input.MouseDown(button::Right));
    EXPECT_EQ(input.MouseX(), 640);
    EXPECT_EQ(input.MouseY(), 360);

    input.HidePointer();
    EXPECT_FALSE(input.PointerVisible());
    input.ShowPointer();
    EXPECT_TRUE(input.PointerVisible());
}

}  // namespace
}  // namespace korvelle_test
