#pragma once
// Children in one row (horizontal) or one column (vertical), `spacing` apart. Along the main
// axis each child gets between its minimum and preferred size as room allows, plus a share of
// the surplus by its flexibility; across it, the group's inner size within the child's range.
// With childControl off a child keeps its own size and is only moved; childForceExpand makes
// every child at least flexibility 1.

#include "platform/ui/LayoutGroup.h"

namespace Engine::UI {

class HorizontalOrVerticalLayoutGroup : public LayoutGroup {
public:
    ~HorizontalOrVerticalLayoutGroup() override;

    float Spacing() const { return spacing_; }
    void SetSpacing(float spacing) {
        spacing_ = spacing;
        SetDirty(CanvasUpdate::Change::Layout);
    }
    bool ChildForceExpandWidth() const { return childForceExpandWidth_; }
    void SetChildForceExpandWidth(bool v) {
        childForceExpandWidth_ = v;
        SetDirty(CanvasUpdate::Change::Layout);
    }
    bool ChildForceExpandHeight() const { return childForceExpandHeight_; }
    void SetChildForceExpandHeight(bool v) {
        childForceExpandHeight_ = v;
        SetDirty(CanvasUpdate::Change::Layout);
    }
    bool ChildControlWidth() const { return childControlWidth_; }
    void SetChildControlWidth(bool v) {
        childControlWidth_ = v;
        SetDirty(CanvasUpdate::Change::Layout);
    }
    bool ChildControlHeight() const { return childControlHeight_; }
    void SetChildControlHeight(bool v) {
        childControlHeight_ = v;
        SetDirty(CanvasUpdate::Change::Layout);
    }
    bool ReverseArrangement() const { return reverseArrangement_; }
    void SetReverseArrangement(bool v) {
        reverseArrangement_ = v;
        SetDirty(CanvasUpdate::Change::Layout);
    }

    void VisitFields(Reflect::FieldVisitor& visitor) override;
    static void DeclareType(Reflect::TypeBuilder<HorizontalOrVerticalLayoutGroup>& type);

protected:
    void CalcAlongAxis(int axis, bool isVertical);
    void SetChildrenAlongAxis(int axis, bool isVertical);

private:
    void ChildSizes(const LayoutChild& child, int axis, bool controlSize, bool forceExpand, float& min,
                    float& preferred, float& flexible) const;

    // The children's sizes of each axis, measured when the axis is calculated and used again
    // when it is set.
    struct Sizes {
        float min, preferred, flexible;
    };
    std::vector<Sizes> sizes_[2];

    float spacing_ = 0.0f;
    bool childForceExpandWidth_ = true;
    bool childForceExpandHeight_ = true;
    bool childControlWidth_ = true;
    bool childControlHeight_ = true;
    bool reverseArrangement_ = false;
};

class HorizontalLayoutGroup : public HorizontalOrVerticalLayoutGroup {
public:
    ~HorizontalLayoutGroup() override;
    void CalculateLayoutInputHorizontal(const LayoutContext& context) override;
    void CalculateLayoutInputVertical(const LayoutContext& context) override;
    void SetLayoutHorizontal(const LayoutContext& context) override;
    void SetLayoutVertical(const LayoutContext& context) override;
    static void DeclareType(Reflect::TypeBuilder<HorizontalLayoutGroup>& type);
};

class VerticalLayoutGroup : public HorizontalOrVerticalLayoutGroup {
public:
    ~VerticalLayoutGroup() override;
    void CalculateLayoutInputHorizontal(const LayoutContext& context) override;
    void CalculateLayoutInputVertical(const LayoutContext& context) override;
    void SetLayoutHorizontal(const LayoutContext& context) override;
    void SetLayoutVertical(const LayoutContext& context) override;
    static void DeclareType(Reflect::TypeBuilder<VerticalLayoutGroup>& type);
};

}  // namespace Engine::UI
