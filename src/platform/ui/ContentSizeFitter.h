#pragma once
// ContentSizeFitter: sets its own rectangle's size, per axis, to what its layout elements ask
// for (a layout group on the same object, a label, an image): the minimum or the preferred
// size. The anchors stay; the size grows around the pivot.

#include <cstdint>

#include "platform/ui/LayoutInterfaces.h"
#include "platform/ui/UIBehaviour.h"

namespace Engine::UI {

class ContentSizeFitter : public UIBehaviour, public ILayoutController {
public:
    enum class FitMode : int32_t { Unconstrained = 0, MinSize = 1, PreferredSize = 2 };

    ~ContentSizeFitter() override;

    FitMode HorizontalFit() const { return horizontalFit_; }
    void SetHorizontalFit(FitMode mode) {
        horizontalFit_ = mode;
        SetDirty(CanvasUpdate::Change::Layout);
    }
    FitMode VerticalFit() const { return verticalFit_; }
    void SetVerticalFit(FitMode mode) {
        verticalFit_ = mode;
        SetDirty(CanvasUpdate::Change::Layout);
    }

    void SetLayoutHorizontal(const LayoutContext& context) override;
    void SetLayoutVertical(const LayoutContext& context) override;
    bool IsSelfController() const override { return true; }

    ILayoutController* AsLayoutController() override { return this; }
    void VisitFields(Reflect::FieldVisitor& visitor) override;
    static void DeclareType(Reflect::TypeBuilder<ContentSizeFitter>& type);

private:
    void Fit(const LayoutContext& context, int axis, FitMode mode);

    FitMode horizontalFit_ = FitMode::Unconstrained;
    FitMode verticalFit_ = FitMode::Unconstrained;
};

}  // namespace Engine::UI
