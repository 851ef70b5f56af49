#pragma once
// The sizes an object asks for, combined from its layout elements: per axis the minimum, the
// preferred (never below the minimum) and the flexible size. Elements of the highest priority
// that have an opinion win; among those the largest value counts. Axis 0 is horizontal.

#include "platform/ui/LayoutInterfaces.h"

namespace Engine::UI {

class LayoutUtility {
public:
    static float GetMinSize(const LayoutChild& child, int axis);
    static float GetPreferredSize(const LayoutChild& child, int axis);
    static float GetFlexibleSize(const LayoutChild& child, int axis);
    // All three in one walk over the elements.
    static void GetSizes(const LayoutChild& child, int axis, float& min, float& preferred, float& flexible) {
        if (child.elementCount == 1) {
            // The common case: one element decides alone.
            const LayoutSizes s = child.elements[0]->SizesFor(axis);
            min = s.min > 0.0f ? s.min : 0.0f;
            preferred = s.preferred > min ? s.preferred : min;
            flexible = s.flexible > 0.0f ? s.flexible : 0.0f;
            return;
        }
        GetSizesOfSeveral(child, axis, min, preferred, flexible);
    }
    static void GetSizesOfSeveral(const LayoutChild& child, int axis, float& min, float& preferred,
                                  float& flexible);

    // The same for a live object, looking its elements up.
    static float GetMinSize(const UI::RectTransform* rect, int axis);
    static float GetPreferredSize(const UI::RectTransform* rect, int axis);
    static float GetFlexibleSize(const UI::RectTransform* rect, int axis);
};

}  // namespace Engine::UI
