#include "platform/ui/HorizontalOrVerticalLayoutGroup.h"

#include <algorithm>

#include "platform/engine/Mathf.h"
#include "platform/reflect/FieldVisitor.h"
#include "platform/reflect/Registry.h"
#include "platform/ui/LayoutUtility.h"
#include "platform/ui/RectTransform.h"

namespace Engine::UI {

HorizontalOrVerticalLayoutGroup::~HorizontalOrVerticalLayoutGroup() = default;
HorizontalLayoutGroup::~HorizontalLayoutGroup() = default;
VerticalLayoutGroup::~VerticalLayoutGroup() = default;

void HorizontalOrVerticalLayoutGroup::ChildSizes(const LayoutChild& child, int axis, bool controlSize,
                                                 bool forceExpand, float& min, float& preferred,
                                                 float& flexible) const {
    if (!controlSize) {
        min = child.rect->SizeDelta()[axis];
        preferred = min;
        flexible = 0.0f;
    } else {
        LayoutUtility::GetSizes(child, axis, min, preferred, flexible);
    }
    if (forceExpand) flexible = std::max(flexible, 1.0f);
}

void HorizontalOrVerticalLayoutGroup::CalcAlongAxis(int axis, bool isVertical) {
    const float padding = static_cast<float>(axis == 0 ? Padding().Horizontal() : Padding().Vertical());
    const bool controlSize = axis == 0 ? childControlWidth_ : childControlHeight_;
    const bool forceExpand = axis == 0 ? childForceExpandWidth_ : childForceExpandHeight_;
    float totalMin = padding, totalPreferred = padding, totalFlexible = 0.0f;
    const bool alongOtherAxis = isVertical ^ (axis == 1);
    const auto& children = RectChildren();
    std::vector<Sizes>& sizes = sizes_[axis];
    sizes.resize(children.size());
    size_t index = 0;
    for (const LayoutChild& child : children) {
        float min, preferred, flexible;
        ChildSizes(child, axis, controlSize, forceExpand, min, preferred, flexible);
        sizes[index++] = {min, preferred, flexible};
        if (alongOtherAxis) {
            totalMin = std::max(min + padding, totalMin);
            totalPreferred = std::max(preferred + padding, totalPreferred);
            totalFlexible = std::max(flexible, totalFlexible);
        } else {
            totalMin += min + spacing_;
            totalPreferred += preferred + spacing_;
            totalFlexible += flexible;
        }
    }
    if (!alongOtherAxis && !children.empty()) {
        totalMin -= spacing_;
        totalPreferred -= spacing_;
    }
    totalPreferred = std::max(totalMin, totalPreferred);
    SetLayoutInputForAxis(totalMin, totalPreferred, totalFlexible, axis);
}

void HorizontalOrVerticalLayoutGroup::SetChildrenAlongAxis(int axis, bool isVertical) {
    const float size = OwnSize(axis);
    const bool controlSize = axis == 0 ? childControlWidth_ : childControlHeight_;
    const bool forceExpand = axis == 0 ? childForceExpandWidth_ : childForceExpandHeight_;
    const float alignment = AlignmentOnAxis(axis);
    const bool alongOtherAxis = isVertical ^ (axis == 1);
    const auto& children = RectChildren();
    const int count = static_cast<int>(children.size());
    const auto indexOf = [&](int i) { return static_cast<size_t>(reverseArrangement_ ? count - 1 - i : i); };
    auto childAt = [&](int i) -> const LayoutChild& { return children[indexOf(i)]; };
    const bool measured = sizes_[axis].size() == children.size();
    auto sizesOf = [&](int i, float& min, float& preferred, float& flexible) {
        if (measured) {
            const Sizes& s = sizes_[axis][indexOf(i)];
            min = s.min;
            preferred = s.preferred;
            flexible = s.flexible;
        } else {
            ChildSizes(childAt(i), axis, controlSize, forceExpand, min, preferred, flexible);
        }
    };

    if (alongOtherAxis) {
        const float padding = static_cast<float>(axis == 0 ? Padding().Horizontal() : Padding().Vertical());
        const float innerSize = size - padding;
        // StartOffset(axis, required), with what does not depend on the child worked out once.
        const float startBase =
            static_cast<float>(axis == 0 ? Padding().left : Padding().top) + (size - padding) * alignment;
        for (int i = 0; i < count; ++i) {
            const LayoutChild& child = childAt(i);
            float min, preferred, flexible;
            sizesOf(i, min, preferred, flexible);
            const float required = Mathf::Clamp(innerSize, min, flexible > 0.0f ? size : preferred);
            const float start = startBase - required * alignment;
            if (controlSize) {
                SetChildAlongAxis(child.rect, axis, start, required);
            } else {
                const float offsetInCell = (required - child.rect->SizeDelta()[axis]) * alignment;
                SetChildAlongAxis(child.rect, axis, start + offsetInCell);
            }
        }
        return;
    }

    float position = static_cast<float>(axis == 0 ? Padding().left : Padding().top);
    float flexibleMultiplier = 0.0f;
    const float surplus = size - TotalPreferredSize(axis);
    if (surplus > 0.0f) {
        if (TotalFlexibleSize(axis) == 0.0f)
            position = StartOffset(
                axis, TotalPreferredSize(axis) -
                          static_cast<float>(axis == 0 ? Padding().Horizontal() : Padding().Vertical()));
        else if (TotalFlexibleSize(axis) > 0.0f)
            flexibleMultiplier = surplus / TotalFlexibleSize(axis);
    }
    float minMaxLerp = 0.0f;
    if (TotalMinSize(axis) != TotalPreferredSize(axis))
        minMaxLerp =
            Mathf::Clamp01((size - TotalMinSize(axis)) / (TotalPreferredSize(axis) - TotalMinSize(axis)));
    for (int i = 0; i < count; ++i) {
        const LayoutChild& child = childAt(i);
        float min, preferred, flexible;
        sizesOf(i, min, preferred, flexible);
        float childSize = Mathf::LerpUnclamped(min, preferred, minMaxLerp) + flexible * flexibleMultiplier;
        if (controlSize) {
            SetChildAlongAxis(child.rect, axis, position, childSize);
        } else {
            const float offsetInCell = (childSize - child.rect->SizeDelta()[axis]) * alignment;
            SetChildAlongAxis(child.rect, axis, position + offsetInCell);
        }
        position += childSize + spacing_;
    }
}

void HorizontalOrVerticalLayoutGroup::VisitFields(Reflect::FieldVisitor& v) {
    LayoutGroup::VisitFields(v);
    v.Field("spacing", spacing_);
    v.Field("childForceExpandWidth", childForceExpandWidth_);
    v.Field("childForceExpandHeight", childForceExpandHeight_);
    v.Field("childControlWidth", childControlWidth_);
    v.Field("childControlHeight", childControlHeight_);
    v.Field("reverseArrangement", reverseArrangement_);
    SetDirty(CanvasUpdate::Change::Structure);
}

void HorizontalOrVerticalLayoutGroup::DeclareType(
    Reflect::TypeBuilder<HorizontalOrVerticalLayoutGroup>& type) {
    type.Base<LayoutGroup>();
}

void HorizontalLayoutGroup::CalculateLayoutInputHorizontal(const LayoutContext& context) {
    CollectChildren(context);
    CalcAlongAxis(0, false);
}
void HorizontalLayoutGroup::CalculateLayoutInputVertical(const LayoutContext& context) {
    CollectChildren(context, true);
    CalcAlongAxis(1, false);
}
void HorizontalLayoutGroup::SetLayoutHorizontal(const LayoutContext&) {
    SetChildrenAlongAxis(0, false);
}
void HorizontalLayoutGroup::SetLayoutVertical(const LayoutContext&) {
    SetChildrenAlongAxis(1, false);
}
void HorizontalLayoutGroup::DeclareType(Reflect::TypeBuilder<HorizontalLayoutGroup>& type) {
    type.Base<HorizontalOrVerticalLayoutGroup>();
}

void VerticalLayoutGroup::CalculateLayoutInputHorizontal(const LayoutContext& context) {
    CollectChildren(context);
    CalcAlongAxis(0, true);
}
void VerticalLayoutGroup::CalculateLayoutInputVertical(const LayoutContext& context) {
    CollectChildren(context, true);
    CalcAlongAxis(1, true);
}
void VerticalLayoutGroup::SetLayoutHorizontal(const LayoutContext&) {
    SetChildrenAlongAxis(0, true);
}
void VerticalLayoutGroup::SetLayoutVertical(const LayoutContext&) {
    SetChildrenAlongAxis(1, true);
}
void VerticalLayoutGroup::DeclareType(Reflect::TypeBuilder<VerticalLayoutGroup>& type) {
    type.Base<HorizontalOrVerticalLayoutGroup>();
}

}  // namespace Engine::UI
