#pragma once
// CanvasScaler: how a root canvas's scale factor follows the screen. With ScaleWithScreenSize
// the canvas is laid out for `referenceResolution` and scaled to the screen: by width, by
// height, or between the two on a log scale (matchWidthOrHeight 0 = width, 1 = height); Expand
// takes the smaller factor (the whole reference area stays visible), Shrink the larger.
// ConstantPixelSize uses `scaleFactor`; ConstantPhysicalSize counts as 1 (no screen density is
// known on the desktop).

#include <cstdint>

#include "platform/ui/UIBehaviour.h"
#include "platform/ui/UiFamily.h"

namespace Engine::UI {

class CanvasScaler : public UIBehaviour {
public:
    enum class ScaleMode : int32_t {
        ConstantPixelSize = 0,
        ScaleWithScreenSize = 1,
        ConstantPhysicalSize = 2
    };
    enum class ScreenMatchMode : int32_t { MatchWidthOrHeight = 0, Expand = 1, Shrink = 2 };

    CanvasScaler() { SetFamily(FAMILY_CANVAS_SCALER); }
    ~CanvasScaler() override;

    ScaleMode UiScaleMode() const { return scaleMode_; }
    void SetUiScaleMode(ScaleMode mode) { scaleMode_ = mode; }
    float ScaleFactor() const { return scaleFactor_; }
    void SetScaleFactor(float factor) { scaleFactor_ = factor; }
    Vector2 ReferenceResolution() const { return referenceResolution_; }
    void SetReferenceResolution(Vector2 resolution) { referenceResolution_ = resolution; }
    ScreenMatchMode MatchMode() const { return matchMode_; }
    void SetScreenMatchMode(ScreenMatchMode mode) { matchMode_ = mode; }
    float MatchWidthOrHeight() const { return matchWidthOrHeight_; }
    void SetMatchWidthOrHeight(float match) { matchWidthOrHeight_ = match; }

    // The factor for a screen of this size (positive and finite; 1 when the settings give none).
    float ComputeScaleFactor(Vector2 screenSize) const;

    void VisitFields(Reflect::FieldVisitor& visitor) override;
    static void DeclareType(Reflect::TypeBuilder<CanvasScaler>& type);

private:
    ScaleMode scaleMode_ = ScaleMode::ConstantPixelSize;
    float scaleFactor_ = 1.0f;
    Vector2 referenceResolution_{800.0f, 600.0f};
    ScreenMatchMode matchMode_ = ScreenMatchMode::MatchWidthOrHeight;
    float matchWidthOrHeight_ = 0.0f;
};

}  // namespace Engine::UI
