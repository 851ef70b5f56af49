#pragma once
// RectTransform: the transform of an interface object. Besides the plain pose it holds a
// rectangle laid out inside the parent's rectangle:
//
//   anchorMin, anchorMax   corners of the anchor box, as fractions of the parent's rectangle
//   pivot                  the point of the own rectangle that sits at the local position,
//                          as a fraction of its size
//   anchoredPosition       the pivot's offset from the anchor point (the anchor box's point at
//                          the pivot's fractions)
//   sizeDelta              own size minus the anchor box's size
//
// The local position's x and y always follow from these and the parent's rectangle (z is
// free); moving the local position moves the anchored position the same way. When a parent's
// rectangle changes, its children follow at once. A parent that is no rectangle counts as an
// empty rectangle at its origin.
//
// It replaces an object's plain transform through GameObject::AddComponent<RectTransform>(),
// which keeps the local pose. Main thread only.

#include <array>
#include <cstdint>
#include <vector>

#include "platform/engine/Transform.h"
#include "platform/ui/CanvasUpdate.h"
#include "platform/ui/Rect.h"
#include "platform/ui/UiFamily.h"

namespace Engine::Reflect {
template <class T>
class TypeBuilder;
}

namespace Engine::UI {

class UIBehaviour;

class RectTransform : public Engine::Transform {
public:
    enum class Axis { Horizontal = 0, Vertical = 1 };
    enum class Edge { Left = 0, Right = 1, Top = 2, Bottom = 3 };

    RectTransform() { SetFamily(FAMILY_RECT_TRANSFORM); }
    ~RectTransform() override;

    Vector2 AnchorMin() const { return Synced().anchorMin_; }
    void SetAnchorMin(Vector2 value);
    Vector2 AnchorMax() const { return Synced().anchorMax_; }
    void SetAnchorMax(Vector2 value);
    Vector2 Pivot() const { return Synced().pivot_; }
    // Keeps the anchored position, so the rectangle moves around the pivot.
    void SetPivot(Vector2 value);
    Vector2 AnchoredPosition() const { return Synced().anchoredPosition_; }
    void SetAnchoredPosition(Vector2 value);
    Vector3 AnchoredPosition3D() const;
    void SetAnchoredPosition3D(Vector3 value);
    Vector2 SizeDelta() const { return Synced().sizeDelta_; }
    void SetSizeDelta(Vector2 value);
    // The lower-left and upper-right corners relative to the anchor box's corners.
    Vector2 OffsetMin() const;
    void SetOffsetMin(Vector2 value);
    Vector2 OffsetMax() const;
    void SetOffsetMax(Vector2 value);
    // All five at once (one update of the children).
    void SetLayout(Vector2 anchorMin, Vector2 anchorMax, Vector2 pivot, Vector2 anchoredPosition,
                   Vector2 sizeDelta);

    // The rectangle in local space: its pivot at (0, 0).
    UI::Rect Rect() const { return Synced().rect_; }

    // Sets the size along one axis, keeping the anchors (sizeDelta follows).
    void SetSizeWithCurrentAnchors(Axis axis, float size);
    // Anchors to one edge of the parent and places the rectangle `inset` from it with `size`.
    void SetInsetAndSizeFromParentEdge(Edge edge, float inset, float size);

    // Corners in order bottom-left, top-left, top-right, bottom-right.
    std::array<Vector3, 4> LocalCorners() const;
    std::array<Vector3, 4> WorldCorners() const;
    void GetLocalCorners(Vector3 corners[4]) const;
    void GetWorldCorners(Vector3 corners[4]) const;

    // A screen point (world space of an overlay canvas) in this rectangle's local plane; false
    // when the rectangle is seen edge-on.
    bool ScreenPointToLocalPoint(Vector2 screenPoint, Vector2& localPoint) const;
    bool ContainsScreenPoint(Vector2 screenPoint) const;

    // The object's interface components (enabled or not), in component order. Worked out once
    // and checked against the object's component list at every call, since the canvas pass
    // asks for them every frame.
    const std::vector<UIBehaviour*>& UIComponents() const;

    void VisitFields(Reflect::FieldVisitor& visitor) override;
    void CopyFrom(const Engine::Transform& other) override;
    static void DeclareType(Reflect::TypeBuilder<RectTransform>& type);

protected:
    void OnLocalPoseChanged() override;
    void OnParentChanged() override;
    void OnChildrenChanged() override;

private:
    const RectTransform& Synced() const {
        if (pendingSync_) SyncNow();
        return *this;
    }
    void SyncNow() const;
    UI::Rect ParentRect() const;
    Vector2 AnchorReference(const UI::Rect& parent) const;
    void Recalculate();
    // Tells the canvas pass that this rectangle's tree needs a new layout (or more).
    void MarkChanged(CanvasUpdate::Change change) const;

    Vector2 anchorMin_{0.5f, 0.5f};
    Vector2 anchorMax_{0.5f, 0.5f};
    Vector2 pivot_{0.5f, 0.5f};
    Vector2 anchoredPosition_{0.0f, 0.0f};
    Vector2 sizeDelta_{100.0f, 100.0f};
    UI::Rect rect_{-50.0f, -50.0f, 100.0f, 100.0f};
    bool applying_ = false;
    // The pose arrived before the object was known (replacing a transform): the anchored
    // position is worked out on first use.
    mutable bool pendingSync_ = false;

    struct ComponentCache {
        uint64_t epoch = 0;
        std::vector<Component*> seen;
        std::vector<UIBehaviour*> ui;
    };
    mutable ComponentCache components_;
};

// The rectangle transform of a component's object, or nullptr.
RectTransform* RectTransformOf(const Component* component);
RectTransform* RectTransformOf(const GameObject* object);

}  // namespace Engine::UI
