#pragma once
// LayoutElement: sizes set by hand for the object's layout (priority 1, so they win over what
// an image or a label would ask for), or a request to be left out of the parent's layout.

#include <cstdint>

#include "platform/ui/LayoutInterfaces.h"
#include "platform/ui/UIBehaviour.h"

namespace Engine::UI {

class LayoutElement : public UIBehaviour, public ILayoutElement {
public:
    ~LayoutElement() override;

    bool IgnoreLayout() const override { return ignoreLayout_; }
    void SetIgnoreLayout(bool value) {
        ignoreLayout_ = value;
        SetDirty(CanvasUpdate::Change::Structure);
    }
    float MinWidth() const override { return minWidth_; }
    void SetMinWidth(float v) {
        minWidth_ = v;
        SetDirty(CanvasUpdate::Change::Layout);
    }
    float MinHeight() const override { return minHeight_; }
    void SetMinHeight(float v) {
        minHeight_ = v;
        SetDirty(CanvasUpdate::Change::Layout);
    }
    float PreferredWidth() const override { return preferredWidth_; }
    void SetPreferredWidth(float v) {
        preferredWidth_ = v;
        SetDirty(CanvasUpdate::Change::Layout);
    }
    float PreferredHeight() const override { return preferredHeight_; }
    void SetPreferredHeight(float v) {
        preferredHeight_ = v;
        SetDirty(CanvasUpdate::Change::Layout);
    }
    float FlexibleWidth() const override { return flexibleWidth_; }
    void SetFlexibleWidth(float v) {
        flexibleWidth_ = v;
        SetDirty(CanvasUpdate::Change::Layout);
    }
    float FlexibleHeight() const override { return flexibleHeight_; }
    void SetFlexibleHeight(float v) {
        flexibleHeight_ = v;
        SetDirty(CanvasUpdate::Change::Layout);
    }
    int LayoutPriority() const override { return layoutPriority_; }
    void SetLayoutPriority(int v) {
        layoutPriority_ = v;
        SetDirty(CanvasUpdate::Change::Layout);
    }

    LayoutSizes SizesFor(int axis) const override {
        return axis == 0 ? LayoutSizes{minWidth_, preferredWidth_, flexibleWidth_, layoutPriority_}
                         : LayoutSizes{minHeight_, preferredHeight_, flexibleHeight_, layoutPriority_};
    }
    ILayoutElement* AsLayoutElement() override { return this; }
    bool ComputesLayoutInput() const override { return false; }
    void VisitFields(Reflect::FieldVisitor& visitor) override;
    static void DeclareType(Reflect::TypeBuilder<LayoutElement>& type);

private:
    bool ignoreLayout_ = false;
    float minWidth_ = -1.0f;
    float minHeight_ = -1.0f;
    float preferredWidth_ = -1.0f;
    float preferredHeight_ = -1.0f;
    float flexibleWidth_ = -1.0f;
    float flexibleHeight_ = -1.0f;
    int32_t layoutPriority_ = 1;
};

}  // namespace Engine::UI
