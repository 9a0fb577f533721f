#pragma once
// Polled keyboard and mouse. The show asks each frame what was pressed since it last
// asked; it never sees events. TInput is what the show's loop polls, so a test can drive
// the loop with ScriptedInput in place of the real keyboard and mouse (SdlInput).

#include <array>

#include "platform/keycodes.h"

namespace platform {

// Mouse buttons as the show numbers them.
namespace button {
inline constexpr int Left = 1, Right = 2, Middle = 3;
inline constexpr int Count = 8;  // buttons are 1 to 7
}  // namespace button

class TInput {
public:
    virtual ~TInput() = default;

    // Presses of the key since the previous KeyHit of the same key (each press counts,
    // even several between two queries); the count starts again at 0.
    virtual int KeyHit(int key) = 0;
    virtual bool KeyDown(int key) = 0;  // held now
    virtual int MouseHit(int button) = 0;
    virtual bool MouseDown(int button) = 0;
    // The pointer in window pixels, x from the left edge, y from the top edge.
    virtual int MouseX() = 0;
    virtual int MouseY() = 0;
    // Forget presses not yet asked for; keys and buttons held stay held.
    virtual void FlushKeys() = 0;
    virtual void FlushMouse() = 0;
    virtual void ShowPointer() = 0;
    virtual void HidePointer() = 0;
};

// Keeps the counts and held states that both backends feed; every query first takes in
// what has happened (Pump).
class TInputState : public TInput {
public:
    int KeyHit(int key) override;
    bool KeyDown(int key) override;
    int MouseHit(int button) override;
    bool MouseDown(int button) override;
    int MouseX() override;
    int MouseY() override;
    void FlushKeys() override;
    void FlushMouse() override;
    void ShowPointer() override;
    void HidePointer() override;

    bool PointerVisible() const { return pointerVisible_; }

    // What happened, by key code or by scancode (a scancode presses every key code that
    // it maps to: left Shift presses LeftShift and Shift).
    void KeyPressed(int key);
    void KeyReleased(int key);
    void ScancodePressed(int scancode);
    void ScancodeReleased(int scancode);
    void ButtonPressed(int button);
    void ButtonReleased(int button);
    void PointerMoved(int x, int y);

protected:
    virtual void Pump() {}
    virtual void ApplyPointerVisible(bool) {}

private:
    // A key code held by two physical keys (both Shifts) stays down until both are up,
    // so held counts physical keys, not a flag.
    std::array<int, key::Count> keyHits_{};
    std::array<int, key::Count> keysHeld_{};
    std::array<int, button::Count> buttonHits_{};
    std::array<bool, button::Count> buttonsHeld_{};
    int x_ = 0;
    int y_ = 0;
    bool pointerVisible_ = true;
};

// Input that a test scripts: it presses, releases and moves through TInputState's
// methods, and reads back whether the pointer was shown.
class ScriptedInput final : public TInputState {
public:
    void TapKey(int key, int times = 1);
    void Click(int button, int times = 1);
};

}  // namespace platform
