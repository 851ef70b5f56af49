#include "platform/ui/LayoutUtility.h"

#include <climits>
#include <vector>

#include "platform/engine/GameObject.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UIBehaviour.h"

namespace Engine::UI {

namespace {

enum class Property { Min, Preferred, Flexible };

float Read(const ILayoutElement& e, Property p, int axis) {
    switch (p) {
        case Property::Min:
            return axis == 0 ? e.MinWidth() : e.MinHeight();
        case Property::Preferred:
            return axis == 0 ? e.PreferredWidth() : e.PreferredHeight();
        case Property::Flexible:
            return axis == 0 ? e.FlexibleWidth() : e.FlexibleHeight();
    }
    return -1.0f;
}

float Combine(const LayoutChild& child, Property p, int axis, float fallback) {
    float value = fallback;
    int best = INT_MIN;
    for (int i = 0; i < child.elementCount; ++i) {
        const ILayoutElement& e = *child.elements[i];
        const int priority = e.LayoutPriority();
        if (priority < best) continue;
        const float v = Read(e, p, axis);
        if (v < 0.0f) continue;
        if (priority > best) {
            value = v;
            best = priority;
        } else if (v > value) {
            value = v;
        }
    }
    return value;
}

struct Collected {
    std::vector<const ILayoutElement*> elements;
    LayoutChild child;
};

Collected Collect(const UI::RectTransform* rect) {
    Collected c;
    c.child.rect = const_cast<UI::RectTransform*>(rect);
    if (rect == nullptr || rect->Owner() == nullptr) return c;
    for (Component* component : rect->Owner()->Components()) {
        auto* ui = dynamic_cast<UIBehaviour*>(component);
        if (ui == nullptr || !ui->IsActiveAndEnabled()) continue;
        if (const ILayoutElement* e = ui->AsLayoutElement()) c.elements.push_back(e);
    }
    c.child.elements = c.elements.data();
    c.child.elementCount = static_cast<int>(c.elements.size());
    return c;
}

}  // namespace

float LayoutUtility::GetMinSize(const LayoutChild& child, int axis) {
    return Combine(child, Property::Min, axis, 0.0f);
}

float LayoutUtility::GetPreferredSize(const LayoutChild& child, int axis) {
    const float min = GetMinSize(child, axis);
    const float preferred = Combine(child, Property::Preferred, axis, 0.0f);
    return preferred > min ? preferred : min;
}

float LayoutUtility::GetFlexibleSize(const LayoutChild& child, int axis) {
    return Combine(child, Property::Flexible, axis, 0.0f);
}

void LayoutUtility::GetSizesOfSeveral(const LayoutChild& child, int axis, float& min, float& preferred,
                                      float& flexible) {
    // Per property: the value of the highest priority with an opinion, the largest among equals.
    float value[3] = {0.0f, 0.0f, 0.0f};
    int best[3] = {INT_MIN, INT_MIN, INT_MIN};
    for (int i = 0; i < child.elementCount; ++i) {
        const LayoutSizes sizes = child.elements[i]->SizesFor(axis);
        const int priority = sizes.priority;
        const float read[3] = {sizes.min, sizes.preferred, sizes.flexible};
        for (int p = 0; p < 3; ++p) {
            if (priority < best[p] || read[p] < 0.0f) continue;
            if (priority > best[p]) {
                value[p] = read[p];
                best[p] = priority;
            } else if (read[p] > value[p]) {
                value[p] = read[p];
            }
        }
    }
    min = value[0];
    preferred = value[1] > value[0] ? value[1] : value[0];
    flexible = value[2];
}

float LayoutUtility::GetMinSize(const UI::RectTransform* rect, int axis) {
    return GetMinSize(Collect(rect).child, axis);
}
float LayoutUtility::GetPreferredSize(const UI::RectTransform* rect, int axis) {
    return GetPreferredSize(Collect(rect).child, axis);
}
float LayoutUtility::GetFlexibleSize(const UI::RectTransform* rect, int axis) {
    return GetFlexibleSize(Collect(rect).child, axis);
}

}  // namespace Engine::UI
