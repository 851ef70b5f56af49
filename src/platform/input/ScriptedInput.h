#pragma once
// Scripted input for tests and scripted runs: short sequences of pointer, key and text events,
// fed exactly as the window layer would feed them. Each call only queues events; they take
// effect from the next frame on (a tap is a press seen in one frame and a release in the next).

#include <cstdint>
#include <string_view>

#include "platform/engine/MathTypes.h"
#include "platform/input/KeyCode.h"

namespace Engine::Input {

class ScriptedInput {
public:
    // The mouse (touch 0 while its button is held).
    void MoveTo(Vector2 position);
    void Press(Vector2 position);
    void Release();
    void Release(Vector2 position);
    void Tap(Vector2 position);
    // Press at `from`, move in `steps` equal steps to `to`, release there.
    void Drag(Vector2 from, Vector2 to, int steps = 4);
    void Wheel(Vector2 delta);

    // A finger of a touch screen, by its window-system id.
    void FingerDown(int64_t finger, Vector2 position);
    void FingerMove(int64_t finger, Vector2 position);
    void FingerUp(int64_t finger, Vector2 position);
    void FingerCancel(int64_t finger, Vector2 position);

    // A key pressed and released.
    void Key(KeyCode key);
    void KeyDown(KeyCode key);
    void KeyUp(KeyCode key);
    void Type(std::string_view utf8);

    Vector2 Position() const { return position_; }

private:
    Vector2 position_{0.0f, 0.0f};
};

}  // namespace Engine::Input
