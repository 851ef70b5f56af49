#pragma once
// The canvas pass: for every enabled root canvas (by sorting order, then hierarchy order) it
// fits the canvas to the screen, runs the layout (widths, then heights: elements report
// children first, controllers set sizes parents first) and rebuilds the draw list: every
// enabled graphic of every active object, in hierarchy order within its canvas, with its world
// corners, canvas-group alpha, raycast flag and clip rectangle.
//
// The event system runs the pass before it handles pointers; the renderer runs it right before
// it draws. Pointers in the draw list stay valid until an object is destroyed or the next pass.
// Main thread only.

#include <vector>

#include "platform/ui/CanvasElement.h"

namespace Engine::UI {

class Canvas;
class RectTransform;

class CanvasUpdate {
public:
    static void Run();
    // Graphics in draw order (first drawn first) from the last pass.
    static const std::vector<CanvasElement>& DrawList();
    // Enabled root canvases in draw order.
    static std::vector<Canvas*> RootCanvases();
    // Lays out one subtree at once, its root's own size included only as its own controllers
    // set it.
    static void ForceRebuildLayoutImmediate(UI::RectTransform* root);

    // A canvas that became enabled (Canvas::OnEnable).
    static void Register(Canvas* canvas);
    // Forgets every canvas and the draw list (tests).
    static void Reset();
};

}  // namespace Engine::UI
