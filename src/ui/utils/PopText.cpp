/*
 * Runs a floating label from Show to the end of its animation. Show activates the object, places
 * it and rewinds the clock; Process then turns the time it is given into a fraction, and Apply
 * sets colour, scale and height from that. ReturnToPool hides the object for reuse, while Dispose
 * destroys it.
 */
#include "ui/utils/PopText.h"

#include <algorithm>

#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/reflect/FieldVisitor.h"
#include "platform/reflect/Registry.h"
#include "platform/reflect/TypeBuilder.h"

namespace Brevanto::Utils {

void PopText::Awake() {
    transform_ = Transform();
}

void PopText::SetLook(Engine::UI::Text* text, Engine::UI::Gradient gradient,
                      Engine::UI::AnimationCurve flyUpCurve, Engine::UI::AnimationCurve scaleCurve,
                      float duration, float speed) {
    text_ = text;
    gradient_ = std::move(gradient);
    flyUpCurve_ = std::move(flyUpCurve);
    scaleCurve_ = std::move(scaleCurve);
    duration_ = duration;
    speed_ = speed;
}

void PopText::Show(const std::string& txt, const Engine::Vector3& point, const Engine::Quaternion& rotation) {
    GameObject()->SetActive(true);
    active_ = true;
    // Fills the cache if Awake has not done so yet.
    if (transform_ == nullptr) transform_ = Transform();
    if (Engine::UI::Text* label = text_.Get()) label->SetText(txt);
    transform_->SetPositionAndRotation(point, rotation);
    time_ = 0.0f;
    pos_ = transform_->Position();
    startYPos_ = pos_.y;
    // Applies the look at time 0 at once, so a reused label does not appear with its last colour
    // and size.
    if (Engine::UI::Text* label = text_.Get()) label->SetColor(gradient_.Evaluate(0.0f));
    const float scale = scaleCurve_.Evaluate(0.0f);
    transform_->SetLocalScale({scale, scale, scale});
}

void PopText::Process(float delta) {
    if (Finished() || transform_ == nullptr) return;
    // The step that crosses the end still runs: with duration 1, time 0.9 and delta 0.3 the curves
    // are read at t = 1.2.
    time_ += delta;
    // A zero or negative duration has no way through: it ends on its last frame.
    const float t = duration_ > 0.0f ? time_ / duration_ : 1.0f;
    // Finished waits for 1.0 when there is no duration, so the clock is lifted there even after a
    // step of 0.02.
    if (duration_ <= 0.0f) time_ = std::max(time_, 1.0f);
    // With speed 3, a curve value of 1.2 raises the text by 3, not 3.6.
    const float rise = std::clamp(flyUpCurve_.Evaluate(t), 0.0f, 1.0f);
    Apply(t, startYPos_ + speed_ * rise);
}

void PopText::Apply(float t, float y) {
    if (Engine::UI::Text* label = text_.Get()) label->SetColor(gradient_.Evaluate(t));
    const float scale = scaleCurve_.Evaluate(t);
    transform_->SetLocalScale({scale, scale, scale});
    transform_->SetPosition({pos_.x, y, pos_.z});
}

void PopText::ReturnToPool() {
    // Cleared and hidden first, so the pool receives an inactive text. Without a pool it is only
    // hidden.
    active_ = false;
    GameObject()->SetActive(false);
    if (pool_ != nullptr) pool_->Return(*this);
}

void PopText::Dispose() {
    Engine::Destroy(GameObject());
}

void PopText::VisitFields(Engine::Reflect::FieldVisitor& visitor) {
    Engine::Behaviour::VisitFields(visitor);
    visitor.Field("text", text_);
    visitor.Field("gradient", gradient_);
    visitor.Field("flyUpCurve", flyUpCurve_);
    visitor.Field("scaleCurve", scaleCurve_);
    visitor.Field("duration", duration_);
    visitor.Field("speed", speed_);
}

void PopText::DeclareType(Engine::Reflect::TypeBuilder<PopText>& type) {
    type.template Base<Engine::Behaviour>();
}

}  // namespace Brevanto::Utils
