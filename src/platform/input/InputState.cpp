#include "platform/input/InputState.h"

#include <algorithm>
#include <utility>

#include "platform/engine/FrameEvents.h"
#include "platform/engine/Time.h"
#include "platform/log/Log.h"

namespace Engine::Input::Detail {

namespace {

bool IsEditingKey(KeyCode key) {
    switch (key) {
        case KeyCode::Backspace:
        case KeyCode::Delete:
        case KeyCode::Return:
        case KeyCode::KeypadEnter:
        case KeyCode::Escape:
        case KeyCode::LeftArrow:
        case KeyCode::RightArrow:
        case KeyCode::UpArrow:
        case KeyCode::DownArrow:
        case KeyCode::Home:
        case KeyCode::End:
        case KeyCode::Tab:
            return true;
        default:
            return false;
    }
}

int Slot(KeyCode key) {
    int n = static_cast<int>(key);
    return n >= 0 && n < State::KEY_SLOTS ? n : -1;
}

int TouchIndex(const State& s, int fingerId) {
    for (size_t i = 0; i < s.touches.size(); ++i)
        if (s.touches[i].fingerId == fingerId) return static_cast<int>(i);
    return -1;
}

int LowestFreeId(const State& s) {
    for (int id = 0;; ++id)
        if (TouchIndex(s, id) < 0) return id;
}

void BeginTouch(State& s, int fingerId, Vector2 position, TouchSource source) {
    Touch t;
    t.fingerId = fingerId;
    t.position = position;
    t.rawPosition = position;
    t.deltaTime = Time::UnscaledDeltaTime();
    t.phase = TouchPhase::Began;
    t.source = source;
    s.touches.push_back(t);
    s.touchChanged.push_back(true);
    s.lastPointer = position;
}

void MoveTouch(State& s, int index, Vector2 position) {
    Touch& t = s.touches[static_cast<size_t>(index)];
    if (t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled) return;
    t.deltaPosition += position - t.position;
    t.position = position;
    if (t.phase != TouchPhase::Began) t.phase = TouchPhase::Moved;
    s.lastPointer = position;
}

// False when the touch began this frame: its end waits for the next frame.
bool CanEndTouch(const State& s, int index) {
    return !s.touchChanged[static_cast<size_t>(index)];
}

void EndTouch(State& s, int index, Vector2 position, TouchPhase phase) {
    Touch& t = s.touches[static_cast<size_t>(index)];
    t.deltaPosition += position - t.position;
    t.position = position;
    t.phase = phase;
    s.touchChanged[static_cast<size_t>(index)] = true;
}

// The mouse moved: it moves the touch it holds.
bool ApplyMouseMotion(State& s, const PendingEvent& e) {
    s.mousePresent = true;
    s.mousePosition = e.position;
    s.lastPointer = e.position;
    if (s.mouseTouchId >= 0) {
        int index = TouchIndex(s, s.mouseTouchId);
        if (index >= 0) MoveTouch(s, index, e.position);
    }
    return true;
}

// A mouse button went down or up; the left button also begins or ends touch 0's stand-in.
bool ApplyMouseButton(State& s, const PendingEvent& e) {
    if (e.button < 0 || e.button >= State::BUTTONS) return true;
    const size_t b = static_cast<size_t>(e.button);
    if (s.buttonsDown[b] || s.buttonsUp[b]) return false;
    s.mousePresent = true;
    if (e.button == 0 && s.mouseTouchId >= 0 && e.down == false) {
        int index = TouchIndex(s, s.mouseTouchId);
        if (index >= 0 && !CanEndTouch(s, index)) return false;
    }
    s.mousePosition = e.position;
    s.lastPointer = e.position;
    if (e.down == s.buttons[b]) return true;
    s.buttons[b] = e.down;
    (e.down ? s.buttonsDown : s.buttonsUp)[b] = true;
    if (e.button == 0) {
        if (e.down) {
            s.mouseTouchId = LowestFreeId(s);
            BeginTouch(s, s.mouseTouchId, e.position, TouchSource::Mouse);
        } else if (s.mouseTouchId >= 0) {
            int index = TouchIndex(s, s.mouseTouchId);
            if (index >= 0) EndTouch(s, index, e.position, TouchPhase::Ended);
            s.mouseTouchId = -1;
        }
    }
    return true;
}

// The mouse left the window: every held button is released where the mouse was.
bool ApplyMouseLeft(State& s) {
    using Kind = PendingEvent::Kind;
    for (int b = 0; b < State::BUTTONS; ++b)
        if (s.buttons[b] && s.buttonsDown[b]) return false;
    for (int b = 0; b < State::BUTTONS; ++b) {
        if (!s.buttons[b]) continue;
        PendingEvent up;
        up.kind = Kind::MouseButton;
        up.button = b;
        up.down = false;
        up.position = s.mousePosition;
        ApplyMouseButton(s, up);
    }
    return true;
}

// A finger went down, moved, went up or was cancelled.
bool ApplyFinger(State& s, const PendingEvent& e) {
    auto link = std::find_if(s.fingers.begin(), s.fingers.end(),
                             [&](const State::FingerLink& l) { return l.finger == e.finger; });
    if (e.fingerEvent == FingerEvent::Down) {
        if (link != s.fingers.end()) {
            int index = TouchIndex(s, link->fingerId);
            if (index >= 0) MoveTouch(s, index, e.position);
            return true;
        }
        int id = LowestFreeId(s);
        s.fingers.push_back({e.finger, id});
        BeginTouch(s, id, e.position, TouchSource::Finger);
        return true;
    }
    if (link == s.fingers.end()) return true;  // a finger we never saw go down
    int index = TouchIndex(s, link->fingerId);
    if (index < 0) {
        s.fingers.erase(link);
        return true;
    }
    if (e.fingerEvent == FingerEvent::Move) {
        MoveTouch(s, index, e.position);
        return true;
    }
    if (!CanEndTouch(s, index)) return false;
    EndTouch(s, index, e.position,
             e.fingerEvent == FingerEvent::Up ? TouchPhase::Ended : TouchPhase::Canceled);
    s.fingers.erase(link);
    return true;
}

// A key went down or up; editing keys (and their repeats) also reach text entry.
bool ApplyKey(State& s, const PendingEvent& e) {
    const int slot = Slot(e.key);
    if (slot < 0) return true;
    if (e.repeat) {
        if (e.down && s.keysHeld[static_cast<size_t>(slot)] && IsEditingKey(e.key))
            s.text.push_back({TextEvent::Kind::Key, {}, e.key});
        return true;
    }
    const size_t k = static_cast<size_t>(slot);
    if (s.keysDown[k] || s.keysUp[k]) return false;
    if (e.down == s.keysHeld[k]) return true;
    s.keysHeld[k] = e.down;
    (e.down ? s.keysDown : s.keysUp)[k] = true;
    if (e.down && IsEditingKey(e.key)) s.text.push_back({TextEvent::Kind::Key, {}, e.key});
    return true;
}

// The window lost focus: everything held is released and every touch is cancelled.
bool ApplyFocusLost(State& s) {
    if ((s.keysHeld & s.keysDown).any()) return false;
    for (int b = 0; b < State::BUTTONS; ++b)
        if (s.buttons[b] && s.buttonsDown[b]) return false;
    for (size_t i = 0; i < s.touches.size(); ++i)
        if (s.touchChanged[i] && s.touches[i].phase == TouchPhase::Began) return false;
    s.keysUp |= s.keysHeld;
    s.keysHeld.reset();
    for (int b = 0; b < State::BUTTONS; ++b) {
        if (s.buttons[b]) s.buttonsUp[static_cast<size_t>(b)] = true;
        s.buttons[b] = false;
    }
    for (size_t i = 0; i < s.touches.size(); ++i) {
        Touch& t = s.touches[i];
        if (t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled) continue;
        t.phase = TouchPhase::Canceled;
        s.touchChanged[i] = true;
    }
    s.fingers.clear();
    s.mouseTouchId = -1;
    return true;
}

// Applies one event; false (nothing changed) when it would undo a change of this frame.
bool Apply(State& s, const PendingEvent& e) {
    using Kind = PendingEvent::Kind;
    switch (e.kind) {
        case Kind::MouseMotion:
            return ApplyMouseMotion(s, e);
        case Kind::MouseButton:
            return ApplyMouseButton(s, e);
        case Kind::MouseWheel:
            s.mousePresent = true;
            s.wheel += e.position;
            return true;
        case Kind::MouseLeft:
            return ApplyMouseLeft(s);
        case Kind::Finger:
            return ApplyFinger(s, e);
        case Kind::Key:
            return ApplyKey(s, e);
        case Kind::Text:
            if (!e.text.empty()) s.text.push_back({TextEvent::Kind::Text, e.text, KeyCode::None});
            return true;
        case Kind::FocusLost:
            return ApplyFocusLost(s);
    }
    return true;
}

}  // namespace

State& InputData() {
    static State state;
    return state;
}

void EnsureInstalled() {
    State& s = InputData();
    if (s.frameHook.Connected()) return;
    if (s.installed) {
        // The world the hook lived in is gone: input starts over with the new one.
        bool wanted = s.textInputWanted;
        s.frameHook.Release();
        s = State{};
        s.textInputWanted = wanted;
    }
    s.installed = true;
    // Events fed from now on belong to the next frame, not to the one running.
    s.lastFrame = Time::FrameCount();
    s.frameHook = FrameEvents::BeforeUpdate().Subscribe([] { EnsureFrame(); });
}

void EnsureFrame() {
    EnsureInstalled();
    State& s = InputData();
    const int64_t frame = Time::FrameCount();
    if (frame == s.lastFrame) return;
    s.lastFrame = frame;
    Advance();
}

void Advance() {
    State& s = InputData();
    for (int b = 0; b < State::BUTTONS; ++b) {
        s.buttonsDown[b] = false;
        s.buttonsUp[b] = false;
    }
    s.keysDown.reset();
    s.keysUp.reset();
    s.text.clear();
    s.wheel = {0.0f, 0.0f};

    size_t keep = 0;
    for (size_t i = 0; i < s.touches.size(); ++i) {
        Touch t = s.touches[i];
        if (t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled) continue;
        t.phase = TouchPhase::Stationary;
        t.deltaPosition = {0.0f, 0.0f};
        t.deltaTime = Time::UnscaledDeltaTime();
        s.touches[keep++] = t;
    }
    s.touches.resize(keep);
    s.touchChanged.assign(keep, false);

    size_t applied = 0;
    while (applied < s.pending.size() && Apply(s, s.pending[applied])) ++applied;
    s.pending.erase(s.pending.begin(), s.pending.begin() + static_cast<std::ptrdiff_t>(applied));
    for (Touch& t : s.touches)
        if (t.phase == TouchPhase::Stationary && (t.deltaPosition.x != 0.0f || t.deltaPosition.y != 0.0f))
            t.phase = TouchPhase::Moved;
}

void Push(PendingEvent event) {
    EnsureInstalled();
    State& s = InputData();
    if (s.pending.size() >= State::PENDING_LIMIT) {
        using Kind = PendingEvent::Kind;
        // Nobody has run a frame for a long time: keep presses, releases and text, drop motion.
        std::erase_if(s.pending, [](const PendingEvent& e) {
            return e.kind == Kind::MouseMotion ||
                   (e.kind == Kind::Finger && e.fingerEvent == FingerEvent::Move);
        });
        if (s.pending.size() >= State::PENDING_LIMIT) {
            if (!s.warnedOverflow)
                Log::Warning("Input: too many events waiting for a frame; dropping new ones");
            s.warnedOverflow = true;
            return;
        }
    }
    s.pending.push_back(std::move(event));
}

}  // namespace Engine::Input::Detail
