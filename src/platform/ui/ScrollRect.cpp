#include "platform/ui/ScrollRect.h"

#include <cmath>

#include "platform/engine/Mathf.h"
#include "platform/engine/Time.h"
#include "platform/reflect/FieldVisitor.h"
#include "platform/reflect/Registry.h"
#include "platform/ui/RectTransform.h"

namespace Engine::UI {

ScrollRect::~ScrollRect() = default;

UI::RectTransform* ScrollRect::ViewRect() const {
    if (UI::RectTransform* v = viewport_.Get()) return v;
    return RectTransform();
}

void ScrollRect::UpdateBounds(Bounds& view, Bounds& content) const {
    view = {};
    content = {};
    UI::RectTransform* viewRect = ViewRect();
    UI::RectTransform* contentRect = content_.Get();
    if (viewRect == nullptr) return;
    const UI::Rect v = viewRect->Rect();
    view = {v.Min(), v.Max()};
    if (contentRect == nullptr) return;
    // The content's corners in the view's space.
    const Matrix4x4 toView = viewRect->WorldToLocalMatrix() * contentRect->LocalToWorldMatrix();
    bool first = true;
    for (const Vector3& corner : contentRect->LocalCorners()) {
        const Vector3 p = Matrices::MultiplyPoint(toView, corner);
        if (first) {
            content.min = content.max = {p.x, p.y};
            first = false;
        } else {
            content.min = glm::min(content.min, Vector2(p.x, p.y));
            content.max = glm::max(content.max, Vector2(p.x, p.y));
        }
    }
    // Content smaller than the view counts as the view's size, placed by its pivot.
    const Vector2 pivot = contentRect->Pivot();
    Vector2 size = content.Size();
    Vector2 center = (content.min + content.max) * 0.5f;
    const Vector2 excess = view.Size() - size;
    for (int axis = 0; axis < 2; ++axis) {
        if (excess[axis] > 0.0f) {
            center[axis] -= excess[axis] * (pivot[axis] - 0.5f);
            size[axis] = view.Size()[axis];
        }
    }
    content.min = center - size * 0.5f;
    content.max = center + size * 0.5f;
}

Vector2 ScrollRect::CalculateOffset(const Bounds& view, const Bounds& content, Vector2 delta) const {
    Vector2 offset{0.0f, 0.0f};
    if (movementType_ == MovementType::Unrestricted) return offset;
    Vector2 min = content.min, max = content.max;
    if (horizontal_) {
        min.x += delta.x;
        max.x += delta.x;
        const float maxOffset = view.max.x - max.x;
        const float minOffset = view.min.x - min.x;
        if (minOffset < -0.001f)
            offset.x = minOffset;
        else if (maxOffset > 0.001f)
            offset.x = maxOffset;
    }
    if (vertical_) {
        min.y += delta.y;
        max.y += delta.y;
        const float maxOffset = view.max.y - max.y;
        const float minOffset = view.min.y - min.y;
        if (maxOffset > 0.001f)
            offset.y = maxOffset;
        else if (minOffset < -0.001f)
            offset.y = minOffset;
    }
    return offset;
}

void ScrollRect::SetContentAnchoredPosition(Vector2 position) {
    UI::RectTransform* content = content_.Get();
    if (content == nullptr) return;
    const Vector2 current = content->AnchoredPosition();
    if (!horizontal_) position.x = current.x;
    if (!vertical_) position.y = current.y;
    if (position != current) content->SetAnchoredPosition(position);
}

float ScrollRect::NormalizedOnAxis(int axis) const {
    Bounds view, content;
    UpdateBounds(view, content);
    const float contentSize = content.Size()[axis], viewSize = view.Size()[axis];
    if (contentSize <= viewSize || Mathf::Approximately(contentSize, viewSize))
        return view.min[axis] > content.min[axis] ? 1.0f : 0.0f;
    return (view.min[axis] - content.min[axis]) / (contentSize - viewSize);
}

void ScrollRect::SetNormalizedOnAxis(float value, int axis) {
    UI::RectTransform* contentRect = content_.Get();
    if (contentRect == nullptr || std::isnan(value)) return;
    Bounds view, content;
    UpdateBounds(view, content);
    const float hidden = content.Size()[axis] - view.Size()[axis];
    const float targetMin = view.min[axis] - value * hidden;
    Vector3 local = contentRect->LocalPosition();
    const float moved = local[axis] + targetMin - content.min[axis];
    if (std::fabs(local[axis] - moved) > 0.01f) {
        local[axis] = moved;
        contentRect->SetLocalPosition(local);
        velocity_[axis] = 0.0f;
    }
}

Vector2 ScrollRect::NormalizedPosition() const {
    return {NormalizedOnAxis(0), NormalizedOnAxis(1)};
}
void ScrollRect::SetNormalizedPosition(Vector2 position) {
    SetNormalizedOnAxis(position.x, 0);
    SetNormalizedOnAxis(position.y, 1);
}
float ScrollRect::HorizontalNormalizedPosition() const {
    return NormalizedOnAxis(0);
}
void ScrollRect::SetHorizontalNormalizedPosition(float value) {
    SetNormalizedOnAxis(value, 0);
}
float ScrollRect::VerticalNormalizedPosition() const {
    return NormalizedOnAxis(1);
}
void ScrollRect::SetVerticalNormalizedPosition(float value) {
    SetNormalizedOnAxis(value, 1);
}

void ScrollRect::OnInitializePotentialDrag(PointerEventData& eventData) {
    if (eventData.button != PointerEventData::InputButton::Left) return;
    velocity_ = {0.0f, 0.0f};
}

void ScrollRect::OnBeginDrag(PointerEventData& eventData) {
    if (eventData.button != PointerEventData::InputButton::Left || !IsActive() || content_.Get() == nullptr)
        return;
    UI::RectTransform* view = ViewRect();
    if (view == nullptr || !view->ScreenPointToLocalPoint(eventData.position, pointerStartLocalCursor_))
        return;
    contentStartPosition_ = content_->AnchoredPosition();
    dragging_ = true;
}

void ScrollRect::OnDrag(PointerEventData& eventData) {
    if (!dragging_ || eventData.button != PointerEventData::InputButton::Left || !IsActive()) return;
    UI::RectTransform* view = ViewRect();
    UI::RectTransform* content = content_.Get();
    Vector2 cursor;
    if (view == nullptr || content == nullptr || !view->ScreenPointToLocalPoint(eventData.position, cursor))
        return;
    Bounds viewBounds, contentBounds;
    UpdateBounds(viewBounds, contentBounds);
    Vector2 position = contentStartPosition_ + (cursor - pointerStartLocalCursor_);
    position += CalculateOffset(viewBounds, contentBounds, position - content->AnchoredPosition());
    SetContentAnchoredPosition(position);
}

void ScrollRect::OnEndDrag(PointerEventData& eventData) {
    if (eventData.button != PointerEventData::InputButton::Left) return;
    dragging_ = false;
}

void ScrollRect::OnScroll(PointerEventData& eventData) {
    UI::RectTransform* content = content_.Get();
    if (!IsActive() || content == nullptr) return;
    Vector2 delta = eventData.scrollDelta;
    // The wheel's "up" shows what lies above: the content moves down.
    delta.y *= -1.0f;
    if (vertical_ && !horizontal_) {
        if (std::fabs(delta.x) > std::fabs(delta.y)) delta.y = delta.x;
        delta.x = 0.0f;
    }
    if (horizontal_ && !vertical_) {
        if (std::fabs(delta.y) > std::fabs(delta.x)) delta.x = delta.y;
        delta.y = 0.0f;
    }
    Bounds view, bounds;
    UpdateBounds(view, bounds);
    Vector2 position = content->AnchoredPosition() + delta * scrollSensitivity_;
    if (movementType_ != MovementType::Unrestricted)
        position += CalculateOffset(view, bounds, position - content->AnchoredPosition());
    SetContentAnchoredPosition(position);
}

void ScrollRect::OnDisable() {
    UIBehaviour::OnDisable();
    dragging_ = false;
    velocity_ = {0.0f, 0.0f};
}

void ScrollRect::LateUpdate() {
    UI::RectTransform* content = content_.Get();
    if (content == nullptr) return;
    Bounds view, bounds;
    UpdateBounds(view, bounds);
    const float dt = Time::UnscaledDeltaTime();
    const Vector2 offset = CalculateOffset(view, bounds, {0.0f, 0.0f});
    if (!dragging_ && (offset != Vector2(0.0f) || velocity_ != Vector2(0.0f))) {
        Vector2 position = content->AnchoredPosition();
        for (int axis = 0; axis < 2; ++axis) {
            if (inertia_) {
                velocity_[axis] *= std::pow(decelerationRate_, dt);
                if (std::fabs(velocity_[axis]) < 1.0f) velocity_[axis] = 0.0f;
                position[axis] += velocity_[axis] * dt;
            } else {
                velocity_[axis] = 0.0f;
            }
        }
        if (movementType_ != MovementType::Unrestricted)
            position += CalculateOffset(view, bounds, position - content->AnchoredPosition());
        SetContentAnchoredPosition(position);
        UpdateBounds(view, bounds);
    }
    if (dragging_ && inertia_ && dt > 0.0f && hasPrevious_) {
        const Vector2 fresh = (content->AnchoredPosition() - prevPosition_) / dt;
        velocity_ = velocity_ + (fresh - velocity_) * Mathf::Clamp01(dt * 10.0f);
    }
    const Vector2 position = content->AnchoredPosition();
    if (!hasPrevious_ || view != prevView_ || bounds != prevContent_ || position != prevPosition_) {
        const bool notify = hasPrevious_;
        hasPrevious_ = true;
        prevView_ = view;
        prevContent_ = bounds;
        prevPosition_ = position;
        if (notify) onValueChanged_.Invoke(NormalizedPosition());
    }
}

void ScrollRect::VisitFields(Reflect::FieldVisitor& v) {
    v.Field("content", content_);
    v.Field("viewport", viewport_);
    v.Field("horizontal", horizontal_);
    v.Field("vertical", vertical_);
    v.Field("movementType", movementType_);
    v.Field("inertia", inertia_);
    v.Field("decelerationRate", decelerationRate_);
    v.Field("scrollSensitivity", scrollSensitivity_);
    v.Field("onValueChanged", onValueChanged_);
}

void ScrollRect::DeclareType(Reflect::TypeBuilder<ScrollRect>& type) {
    type.Base<UIBehaviour>();
}

}  // namespace Engine::UI
