#pragma once
// What the window layer (or a test) calls to deliver input. Nothing here talks to a window
// system: the window layer translates its own events and calls these. Everything fed is applied
// at the start of the next frame (Input.h).
//
// Coordinates are screen pixels with the origin at the BOTTOM-left corner, the screen space of
// the whole engine layer: a window layer with a top-left origin passes y = screenHeight - windowY. Mouse
// events the window system synthesises from touches must not be fed as well, or a finger would count twice.

#include <cstdint>
#include <string_view>

#include "platform/engine/MathTypes.h"
#include "platform/input/KeyCode.h"

namespace Engine::Input {

void FeedMouseMotion(Vector2 position);
// button: 0 left, 1 right, 2 middle (others are ignored).
void FeedMouseButton(int button, bool down, Vector2 position);
// Wheel steps; y positive away from the user.
void FeedMouseWheel(Vector2 delta);
// A window that loses the mouse (it left the window): held buttons are released.
void FeedMouseLeft();

enum class FingerEvent { Down, Move, Up, Cancel };
// `finger` is the window system's own id for the finger; the engine gives the touch its small
// finger id.
void FeedFinger(int64_t finger, FingerEvent event, Vector2 position);

// `repeat` marks an auto-repeat of a held key: it edits text again but is no new key press.
void FeedKey(KeyCode key, bool down, bool repeat = false);
// Text typed (UTF-8), after the keyboard layout and any input method did their work.
void FeedText(std::string_view utf8);

// Lost focus: every held key, button and touch is released (touches are canceled).
void FeedFocusLost();

// Events waiting for the next frame (tests, diagnostics).
int PendingEventCount();

}  // namespace Engine::Input
