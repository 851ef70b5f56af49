#pragma once
// One graphic in the canvases' draw list, with everything the renderer and the pointer hit
// test need, worked out by the last canvas pass.

#include <array>

#include "platform/engine/MathTypes.h"
#include "platform/ui/Rect.h"

namespace Engine::UI {

class Graphic;
class RectTransform;
class Canvas;

struct CanvasElement {
    Graphic* graphic = nullptr;
    UI::RectTransform* rect = nullptr;
    // The canvas whose order it is drawn in (the root, or a nested canvas that sorts itself).
    Canvas* canvas = nullptr;
    // Local (the rectangle's space) to world (screen pixels for overlay canvases).
    Matrix4x4 localToWorld{1.0f};
    // The rectangle's corners in world space: bottom-left, top-left, top-right, bottom-right.
    std::array<Vector3, 4> corners{};
    // The canvas groups' alpha product; multiply it into the graphic's draw colour.
    float alpha = 1.0f;
    // Takes pointer hits: its raycastTarget is on and every group above blocks raycasts.
    bool raycastTarget = true;
    // Drawn and hit only inside clipRect (world space) when clipped.
    bool clipped = false;
    UI::Rect clipRect;
    int sortingOrder = 0;
    // Position in the draw list: higher is drawn later, on top.
    int depth = 0;
    // Unrotated and unmirrored on the screen: corners[0] is the lower-left, corners[2] the
    // upper-right corner of an axis-aligned box.
    bool axisAligned = false;

    // Whether a world-space point (a screen point on overlay canvases) hits the rectangle,
    // inside the clip.
    bool Contains(Vector2 point) const;

private:
    bool ContainsRotated(Vector2 point) const;
};

}  // namespace Engine::UI
