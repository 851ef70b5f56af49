#pragma once
// The event system: once per frame, before any Update, it runs the canvas pass and turns the
// frame's input into pointer events on interface objects. A pointer hits the topmost graphic
// under it that is a raycast target (in draw order: canvases by sorting order, then hierarchy
// order; within a canvas, later siblings on top), skipping graphics under canvas groups that do
// not block raycasts and parts clipped away. Events go to the nearest handler up the
// hierarchy from the object hit (ExecuteEvents.h).
//
// Per pointer: down on press; up on release (to the object that took the down); click when
// the release is over the object that took the down and no drag began in between; enter and
// exit as the pointer moves between objects (a finger enters on touching and exits on
// lifting); begin-drag once it has moved pixelDragThreshold pixels, then drag on every move
// and end-drag on release. A canceled touch ends without a click. The mouse's left button is a
// pointer too, hovering between presses; its wheel scrolls.
//
// Installed on its own when the first canvas is enabled. Process-wide; main thread only.

#include <vector>

#include "platform/engine/GameObject.h"
#include "platform/ui/PointerEventData.h"

namespace Engine::UI {

class EventSystem {
public:
    // One pass: canvases, then every pointer of the current frame's input.
    static void Process();

    // The mouse pointer (pressed or not) is over an interface object; without a mouse, touch 0.
    static bool IsPointerOverGameObject();
    // The touch with this finger id (or the mouse, when it is the mouse's touch) is over one.
    static bool IsPointerOverGameObject(int pointerId);

    static Engine::GameObject* CurrentSelectedGameObject();
    // Deselects the old object and selects the new one (nullptr: nothing selected).
    static void SetSelectedGameObject(Engine::GameObject* object);

    static int PixelDragThreshold();
    static void SetPixelDragThreshold(int pixels);
    // Off: no pointer events at all (the canvases are still laid out by Process).
    static bool Enabled();
    static void SetEnabled(bool enabled);

    // Hits at a screen point (after a fresh canvas pass), topmost first.
    static RaycastResult Raycast(Vector2 screenPoint);
    static std::vector<RaycastResult> RaycastAll(Vector2 screenPoint);
    // The event data of a pointer (the mouse under its touch's id), or nullptr.
    static const PointerEventData* PointerData(int pointerId);

    // Hooks Process into the current world's frames (again after a world reset).
    static void EnsureInstalled();
    // Forgets pointers, selection and settings (tests).
    static void Reset();
};

}  // namespace Engine::UI
