#pragma once
// One finger on the screen, as the game engine reports it. The mouse's left button counts as a
// touch too (source Mouse), so code written for phones works with a mouse.

#include <cstdint>

#include "platform/engine/MathTypes.h"

namespace Engine::Input {

enum class TouchPhase : int32_t { Began = 0, Moved = 1, Stationary = 2, Ended = 3, Canceled = 4 };

enum class TouchSource : int32_t { Finger = 0, Mouse = 1 };

struct Touch {
    // Small number, unique among the touches on the screen: the lowest one free when it began.
    int fingerId = 0;
    // Screen pixels, origin at the bottom-left corner.
    Vector2 position{0.0f, 0.0f};
    // Where the touch began.
    Vector2 rawPosition{0.0f, 0.0f};
    // Movement since the previous frame.
    Vector2 deltaPosition{0.0f, 0.0f};
    // Real seconds since the touch last changed.
    float deltaTime = 0.0f;
    int tapCount = 1;
    TouchPhase phase = TouchPhase::Began;
    TouchSource source = TouchSource::Finger;
};

}  // namespace Engine::Input
