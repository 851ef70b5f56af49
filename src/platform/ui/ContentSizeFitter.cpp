/*
 * Sizes an object's own rectangle to the minimum or preferred size its layout reports, for each
 * axis on its own, with both layout passes going through one shared helper.
 */
#include "platform/ui/ContentSizeFitter.h"

#include "platform/reflect/FieldVisitor.h"
#include "platform/reflect/Registry.h"
#include "platform/ui/LayoutUtility.h"
#include "platform/ui/RectTransform.h"

namespace Engine::UI {

ContentSizeFitter::~ContentSizeFitter() = default;

void ContentSizeFitter::Fit(const LayoutContext& context, int axis, FitMode mode) {
    UI::RectTransform* rt = context.self.rect;
    // An unconstrained axis keeps whatever size it has.
    if (mode == FitMode::Unconstrained || rt == nullptr) return;
    const float size = mode == FitMode::MinSize ? LayoutUtility::GetMinSize(context.self, axis)
                                                : LayoutUtility::GetPreferredSize(context.self, axis);
    rt->SetSizeWithCurrentAnchors(
        axis == 0 ? UI::RectTransform::Axis::Horizontal : UI::RectTransform::Axis::Vertical, size);
}

void ContentSizeFitter::SetLayoutHorizontal(const LayoutContext& context) {
    Fit(context, 0, horizontalFit_);
}
// Widths are done by now, so a height that depends on the width, as with wrapped text, is measured
// against the final one.
void ContentSizeFitter::SetLayoutVertical(const LayoutContext& context) {
    Fit(context, 1, verticalFit_);
}

void ContentSizeFitter::VisitFields(Reflect::FieldVisitor& v) {
    v.Field("horizontalFit", horizontalFit_);
    v.Field("verticalFit", verticalFit_);
    // The visitor gets the fields by reference and may write them without a setter, so each visit
    // marks the canvas.
    SetDirty(CanvasUpdate::Change::Structure);
}

void ContentSizeFitter::DeclareType(Reflect::TypeBuilder<ContentSizeFitter>& type) {
    type.Base<UIBehaviour>();
}

}  // namespace Engine::UI
