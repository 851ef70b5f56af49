#include "platform/ui/CanvasScaler.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/Mathf.h"
#include "platform/reflect/FieldVisitor.h"
#include "platform/reflect/Registry.h"

namespace Engine::UI {

// Its bases' destructors no longer count it as one (as a type test would not).
CanvasScaler::~CanvasScaler() {
    SetFamily(0);
}

float CanvasScaler::ComputeScaleFactor(Vector2 screen) const {
    float factor = 1.0f;
    switch (scaleMode_) {
        case ScaleMode::ConstantPixelSize:
            factor = scaleFactor_;
            break;
        case ScaleMode::ScaleWithScreenSize: {
            const Vector2 ref = referenceResolution_;
            if (!(ref.x > 0.0f) || !(ref.y > 0.0f)) return 1.0f;
            const float byWidth = screen.x / ref.x;
            const float byHeight = screen.y / ref.y;
            switch (matchMode_) {
                case ScreenMatchMode::MatchWidthOrHeight: {
                    const float w = std::log2(byWidth), h = std::log2(byHeight);
                    factor = std::exp2(w + (h - w) * Mathf::Clamp01(matchWidthOrHeight_));
                    break;
                }
                case ScreenMatchMode::Expand:
                    factor = std::min(byWidth, byHeight);
                    break;
                case ScreenMatchMode::Shrink:
                    factor = std::max(byWidth, byHeight);
                    break;
            }
            break;
        }
        case ScaleMode::ConstantPhysicalSize:
            factor = 1.0f;
            break;
    }
    return std::isfinite(factor) && factor > 0.0f ? factor : 1.0f;
}

void CanvasScaler::VisitFields(Reflect::FieldVisitor& v) {
    v.Field("uiScaleMode", scaleMode_);
    v.Field("scaleFactor", scaleFactor_);
    v.Field("referenceResolution", referenceResolution_);
    v.Field("screenMatchMode", matchMode_);
    v.Field("matchWidthOrHeight", matchWidthOrHeight_);
}

void CanvasScaler::DeclareType(Reflect::TypeBuilder<CanvasScaler>& type) {
    type.Base<UIBehaviour>();
}

}  // namespace Engine::UI
