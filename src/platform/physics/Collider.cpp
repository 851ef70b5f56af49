/*
 * Holds the colliders' shape settings and tells the physics world when they change. Setters store
 * a value and mark the collider dirty; the world sees the mark at its next step and rebuilds the
 * Bullet shape from the world-space sizes computed here. Enabling and disabling add and remove the
 * collider.
 */
#include "platform/physics/Collider.h"

#include <algorithm>

#include "platform/physics/PhysicsWorld.h"
#include "platform/reflect/FieldVisitor.h"

namespace Engine::Physics {

namespace {
// Ids start at 1 and are not reused, so the world can sort contact pairs by them.
std::uint64_t NextId() {
    static std::uint64_t next = 0;
    return ++next;
}
}  // namespace

Collider::Collider() : id_(NextId()) {}

Collider::~Collider() {
    // Returns at once when OnDisable has already cleared the native handle.
    PhysicsWorld::Remove(this);
}

void Collider::SetIsTrigger(bool trigger) {
    if (trigger != isTrigger_) dirty_ = true;
    isTrigger_ = trigger;
}

void Collider::SetCenter(const Vector3& center) {
    center_ = center;
    dirty_ = true;
}

void Collider::OnEnable() {
    dirty_ = true;
    PhysicsWorld::Add(this);
}

void Collider::OnDisable() {
    PhysicsWorld::Remove(this);
}

void Collider::VisitFields(Reflect::FieldVisitor& visitor) {
    Behaviour::VisitFields(visitor);
    visitor.Field("m_IsTrigger", isTrigger_);
    visitor.Field("m_Center", center_);
}

void SphereCollider::SetRadius(float radius) {
    radius_ = std::max(0.0f, radius);
    SetDirty();
}

float SphereCollider::WorldRadius() const {
    // A sphere cannot stretch, so the largest axis counts: scale (1, -3, 2) with radius 0.5 gives
    // 1.5.
    const Vector3 scale = glm::abs(Transform()->LossyScale());
    return radius_ * std::max(scale.x, std::max(scale.y, scale.z));
}

Vector3 SphereCollider::WorldHalfExtents() const {
    return Vector3(WorldRadius());
}

void SphereCollider::VisitFields(Reflect::FieldVisitor& visitor) {
    Collider::VisitFields(visitor);
    visitor.Field("m_Radius", radius_);
}

void BoxCollider::SetSize(const Vector3& size) {
    size_ = glm::max(size, Vector3(0.0f));
    SetDirty();
}

Vector3 BoxCollider::WorldHalfExtents() const {
    return size_ * glm::abs(Transform()->LossyScale()) * 0.5f;
}

void BoxCollider::VisitFields(Reflect::FieldVisitor& visitor) {
    Collider::VisitFields(visitor);
    visitor.Field("m_Size", size_);
}

}  // namespace Engine::Physics
