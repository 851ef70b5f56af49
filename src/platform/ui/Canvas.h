#pragma once
// Canvas: the root of an interface drawn over the screen. A root canvas (one with no canvas
// above it) is sized to the screen divided by its scale factor (from a CanvasScaler on the same
// object, else 1), so one canvas unit is scaleFactor pixels and world space is screen pixels.
// A canvas under another one groups its subtree; when it overrides sorting it is ordered by its
// own sortingOrder. A disabled canvas hides its whole subtree and takes no pointer hits.
// Canvases are drawn and hit in order of sortingOrder, equal orders in hierarchy order.

#include <cstdint>

#include "platform/ui/Rect.h"
#include "platform/ui/UIBehaviour.h"
#include "platform/ui/UiFamily.h"

namespace Engine::UI {

class Canvas : public UIBehaviour {
public:
    enum class RenderMode : int32_t { ScreenSpaceOverlay = 0, ScreenSpaceCamera = 1, WorldSpace = 2 };

    Canvas() { SetFamily(FAMILY_CANVAS); }
    ~Canvas() override;

    // Camera canvases are drawn like overlays; world-space ones keep the rectangle they are given.
    RenderMode Mode() const { return renderMode_; }
    void SetRenderMode(RenderMode mode) {
        renderMode_ = mode;
        SetDirty(CanvasUpdate::Change::Layout);
    }
    int SortingOrder() const { return sortingOrder_; }
    void SetSortingOrder(int order) {
        sortingOrder_ = order;
        SetDirty(CanvasUpdate::Change::Draw);
    }
    bool OverrideSorting() const { return overrideSorting_; }
    void SetOverrideSorting(bool value) {
        overrideSorting_ = value;
        SetDirty(CanvasUpdate::Change::Draw);
    }

    // No canvas on any ancestor.
    bool IsRootCanvas() const;
    // The outermost canvas this one belongs to.
    Canvas* RootCanvas();
    // Pixels per canvas unit.
    float ScaleFactor() const;
    // The screen area the canvas covers, in pixels (the whole screen for a root overlay).
    UI::Rect PixelRect() const;
    // The order this canvas draws at: its own when it sorts by itself, else its root's.
    int EffectiveSortingOrder();

    void OnEnable() override;
    void OnDisable() override;
    Canvas* AsCanvas() override { return this; }
    void VisitFields(Reflect::FieldVisitor& visitor) override;
    static void DeclareType(Reflect::TypeBuilder<Canvas>& type);

private:
    RenderMode renderMode_ = RenderMode::ScreenSpaceOverlay;
    int32_t sortingOrder_ = 0;
    bool overrideSorting_ = false;
};

}  // namespace Engine::UI
