#include "platform/ui/Graphic.h"

#include "platform/engine/Time.h"
#include "platform/reflect/FieldVisitor.h"
#include "platform/reflect/Registry.h"
#include "platform/ui/RectTransform.h"

namespace Engine::UI {

Graphic::~Graphic() = default;

namespace {
double Now(bool realTime) {
    return realTime ? Time::UnscaledTimeAsDouble() : Time::TimeAsDouble();
}
}  // namespace

void Graphic::CrossFadeColor(Engine::Color target, float duration, bool ignoreTimeScale, bool useAlpha) {
    Engine::Color current = TintColor();
    if (!useAlpha) target.a = current.a;
    tintFrom_ = current;
    tintTo_ = target;
    fadeRealTime_ = ignoreTimeScale;
    fadeStart_ = Now(ignoreTimeScale);
    fadeDuration_ = duration > 0.0f ? duration : 0.0f;
}

Engine::Color Graphic::TintColor() const {
    if (fadeDuration_ <= 0.0f) return tintTo_;
    const double elapsed = Now(fadeRealTime_) - fadeStart_;
    if (elapsed >= fadeDuration_) return tintTo_;
    return Engine::Color::Lerp(tintFrom_, tintTo_, static_cast<float>(elapsed / fadeDuration_));
}

Engine::Color Graphic::DrawColor() const {
    return color_ * TintColor();
}

bool Graphic::IsRaycastLocationValid(Vector2) const {
    return true;
}

void Graphic::PopulateMesh(UIMesh& mesh) const {
    mesh.Clear();
    const UI::RectTransform* rt = RectTransform();
    if (rt == nullptr) return;
    const UI::Rect r = rt->Rect();
    mesh.AddQuad(r.Min(), r.Max(), {0.0f, 0.0f}, {1.0f, 1.0f}, DrawColor());
}

void Graphic::VisitFields(Reflect::FieldVisitor& v) {
    v.Field("color", color_);
    v.Field("raycastTarget", raycastTarget_);
    SetDirty(CanvasUpdate::Change::Structure);
}

void Graphic::DeclareType(Reflect::TypeBuilder<Graphic>& type) {
    type.Base<UIBehaviour>();
}

}  // namespace Engine::UI
