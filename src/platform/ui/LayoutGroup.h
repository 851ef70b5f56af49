#pragma once
// LayoutGroup: places the object's active children (those that do not ignore layout) inside
// its rectangle minus the padding, aligned by childAlignment, and reports the sizes it needs.
// Children are anchored to the group's top-left corner as they are placed.

#include <vector>

#include "platform/ui/LayoutInterfaces.h"
#include "platform/ui/RectOffset.h"
#include "platform/ui/TextAnchor.h"
#include "platform/ui/UIBehaviour.h"

namespace Engine::UI {

class LayoutGroup : public UIBehaviour, public ILayoutElement, public ILayoutController {
public:
    ~LayoutGroup() override;

    const RectOffset& Padding() const { return padding_; }
    void SetPadding(RectOffset padding) {
        padding_ = padding;
        SetDirty(CanvasUpdate::Change::Layout);
    }
    TextAnchor ChildAlignment() const { return childAlignment_; }
    void SetChildAlignment(TextAnchor alignment) {
        childAlignment_ = alignment;
        SetDirty(CanvasUpdate::Change::Layout);
    }

    void CalculateLayoutInputHorizontal(const LayoutContext& context) override;
    float MinWidth() const override { return totalMin_[0]; }
    float PreferredWidth() const override { return totalPreferred_[0]; }
    float FlexibleWidth() const override { return totalFlexible_[0]; }
    float MinHeight() const override { return totalMin_[1]; }
    float PreferredHeight() const override { return totalPreferred_[1]; }
    float FlexibleHeight() const override { return totalFlexible_[1]; }

    LayoutSizes SizesFor(int axis) const override {
        return {totalMin_[axis], totalPreferred_[axis], totalFlexible_[axis], 0};
    }
    bool MayIgnoreLayout() const override { return false; }
    ILayoutElement* AsLayoutElement() override { return this; }
    ILayoutController* AsLayoutController() override { return this; }
    void VisitFields(Reflect::FieldVisitor& visitor) override;
    static void DeclareType(Reflect::TypeBuilder<LayoutGroup>& type);

protected:
    // The children taking part, as the last pass handed them.
    const std::vector<LayoutChild>& RectChildren() const { return rectChildren_; }
    // `again`: the vertical pass, which may keep what the horizontal pass of the same layout
    // collected.
    void CollectChildren(const LayoutContext& context, bool again = false);
    void SetLayoutInputForAxis(float totalMin, float totalPreferred, float totalFlexible, int axis);
    float TotalMinSize(int axis) const { return totalMin_[axis]; }
    float TotalPreferredSize(int axis) const { return totalPreferred_[axis]; }
    float TotalFlexibleSize(int axis) const { return totalFlexible_[axis]; }
    // 0, 0.5 or 1 along the axis (vertical counted from the top).
    float AlignmentOnAxis(int axis) const;
    // Where content of this size starts, padding and alignment included.
    float StartOffset(int axis, float requiredSpaceWithoutPadding) const;
    float OwnSize(int axis) const;
    static void SetChildAlongAxis(UI::RectTransform* child, int axis, float position);
    static void SetChildAlongAxis(UI::RectTransform* child, int axis, float position, float size);

private:
    RectOffset padding_;
    TextAnchor childAlignment_ = TextAnchor::UpperLeft;
    std::vector<LayoutChild> rectChildren_;
    const LayoutChild* collectedFrom_ = nullptr;
    size_t collectedCount_ = 0;
    float totalMin_[2] = {0, 0};
    float totalPreferred_[2] = {0, 0};
    float totalFlexible_[2] = {0, 0};
};

}  // namespace Engine::UI
