#pragma once
// ScrollRect: a scroll view. Dragging inside it moves `content` (a child of `viewport`, or of
// the scroll view itself when no viewport is set) along the enabled axes; the wheel scrolls it
// too. With Clamped movement the content never leaves the view: it cannot move past its ends,
// and content smaller than the view stays where its pivot puts it. Elastic movement is not
// offered: it behaves as Clamped. After a drag the content glides on (inertia) and slows by
// decelerationRate per second, in real time. normalizedPosition is 0..1 per axis (0 left or
// bottom, 1 right or top); onValueChanged tells it whenever the content or the view moved.

#include <cstdint>

#include "platform/engine/WeakHandle.h"
#include "platform/ui/EventHandlers.h"
#include "platform/ui/Rect.h"
#include "platform/ui/UIBehaviour.h"
#include "platform/ui/UIEvent.h"

namespace Engine::UI {

class ScrollRect : public UIBehaviour,
                   public IInitializePotentialDragHandler,
                   public IBeginDragHandler,
                   public IDragHandler,
                   public IEndDragHandler,
                   public IScrollHandler {
public:
    enum class MovementType : int32_t { Unrestricted = 0, Elastic = 1, Clamped = 2 };
    using ScrollRectEvent = UIEvent<Vector2>;

    ~ScrollRect() override;

    UI::RectTransform* Content() const { return content_.Get(); }
    void SetContent(UI::RectTransform* content) { content_ = content; }
    UI::RectTransform* Viewport() const { return viewport_.Get(); }
    void SetViewport(UI::RectTransform* viewport) { viewport_ = viewport; }
    bool Horizontal() const { return horizontal_; }
    void SetHorizontal(bool value) { horizontal_ = value; }
    bool Vertical() const { return vertical_; }
    void SetVertical(bool value) { vertical_ = value; }
    MovementType Movement() const { return movementType_; }
    void SetMovementType(MovementType type) { movementType_ = type; }
    bool Inertia() const { return inertia_; }
    void SetInertia(bool value) { inertia_ = value; }
    float DecelerationRate() const { return decelerationRate_; }
    void SetDecelerationRate(float rate) { decelerationRate_ = rate; }
    float ScrollSensitivity() const { return scrollSensitivity_; }
    void SetScrollSensitivity(float value) { scrollSensitivity_ = value; }
    Vector2 Velocity() const { return velocity_; }
    void SetVelocity(Vector2 velocity) { velocity_ = velocity; }
    void StopMovement() { velocity_ = {0.0f, 0.0f}; }
    bool IsDragging() const { return dragging_; }

    Vector2 NormalizedPosition() const;
    void SetNormalizedPosition(Vector2 position);
    float HorizontalNormalizedPosition() const;
    void SetHorizontalNormalizedPosition(float value);
    float VerticalNormalizedPosition() const;
    void SetVerticalNormalizedPosition(float value);

    ScrollRectEvent& OnValueChanged() { return onValueChanged_; }

    void OnInitializePotentialDrag(PointerEventData& eventData) override;
    void OnBeginDrag(PointerEventData& eventData) override;
    void OnDrag(PointerEventData& eventData) override;
    void OnEndDrag(PointerEventData& eventData) override;
    void OnScroll(PointerEventData& eventData) override;
    void OnDisable() override;
    void LateUpdate() override;

    void VisitFields(Reflect::FieldVisitor& visitor) override;
    static void DeclareType(Reflect::TypeBuilder<ScrollRect>& type);

private:
    struct Bounds {
        Vector2 min{0.0f, 0.0f};
        Vector2 max{0.0f, 0.0f};
        Vector2 Size() const { return max - min; }
        bool operator==(const Bounds&) const = default;
    };

    UI::RectTransform* ViewRect() const;
    void UpdateBounds(Bounds& view, Bounds& content) const;
    Vector2 CalculateOffset(const Bounds& view, const Bounds& content, Vector2 delta) const;
    void SetContentAnchoredPosition(Vector2 position);
    float NormalizedOnAxis(int axis) const;
    void SetNormalizedOnAxis(float value, int axis);

    WeakHandle<UI::RectTransform> content_;
    WeakHandle<UI::RectTransform> viewport_;
    bool horizontal_ = true;
    bool vertical_ = true;
    MovementType movementType_ = MovementType::Clamped;
    bool inertia_ = true;
    float decelerationRate_ = 0.135f;
    float scrollSensitivity_ = 1.0f;
    ScrollRectEvent onValueChanged_;

    bool dragging_ = false;
    Vector2 pointerStartLocalCursor_{0.0f, 0.0f};
    Vector2 contentStartPosition_{0.0f, 0.0f};
    Vector2 velocity_{0.0f, 0.0f};
    bool hasPrevious_ = false;
    Vector2 prevPosition_{0.0f, 0.0f};
    Bounds prevView_;
    Bounds prevContent_;
};

}  // namespace Engine::UI
