#pragma once
// The process-wide input state behind Input.h and InputFeed.h. Internal to the input library.

#include <bitset>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/engine/Connection.h"
#include "platform/input/Input.h"
#include "platform/input/InputFeed.h"

namespace Engine::Input::Detail {

struct PendingEvent {
    enum class Kind { MouseMotion, MouseButton, MouseWheel, MouseLeft, Finger, Key, Text, FocusLost };
    Kind kind = Kind::MouseMotion;
    Vector2 position{0.0f, 0.0f};
    int button = 0;
    bool down = false;
    bool repeat = false;
    int64_t finger = 0;
    FingerEvent fingerEvent = FingerEvent::Down;
    KeyCode key = KeyCode::None;
    std::string text;
};

struct State {
    static constexpr int KEY_SLOTS = 512;
    static constexpr int BUTTONS = 3;
    // Beyond this many waiting events, pointer motion is thinned out first.
    static constexpr size_t PENDING_LIMIT = 4096;

    std::vector<PendingEvent> pending;
    int64_t lastFrame = -1;
    bool installed = false;
    Connection frameHook;

    bool mousePresent = false;
    Vector2 mousePosition{0.0f, 0.0f};
    Vector2 lastPointer{0.0f, 0.0f};
    bool buttons[BUTTONS] = {};
    bool buttonsDown[BUTTONS] = {};
    bool buttonsUp[BUTTONS] = {};
    Vector2 wheel{0.0f, 0.0f};

    std::bitset<KEY_SLOTS> keysHeld;
    std::bitset<KEY_SLOTS> keysDown;
    std::bitset<KEY_SLOTS> keysUp;
    std::vector<TextEvent> text;

    struct FingerLink {
        int64_t finger;
        int fingerId;
    };
    std::vector<Touch> touches;
    std::vector<bool> touchChanged;   // parallel to touches: Began or ended this frame
    std::vector<FingerLink> fingers;  // window-system fingers still down
    int mouseTouchId = -1;            // finger id of the mouse's touch while the button is held

    bool textInputWanted = false;
    bool warnedOverflow = false;
};

// The process's one input state, made on first use.
State& InputData();
// Installs the per-frame hook in the current world (after a world reset the state starts over).
void EnsureInstalled();
// Brings the state to the current frame when the frame counter moved on.
void EnsureFrame();
void Advance();
void Push(PendingEvent event);

}  // namespace Engine::Input::Detail
