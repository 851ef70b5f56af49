#pragma once
// What an event handler is told about a pointer: where it is, where it was pressed, what it
// pressed, entered and drags. Objects are held as weak handles, so a handler may destroy them.

#include <cstdint>
#include <vector>

#include "platform/engine/GameObject.h"
#include "platform/engine/MathTypes.h"
#include "platform/engine/WeakHandle.h"

namespace Engine::UI {

class Graphic;

struct RaycastResult {
    WeakHandle<Engine::GameObject> gameObject;
    WeakHandle<Graphic> graphic;
    Vector2 screenPosition{0.0f, 0.0f};
    int sortingOrder = 0;
    int depth = -1;  // draw index: higher is drawn later (on top)

    bool IsValid() const { return gameObject.Get() != nullptr; }
};

// Events without a pointer (selection).
class BaseEventData {
public:
    virtual ~BaseEventData() = default;
    bool Used() const { return used_; }
    void Use() { used_ = true; }
    void Reset() { used_ = false; }

private:
    bool used_ = false;
};

class PointerEventData : public BaseEventData {
public:
    enum class InputButton : int32_t { Left = 0, Right = 1, Middle = 2 };

    // The touch's finger id; the mouse has the id of its touch while held, else 0.
    int pointerId = 0;
    InputButton button = InputButton::Left;
    // Screen pixels, origin bottom-left.
    Vector2 position{0.0f, 0.0f};
    Vector2 delta{0.0f, 0.0f};
    Vector2 pressPosition{0.0f, 0.0f};
    Vector2 scrollDelta{0.0f, 0.0f};
    int clickCount = 0;
    double clickTime = -1.0;  // real seconds of the last press
    bool eligibleForClick = false;
    bool dragging = false;
    bool useDragThreshold = true;

    WeakHandle<Engine::GameObject> pointerEnter;     // the object under the pointer
    WeakHandle<Engine::GameObject> pointerPress;     // the object that took the press
    WeakHandle<Engine::GameObject> rawPointerPress;  // the object hit at the press
    WeakHandle<Engine::GameObject> lastPress;
    WeakHandle<Engine::GameObject> pointerDrag;  // the object that would be dragged
    RaycastResult pointerCurrentRaycast;
    RaycastResult pointerPressRaycast;
    // The objects entered, from pointerEnter up to the common ancestor.
    std::vector<WeakHandle<Engine::GameObject>> hovered;

    bool IsPointerMoving() const { return delta.x != 0.0f || delta.y != 0.0f; }
};

}  // namespace Engine::UI
