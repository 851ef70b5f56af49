#include "platform/ui/RectTransform.h"

#include <cmath>

#include "platform/engine/GameObject.h"
#include "platform/reflect/FieldVisitor.h"
#include "platform/reflect/Registry.h"
#include "platform/ui/UIBehaviour.h"

namespace Engine::UI {

namespace {
Vector2 Lerp2(Vector2 a, Vector2 b, Vector2 t) {
    return a + (b - a) * t;
}
}  // namespace

// Its bases' destructors no longer count it as one (as a type test would not).
RectTransform::~RectTransform() {
    SetFamily(0);
}

void RectTransform::MarkChanged(CanvasUpdate::Change change) const {
    // Without its object yet (a transform being replaced) it cannot say which tree it is in.
    if (const Engine::GameObject* owner = Owner())
        CanvasUpdate::MarkDirty(owner, change);
    else
        CanvasUpdate::MarkAllDirty(change);
}

RectTransform* RectTransformOf(const Component* component) {
    return component != nullptr ? RectTransformOf(component->Owner()) : nullptr;
}

RectTransform* RectTransformOf(const GameObject* object) {
    if (object == nullptr) return nullptr;
    Engine::Transform* t = object->Transform();
    if (t == nullptr) return nullptr;
    // Asked for nearly every element every frame: by family, not by type.
    return t->Family() == FAMILY_RECT_TRANSFORM ? static_cast<RectTransform*>(t) : nullptr;
}

void RectTransform::SyncNow() const {
    if (pendingSync_ && Owner() != nullptr) {
        auto* self = const_cast<RectTransform*>(this);
        self->pendingSync_ = false;
        // Keep the local pose it was given; the anchored position follows from it.
        const UI::Rect parent = ParentRect();
        const Vector2 size = parent.Size() * (anchorMax_ - anchorMin_) + sizeDelta_;
        self->rect_ = UI::Rect{-pivot_.x * size.x, -pivot_.y * size.y, size.x, size.y};
        self->anchoredPosition_ = Vector2(LocalPosition()) - AnchorReference(parent);
    }
}

UI::Rect RectTransform::ParentRect() const {
    const Engine::GameObject* owner = Owner();
    if (owner == nullptr || owner->Parent() == nullptr) return {};
    const RectTransform* parent = RectTransformOf(owner->Parent());
    return parent != nullptr ? parent->Rect() : UI::Rect{};
}

Vector2 RectTransform::AnchorReference(const UI::Rect& parent) const {
    return parent.Min() + parent.Size() * Lerp2(anchorMin_, anchorMax_, pivot_);
}

void RectTransform::Recalculate() {
    pendingSync_ = false;
    const UI::Rect parent = ParentRect();
    const Vector2 size = parent.Size() * (anchorMax_ - anchorMin_) + sizeDelta_;
    const UI::Rect rect{-pivot_.x * size.x, -pivot_.y * size.y, size.x, size.y};
    const bool rectChanged = rect != rect_;
    rect_ = rect;
    const Vector2 position = AnchorReference(parent) + anchoredPosition_;
    const Vector3& local = LocalPosition();
    if (local.x != position.x || local.y != position.y) {
        applying_ = true;
        SetLocalPosition({position.x, position.y, local.z});
        applying_ = false;
    }
    if (!rectChanged) return;
    if (const Engine::GameObject* owner = Owner()) {
        for (Engine::GameObject* child : owner->Children())
            if (RectTransform* rt = RectTransformOf(child)) rt->Recalculate();
    }
}

void RectTransform::SetLayout(Vector2 anchorMin, Vector2 anchorMax, Vector2 pivot, Vector2 anchoredPosition,
                              Vector2 sizeDelta) {
    Synced();
    // Layout passes set the same values again and again: nothing to do then.
    if (anchorMin == anchorMin_ && anchorMax == anchorMax_ && pivot == pivot_ &&
        anchoredPosition == anchoredPosition_ && sizeDelta == sizeDelta_)
        return;
    anchorMin_ = anchorMin;
    anchorMax_ = anchorMax;
    pivot_ = pivot;
    anchoredPosition_ = anchoredPosition;
    sizeDelta_ = sizeDelta;
    Recalculate();
    MarkChanged(CanvasUpdate::Change::Layout);
}

void RectTransform::SetAnchorMin(Vector2 value) {
    Synced();
    SetLayout(value, anchorMax_, pivot_, anchoredPosition_, sizeDelta_);
}

void RectTransform::SetAnchorMax(Vector2 value) {
    Synced();
    SetLayout(anchorMin_, value, pivot_, anchoredPosition_, sizeDelta_);
}

void RectTransform::SetPivot(Vector2 value) {
    Synced();
    SetLayout(anchorMin_, anchorMax_, value, anchoredPosition_, sizeDelta_);
}

void RectTransform::SetAnchoredPosition(Vector2 value) {
    Synced();
    SetLayout(anchorMin_, anchorMax_, pivot_, value, sizeDelta_);
}

Vector3 RectTransform::AnchoredPosition3D() const {
    Vector2 p = AnchoredPosition();
    return {p.x, p.y, LocalPosition().z};
}

void RectTransform::SetAnchoredPosition3D(Vector3 value) {
    Synced();
    const Vector3& local = LocalPosition();
    if (local.z != value.z) {
        applying_ = true;
        SetLocalPosition({local.x, local.y, value.z});
        applying_ = false;
    }
    SetLayout(anchorMin_, anchorMax_, pivot_, {value.x, value.y}, sizeDelta_);
}

void RectTransform::SetSizeDelta(Vector2 value) {
    Synced();
    SetLayout(anchorMin_, anchorMax_, pivot_, anchoredPosition_, value);
}

Vector2 RectTransform::OffsetMin() const {
    const RectTransform& s = Synced();
    return s.anchoredPosition_ - s.sizeDelta_ * s.pivot_;
}

Vector2 RectTransform::OffsetMax() const {
    const RectTransform& s = Synced();
    return s.anchoredPosition_ + s.sizeDelta_ * (Vector2(1.0f) - s.pivot_);
}

void RectTransform::SetOffsetMin(Vector2 value) {
    const Vector2 offset = value - OffsetMin();
    SetLayout(anchorMin_, anchorMax_, pivot_, anchoredPosition_ + offset * (Vector2(1.0f) - pivot_),
              sizeDelta_ - offset);
}

void RectTransform::SetOffsetMax(Vector2 value) {
    const Vector2 offset = value - OffsetMax();
    SetLayout(anchorMin_, anchorMax_, pivot_, anchoredPosition_ + offset * pivot_, sizeDelta_ + offset);
}

void RectTransform::SetSizeWithCurrentAnchors(Axis axis, float size) {
    Synced();
    const int i = static_cast<int>(axis);
    const UI::Rect parent = ParentRect();
    Vector2 sizeDelta = sizeDelta_;
    sizeDelta[i] = size - parent.Size()[i] * (anchorMax_[i] - anchorMin_[i]);
    SetLayout(anchorMin_, anchorMax_, pivot_, anchoredPosition_, sizeDelta);
}

void RectTransform::SetInsetAndSizeFromParentEdge(Edge edge, float inset, float size) {
    Synced();
    const int axis = (edge == Edge::Top || edge == Edge::Bottom) ? 1 : 0;
    const bool end = edge == Edge::Top || edge == Edge::Right;
    const float anchor = end ? 1.0f : 0.0f;
    const float position = end ? -inset - size * (1.0f - pivot_[axis]) : inset + size * pivot_[axis];
    // Layout groups place every child on every pass; most of the time nothing moves.
    if (anchorMin_[axis] == anchor && anchorMax_[axis] == anchor && sizeDelta_[axis] == size &&
        anchoredPosition_[axis] == position)
        return;
    anchorMin_[axis] = anchor;
    anchorMax_[axis] = anchor;
    sizeDelta_[axis] = size;
    anchoredPosition_[axis] = position;
    Recalculate();
    MarkChanged(CanvasUpdate::Change::Layout);
}

std::array<Vector3, 4> RectTransform::LocalCorners() const {
    const UI::Rect r = Rect();
    return {Vector3(r.XMin(), r.YMin(), 0.0f), Vector3(r.XMin(), r.YMax(), 0.0f),
            Vector3(r.XMax(), r.YMax(), 0.0f), Vector3(r.XMax(), r.YMin(), 0.0f)};
}

std::array<Vector3, 4> RectTransform::WorldCorners() const {
    std::array<Vector3, 4> corners = LocalCorners();
    const Matrix4x4 m = LocalToWorldMatrix();
    for (Vector3& c : corners) c = Matrices::MultiplyPoint(m, c);
    return corners;
}

void RectTransform::GetLocalCorners(Vector3 corners[4]) const {
    auto c = LocalCorners();
    for (int i = 0; i < 4; ++i) corners[i] = c[static_cast<size_t>(i)];
}

void RectTransform::GetWorldCorners(Vector3 corners[4]) const {
    auto c = WorldCorners();
    for (int i = 0; i < 4; ++i) corners[i] = c[static_cast<size_t>(i)];
}

bool RectTransform::ScreenPointToLocalPoint(Vector2 screenPoint, Vector2& localPoint) const {
    // The screen looks along +z; intersect that ray with the rectangle's plane.
    const Matrix4x4 m = LocalToWorldMatrix();
    const Vector3 origin = Matrices::MultiplyPoint(m, Vector3(0.0f));
    Vector3 normal = Vector3(m[2]);
    const float lengthSquared = glm::dot(normal, normal);
    if (lengthSquared <= 0.0f) return false;
    normal /= std::sqrt(lengthSquared);
    if (std::fabs(normal.z) < 1e-6f) return false;
    const Vector3 rayOrigin{screenPoint.x, screenPoint.y, 0.0f};
    const float t = glm::dot(origin - rayOrigin, normal) / normal.z;
    const Vector3 hit = rayOrigin + Vector3(0.0f, 0.0f, t);
    const Vector3 local = Matrices::MultiplyPoint(glm::inverse(m), hit);
    localPoint = {local.x, local.y};
    return std::isfinite(local.x) && std::isfinite(local.y);
}

bool RectTransform::ContainsScreenPoint(Vector2 screenPoint) const {
    Vector2 local;
    return ScreenPointToLocalPoint(screenPoint, local) && Rect().Contains(local);
}

const std::vector<UIBehaviour*>& RectTransform::UIComponents() const {
    ComponentCache& c = components_;
    const Engine::GameObject* owner = Owner();
    if (owner == nullptr) {
        c = ComponentCache{};
        return c.ui;
    }
    // The same component addresses, and no interface component made or destroyed since: no
    // address can have changed from one kind of component to another.
    const auto& current = owner->Components();
    const uint64_t epoch = UIBehaviour::Epoch();
    if (c.epoch == epoch && current == c.seen) return c.ui;
    c.epoch = epoch;
    c.seen = current;
    c.ui.clear();
    for (size_t i = 1; i < current.size(); ++i)
        if (auto* ui = dynamic_cast<UIBehaviour*>(current[i])) c.ui.push_back(ui);
    return c.ui;
}

void RectTransform::OnLocalPoseChanged() {
    MarkChanged(CanvasUpdate::Change::Layout);
    if (applying_) return;
    if (Owner() == nullptr) {
        pendingSync_ = true;
        return;
    }
    Synced();
    anchoredPosition_ = Vector2(LocalPosition()) - AnchorReference(ParentRect());
}

void RectTransform::OnParentChanged() {
    Synced();
    Recalculate();
    MarkChanged(CanvasUpdate::Change::Structure);
}

void RectTransform::OnChildrenChanged() {
    MarkChanged(CanvasUpdate::Change::Structure);
}

void RectTransform::CopyFrom(const Engine::Transform& other) {
    const auto* rect = dynamic_cast<const RectTransform*>(&other);
    if (rect == nullptr) {
        Engine::Transform::CopyFrom(other);
        return;
    }
    rect->Synced();
    applying_ = true;
    Engine::Transform::CopyFrom(other);
    applying_ = false;
    anchorMin_ = rect->anchorMin_;
    anchorMax_ = rect->anchorMax_;
    pivot_ = rect->pivot_;
    anchoredPosition_ = rect->anchoredPosition_;
    sizeDelta_ = rect->sizeDelta_;
    if (Owner() != nullptr) {
        Recalculate();
    } else {
        pendingSync_ = false;
        rect_ = rect->rect_;
    }
    MarkChanged(CanvasUpdate::Change::Structure);
}

void RectTransform::VisitFields(Reflect::FieldVisitor& v) {
    Synced();
    // Visited through copies and applied afterwards, so a load keeps the local position and
    // the children in step with what was read.
    Vector2 anchorMin = anchorMin_, anchorMax = anchorMax_, pivot = pivot_;
    Vector2 anchoredPosition = anchoredPosition_, sizeDelta = sizeDelta_;
    v.Field("anchorMin", anchorMin);
    v.Field("anchorMax", anchorMax);
    v.Field("anchoredPosition", anchoredPosition);
    v.Field("sizeDelta", sizeDelta);
    v.Field("pivot", pivot);
    if (anchorMin != anchorMin_ || anchorMax != anchorMax_ || pivot != pivot_ ||
        anchoredPosition != anchoredPosition_ || sizeDelta != sizeDelta_)
        SetLayout(anchorMin, anchorMax, pivot, anchoredPosition, sizeDelta);
}

void RectTransform::DeclareType(Reflect::TypeBuilder<RectTransform>& type) {
    type.Base<Engine::Transform>();
}

}  // namespace Engine::UI
