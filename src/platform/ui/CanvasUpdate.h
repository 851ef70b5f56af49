#pragma once
// The canvas pass: for every enabled root canvas (by sorting order, then hierarchy order) it
// fits the canvas to the screen, runs the layout (widths, then heights: elements report
// children first, controllers set sizes parents first) and rebuilds the draw list: every
// enabled graphic of every active object, in hierarchy order within its canvas, with its world
// corners, canvas-group alpha, raycast flag and clip rectangle.
//
// The event system runs the pass before it handles pointers; the renderer runs it right before
// it draws. Pointers in the draw list stay valid until an object is destroyed or the next pass.
//
// The pass keeps what it worked out for each root canvas and redoes only what a change asks
// for: changes mark the canvas tree of the object they touch (MarkDirty), and a canvas nobody
// marked keeps its layout and its part of the draw list, so a frame where nothing changed
// costs next to nothing. Rectangles, layout properties, child lists, activation and component
// enabling mark themselves; code that changes what the pass reads some other way calls
// MarkDirty. Main thread only.

#include <vector>

#include "platform/ui/CanvasElement.h"

namespace Engine {
class GameObject;
}

namespace Engine::UI {

class Canvas;
class RectTransform;

class CanvasUpdate {
public:
    // What a change asks the next pass to redo, from least to most.
    enum class Change {
        None = 0,
        Draw = 1,       // the draw list: poses, graphic and group flags, sorting
        Layout = 2,     // the layout, then the draw list
        Structure = 3,  // the objects and components taking part, then all of the above
    };

    static void Run();
    // Graphics in draw order (first drawn first) from the last pass.
    static const std::vector<CanvasElement>& DrawList();
    // Enabled root canvases in draw order.
    static std::vector<Canvas*> RootCanvases();
    // Lays out one subtree at once, its root's own size included only as its own controllers
    // set it.
    static void ForceRebuildLayoutImmediate(UI::RectTransform* root);

    // Marks the canvas tree holding the object (templates and null are ignored). Marks made
    // by the pass's own layout are not changes.
    static void MarkDirty(const GameObject* object, Change change);
    // Every canvas redoes at least `change` in the next pass.
    static void MarkAllDirty(Change change);

    // A canvas that became enabled (Canvas::OnEnable).
    static void Register(Canvas* canvas);
    // Forgets every canvas and the draw list (tests).
    static void Reset();
};

}  // namespace Engine::UI
