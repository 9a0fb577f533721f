/*
 * TInputState counts presses and tracks held keys and buttons; ScriptedInput drives those counts
 * through taps and clicks. Each query first calls Pump so a backend can feed pending events, and
 * each hit query clears the count it returns.
 */
#include "platform/input.h"

namespace platform {
namespace {

// Code 0 and anything at or past Count are rejected, so such codes read as never pressed, and
// feeding them changes nothing.
bool ValidKey(int key) { return key > 0 && key < key::Count; }
bool ValidButton(int button) { return button > 0 && button < button::Count; }

// Returns the count and clears it: three presses before a KeyHit give 3, and the next KeyHit gives
// 0.
int TakeCount(int& count) {
    const int taken = count;
    count = 0;
    return taken;
}

}  // namespace

int TInputState::KeyHit(int key) {
    Pump();
    return ValidKey(key) ? TakeCount(keyHits_[key]) : 0;
}

bool TInputState::KeyDown(int key) {
    Pump();
    return ValidKey(key) && keysHeld_[key] > 0;
}

int TInputState::MouseHit(int button) {
    Pump();
    return ValidButton(button) ? TakeCount(buttonHits_[button]) : 0;
}

bool TInputState::MouseDown(int button) {
    Pump();
    return ValidButton(button) && buttonsHeld_[button];
}

int TInputState::MouseX() {
    Pump();
    return x_;
}

int TInputState::MouseY() {
    Pump();
    return y_;
}

void TInputState::FlushKeys() {
    Pump();
    keyHits_.fill(0);
}

void TInputState::FlushMouse() {
    Pump();
    buttonHits_.fill(0);
}

void TInputState::ShowPointer() {
    pointerVisible_ = true;
    ApplyPointerVisible(true);
}

void TInputState::HidePointer() {
    pointerVisible_ = false;
    ApplyPointerVisible(false);
}

void TInputState::KeyPressed(int key) {
    if (!ValidKey(key)) return;
    ++keyHits_[key];
    ++keysHeld_[key];
}

void TInputState::KeyReleased(int key) {
    // A release is counted only while the key is held, so an unmatched release cannot drive the
    // count below zero.
    if (ValidKey(key) && keysHeld_[key] > 0) --keysHeld_[key];
}

void TInputState::ScancodePressed(int scancode) {
    for (int key : KeysOfScancode(scancode)) KeyPressed(key);
}

void TInputState::ScancodeReleased(int scancode) {
    for (int key : KeysOfScancode(scancode)) KeyReleased(key);
}

void TInputState::ButtonPressed(int button) {
    if (!ValidButton(button)) return;
    ++buttonHits_[button];
    // Buttons hold a flag, not a count, so a single release clears it.
    buttonsHeld_[button] = true;
}

void TInputState::ButtonReleased(int button) {
    if (ValidButton(button)) buttonsHeld_[button] = false;
}

void TInputState::PointerMoved(int x, int y) {
    x_ = x;
    y_ = y;
}

// Each tap is a whole press and release: KeyHit then reports `times`, KeyDown stays false, and a
// count of zero or less does nothing.
void ScriptedInput::TapKey(int key, int times) {
    for (int i = 0; i < times; ++i) {
        KeyPressed(key);
        KeyReleased(key);
    }
}

void ScriptedInput::Click(int button, int times) {
    for (int i = 0; i < times; ++i) {
        ButtonPressed(button);
        ButtonReleased(button);
    }
}

}  // namespace platform
