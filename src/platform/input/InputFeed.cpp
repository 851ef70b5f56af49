#include "platform/input/InputFeed.h"

#include <string>

#include "platform/input/InputState.h"

namespace Engine::Input {

using Detail::PendingEvent;

void FeedMouseMotion(Vector2 position) {
    PendingEvent e;
    e.kind = PendingEvent::Kind::MouseMotion;
    e.position = position;
    Detail::Push(std::move(e));
}

void FeedMouseButton(int button, bool down, Vector2 position) {
    PendingEvent e;
    e.kind = PendingEvent::Kind::MouseButton;
    e.button = button;
    e.down = down;
    e.position = position;
    Detail::Push(std::move(e));
}

void FeedMouseWheel(Vector2 delta) {
    PendingEvent e;
    e.kind = PendingEvent::Kind::MouseWheel;
    e.position = delta;
    Detail::Push(std::move(e));
}

void FeedMouseLeft() {
    PendingEvent e;
    e.kind = PendingEvent::Kind::MouseLeft;
    Detail::Push(std::move(e));
}

void FeedFinger(int64_t finger, FingerEvent event, Vector2 position) {
    PendingEvent e;
    e.kind = PendingEvent::Kind::Finger;
    e.finger = finger;
    e.fingerEvent = event;
    e.position = position;
    Detail::Push(std::move(e));
}

void FeedKey(KeyCode key, bool down, bool repeat) {
    PendingEvent e;
    e.kind = PendingEvent::Kind::Key;
    e.key = key;
    e.down = down;
    e.repeat = repeat;
    Detail::Push(std::move(e));
}

void FeedText(std::string_view utf8) {
    if (utf8.empty()) return;
    PendingEvent e;
    e.kind = PendingEvent::Kind::Text;
    e.text = std::string(utf8);
    Detail::Push(std::move(e));
}

void FeedFocusLost() {
    PendingEvent e;
    e.kind = PendingEvent::Kind::FocusLost;
    Detail::Push(std::move(e));
}

int PendingEventCount() {
    Detail::EnsureInstalled();
    return static_cast<int>(Detail::InputData().pending.size());
}

}  // namespace Engine::Input
