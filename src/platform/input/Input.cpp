#include "platform/input/Input.h"

#include "platform/input/InputState.h"

namespace Engine::Input {

namespace {
Detail::State& Current() {
    Detail::EnsureFrame();
    return Detail::InputData();
}
int KeySlot(KeyCode key) {
    int n = static_cast<int>(key);
    return n >= 0 && n < Detail::State::KEY_SLOTS ? n : -1;
}
bool ValidButton(int button) {
    return button >= 0 && button < Detail::State::BUTTONS;
}
}  // namespace

int TouchCount() {
    return static_cast<int>(Current().touches.size());
}

Touch GetTouch(int index) {
    const auto& touches = Current().touches;
    if (index < 0 || index >= static_cast<int>(touches.size())) return Touch{};
    return touches[static_cast<size_t>(index)];
}

const std::vector<Touch>& Touches() {
    return Current().touches;
}

const Touch* FindTouch(int fingerId) {
    for (const Touch& t : Current().touches)
        if (t.fingerId == fingerId) return &t;
    return nullptr;
}

bool MousePresent() {
    return Current().mousePresent;
}

Vector3 MousePosition() {
    const Detail::State& s = Current();
    Vector2 p = s.mousePresent ? s.mousePosition : s.lastPointer;
    return {p.x, p.y, 0.0f};
}

bool GetMouseButton(int button) {
    return ValidButton(button) && Current().buttons[button];
}
bool GetMouseButtonDown(int button) {
    return ValidButton(button) && Current().buttonsDown[button];
}
bool GetMouseButtonUp(int button) {
    return ValidButton(button) && Current().buttonsUp[button];
}
Vector2 MouseScrollDelta() {
    return Current().wheel;
}

bool GetKey(KeyCode key) {
    int slot = KeySlot(key);
    return slot >= 0 && Current().keysHeld[static_cast<size_t>(slot)];
}
bool GetKeyDown(KeyCode key) {
    int slot = KeySlot(key);
    return slot >= 0 && Current().keysDown[static_cast<size_t>(slot)];
}
bool GetKeyUp(KeyCode key) {
    int slot = KeySlot(key);
    return slot >= 0 && Current().keysUp[static_cast<size_t>(slot)];
}

bool AnyKey() {
    const Detail::State& s = Current();
    return s.keysHeld.any() || s.buttons[0] || s.buttons[1] || s.buttons[2];
}
bool AnyKeyDown() {
    const Detail::State& s = Current();
    return s.keysDown.any() || s.buttonsDown[0] || s.buttonsDown[1] || s.buttonsDown[2];
}

const std::vector<TextEvent>& TextEvents() {
    return Current().text;
}

std::string InputString() {
    std::string out;
    for (const TextEvent& e : Current().text) {
        if (e.kind == TextEvent::Kind::Text)
            out += e.text;
        else if (e.key == KeyCode::Backspace)
            out += '\b';
        else if (e.key == KeyCode::Return || e.key == KeyCode::KeypadEnter)
            out += '\n';
    }
    return out;
}

bool TextInputWanted() {
    return Detail::InputData().textInputWanted;
}
void SetTextInputWanted(bool wanted) {
    Detail::InputData().textInputWanted = wanted;
}

void AdvanceFrame() {
    Detail::EnsureInstalled();
    Detail::Advance();
}

void Reset() {
    Detail::State& s = Detail::InputData();
    s.frameHook.Disconnect();
    s = Detail::State{};
}

}  // namespace Engine::Input
