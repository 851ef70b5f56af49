#pragma once
// What the layout pass asks of the components that take part in it. A layout element reports
// the sizes it would like; a layout controller sets sizes and positions: a self controller its
// own rectangle, any other controller (a layout group) its children. A negative size or
// flexibility means "no opinion".
//
// The canvas pass (CanvasUpdate) hands each call the object's own layout elements and those of
// its active children, so nothing has to look components up during layout.

#include <span>

namespace Engine::UI {

class RectTransform;
class ILayoutElement;

struct LayoutChild {
    UI::RectTransform* rect = nullptr;
    const ILayoutElement* const* elements = nullptr;  // the object's enabled layout elements
    int elementCount = 0;
    bool ignoreLayout = false;  // an element of it asks to be left out of its parent's layout
};

struct LayoutContext {
    LayoutChild self;
    std::span<const LayoutChild> children;  // active children that have rectangles, in order
};

// One axis of what an element asks for, read in one call.
struct LayoutSizes {
    float min = -1.0f;
    float preferred = -1.0f;
    float flexible = -1.0f;
    int priority = 0;
};

class ILayoutElement {
public:
    virtual ~ILayoutElement() = default;
    // Called children first, before the sizes of the axis are read.
    virtual void CalculateLayoutInputHorizontal(const LayoutContext&) {}
    virtual void CalculateLayoutInputVertical(const LayoutContext&) {}
    virtual float MinWidth() const { return -1.0f; }
    virtual float PreferredWidth() const { return -1.0f; }
    virtual float FlexibleWidth() const { return -1.0f; }
    virtual float MinHeight() const { return -1.0f; }
    virtual float PreferredHeight() const { return -1.0f; }
    virtual float FlexibleHeight() const { return -1.0f; }
    // Among the elements of one object, the highest priority with an opinion wins.
    virtual int LayoutPriority() const { return 0; }
    // The three sizes and the priority of one axis (0 horizontal); elements override it when
    // they can answer faster than through the single functions.
    virtual LayoutSizes SizesFor(int axis) const {
        return axis == 0 ? LayoutSizes{MinWidth(), PreferredWidth(), FlexibleWidth(), LayoutPriority()}
                         : LayoutSizes{MinHeight(), PreferredHeight(), FlexibleHeight(), LayoutPriority()};
    }
    // An element that asks its parent's layout group to leave it alone.
    virtual bool IgnoreLayout() const { return false; }
    // False for elements that never ask to be ignored, so the pass need not ask them.
    virtual bool MayIgnoreLayout() const { return true; }
    // False for elements whose Calculate functions do nothing (their sizes are read on
    // demand), so the pass need not call them.
    virtual bool ComputesLayoutInput() const { return true; }
};

class ILayoutController {
public:
    virtual ~ILayoutController() = default;
    // Called parents first: the width pass, then (after the heights were measured) the height
    // pass.
    virtual void SetLayoutHorizontal(const LayoutContext& context) = 0;
    virtual void SetLayoutVertical(const LayoutContext& context) = 0;
    // Self controllers run before the other controllers of the same object.
    virtual bool IsSelfController() const { return false; }
};

}  // namespace Engine::UI
