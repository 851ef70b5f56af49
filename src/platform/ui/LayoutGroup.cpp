#include "platform/ui/LayoutGroup.h"

#include "platform/reflect/FieldVisitor.h"
#include "platform/reflect/Registry.h"
#include "platform/ui/RectTransform.h"

namespace Engine::UI {

LayoutGroup::~LayoutGroup() = default;

void LayoutGroup::CollectChildren(const LayoutContext& context, bool again) {
    // The vertical pass hands the same children as the horizontal one.
    if (again && collectedFrom_ == context.children.data() && collectedCount_ == context.children.size())
        return;
    collectedFrom_ = context.children.data();
    collectedCount_ = context.children.size();
    rectChildren_.clear();
    for (const LayoutChild& child : context.children)
        if (child.rect != nullptr && !child.ignoreLayout) rectChildren_.push_back(child);
}

void LayoutGroup::CalculateLayoutInputHorizontal(const LayoutContext& context) {
    CollectChildren(context);
}

void LayoutGroup::SetLayoutInputForAxis(float totalMin, float totalPreferred, float totalFlexible, int axis) {
    totalMin_[axis] = totalMin;
    totalPreferred_[axis] = totalPreferred;
    totalFlexible_[axis] = totalFlexible;
}

float LayoutGroup::AlignmentOnAxis(int axis) const {
    return axis == 0 ? HorizontalFraction(childAlignment_) : VerticalFraction(childAlignment_);
}

float LayoutGroup::OwnSize(int axis) const {
    const UI::RectTransform* rt = RectTransform();
    return rt != nullptr ? rt->Rect().Size()[axis] : 0.0f;
}

float LayoutGroup::StartOffset(int axis, float requiredSpaceWithoutPadding) const {
    const float padding = static_cast<float>(axis == 0 ? padding_.Horizontal() : padding_.Vertical());
    const float surplus = OwnSize(axis) - (requiredSpaceWithoutPadding + padding);
    return static_cast<float>(axis == 0 ? padding_.left : padding_.top) + surplus * AlignmentOnAxis(axis);
}

void LayoutGroup::SetChildAlongAxis(UI::RectTransform* child, int axis, float position) {
    if (child == nullptr) return;
    SetChildAlongAxis(child, axis, position, child->SizeDelta()[axis]);
}

void LayoutGroup::SetChildAlongAxis(UI::RectTransform* child, int axis, float position, float size) {
    if (child == nullptr) return;
    child->SetInsetAndSizeFromParentEdge(
        axis == 0 ? UI::RectTransform::Edge::Left : UI::RectTransform::Edge::Top, position, size);
}

void LayoutGroup::VisitFields(Reflect::FieldVisitor& v) {
    v.Field("padding", padding_);
    v.Field("childAlignment", childAlignment_);
    SetDirty(CanvasUpdate::Change::Structure);
}

void LayoutGroup::DeclareType(Reflect::TypeBuilder<LayoutGroup>& type) {
    type.Base<UIBehaviour>();
}

}  // namespace Engine::UI
