#pragma once
// The input of the current frame: touches (the mouse's left button is touch 0 while held),
// the pointer position, mouse buttons, keys and typed text.
//
// What the window layer or a test feeds in (InputFeed.h) is applied at the start of the next
// frame, in the order it was fed; every query inside a frame sees the same state. A change that
// would undo one made in the same frame (a press and its release fed together) waits for the
// following frame, so a quick tap is still seen as Began in one frame and Ended in the next.
// Positions are screen pixels with the origin at the bottom-left corner. Main thread only.

#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/MathTypes.h"
#include "platform/input/KeyCode.h"
#include "platform/input/Touch.h"

namespace Engine::Input {

// Touches on the screen this frame, oldest first (Ended and Canceled ones for one frame).
int TouchCount();
// The touch at `index` (0 <= index < TouchCount()); a default touch otherwise.
Touch GetTouch(int index);
const std::vector<Touch>& Touches();
// The touch with this finger id this frame, or nullptr.
const Touch* FindTouch(int fingerId);

// True once a mouse has reported anything; the pointer position is then the mouse's.
bool MousePresent();
// The mouse position (z is 0); without a mouse, the position of touch 0 or the last one seen.
Vector3 MousePosition();
// Button 0 left, 1 right, 2 middle.
bool GetMouseButton(int button);
bool GetMouseButtonDown(int button);
bool GetMouseButtonUp(int button);
// Wheel movement this frame (y positive away from the user).
Vector2 MouseScrollDelta();

bool GetKey(KeyCode key);
bool GetKeyDown(KeyCode key);
bool GetKeyUp(KeyCode key);
bool AnyKey();
bool AnyKeyDown();

// One editing step typed this frame, in order: text, or a key press (repeats included) that
// edits text (Backspace, Delete, Return, KeypadEnter, Escape, arrows, Home, End, Tab).
struct TextEvent {
    enum class Kind { Text, Key };
    Kind kind = Kind::Text;
    std::string text;  // UTF-8 as fed, for Kind::Text
    KeyCode key = KeyCode::None;
};
const std::vector<TextEvent>& TextEvents();
// The frame's typed text with '\b' for each Backspace and '\n' for each Return, as the game
// engine writes it.
std::string InputString();

// Whether some text field wants typed text (the window layer starts or stops text entry, and a
// phone would show its keyboard).
bool TextInputWanted();
void SetTextInputWanted(bool wanted);

// Moves input to the next frame now, whatever the frame counter says. The frame loop does this
// by itself; tools and benchmarks that run without one call it.
void AdvanceFrame();
// Forgets every touch, key, button and pending event (tests).
void Reset();

}  // namespace Engine::Input
