#include "platform/input/ScriptedInput.h"

#include "platform/input/InputFeed.h"

namespace Engine::Input {

void ScriptedInput::MoveTo(Vector2 position) {
    position_ = position;
    FeedMouseMotion(position);
}

void ScriptedInput::Press(Vector2 position) {
    position_ = position;
    FeedMouseMotion(position);
    FeedMouseButton(0, true, position);
}

void ScriptedInput::Release() {
    FeedMouseButton(0, false, position_);
}

void ScriptedInput::Release(Vector2 position) {
    MoveTo(position);
    FeedMouseButton(0, false, position);
}

void ScriptedInput::Tap(Vector2 position) {
    Press(position);
    Release();
}

void ScriptedInput::Drag(Vector2 from, Vector2 to, int steps) {
    Press(from);
    if (steps < 1) steps = 1;
    for (int i = 1; i <= steps; ++i)
        MoveTo(from + (to - from) * (static_cast<float>(i) / static_cast<float>(steps)));
    Release();
}

void ScriptedInput::Wheel(Vector2 delta) {
    FeedMouseWheel(delta);
}

void ScriptedInput::FingerDown(int64_t finger, Vector2 position) {
    FeedFinger(finger, FingerEvent::Down, position);
}
void ScriptedInput::FingerMove(int64_t finger, Vector2 position) {
    FeedFinger(finger, FingerEvent::Move, position);
}
void ScriptedInput::FingerUp(int64_t finger, Vector2 position) {
    FeedFinger(finger, FingerEvent::Up, position);
}
void ScriptedInput::FingerCancel(int64_t finger, Vector2 position) {
    FeedFinger(finger, FingerEvent::Cancel, position);
}

void ScriptedInput::Key(KeyCode key) {
    FeedKey(key, true);
    FeedKey(key, false);
}
void ScriptedInput::KeyDown(KeyCode key) {
    FeedKey(key, true);
}
void ScriptedInput::KeyUp(KeyCode key) {
    FeedKey(key, false);
}
void ScriptedInput::Type(std::string_view utf8) {
    FeedText(utf8);
}

}  // namespace Engine::Input
