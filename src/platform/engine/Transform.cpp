#include "platform/engine/Transform.h"

#include "platform/engine/GameObject.h"

namespace Engine {

namespace {
Matrix4x4 LocalMatrix(const Transform& t) {
    return Matrices::TRS(t.LocalPosition(), t.LocalRotation(), t.LocalScale());
}
}  // namespace

Transform::~Transform() = default;

void Transform::SetLocalPosition(const Vector3& p) {
    localPosition_ = p;
    OnLocalPoseChanged();
}

void Transform::SetLocalRotation(const Quaternion& q) {
    localRotation_ = glm::normalize(q);
    OnLocalPoseChanged();
}

void Transform::SetLocalScale(const Vector3& s) {
    localScale_ = s;
    OnLocalPoseChanged();
}

Vector3 Transform::LocalEulerAngles() const {
    return Quaternions::EulerAngles(localRotation_);
}

void Transform::SetLocalEulerAngles(const Vector3& degrees) {
    SetLocalRotation(Quaternions::Euler(degrees));
}

Transform* Transform::Parent() const {
    Engine::GameObject* go = GameObject();
    return go && go->Parent() ? go->Parent()->Transform() : nullptr;
}

Matrix4x4 Transform::LocalToWorldMatrix() const {
    Matrix4x4 m = LocalMatrix(*this);
    for (const Transform* p = Parent(); p; p = p->Parent()) m = LocalMatrix(*p) * m;
    return m;
}

Matrix4x4 Transform::WorldToLocalMatrix() const {
    return glm::inverse(LocalToWorldMatrix());
}

Vector3 Transform::Position() const {
    const Transform* parent = Parent();
    return parent ? Matrices::MultiplyPoint(parent->LocalToWorldMatrix(), localPosition_) : localPosition_;
}

void Transform::SetPosition(const Vector3& p) {
    const Transform* parent = Parent();
    SetLocalPosition(parent ? Matrices::MultiplyPoint(parent->WorldToLocalMatrix(), p) : p);
}

Quaternion Transform::Rotation() const {
    Quaternion q = localRotation_;
    for (const Transform* p = Parent(); p; p = p->Parent()) q = p->localRotation_ * q;
    return glm::normalize(q);
}

void Transform::SetRotation(const Quaternion& q) {
    const Transform* parent = Parent();
    SetLocalRotation(parent ? glm::inverse(parent->Rotation()) * q : q);
}

Vector3 Transform::EulerAngles() const {
    return Quaternions::EulerAngles(Rotation());
}

void Transform::SetEulerAngles(const Vector3& degrees) {
    SetRotation(Quaternions::Euler(degrees));
}

Vector3 Transform::LossyScale() const {
    Vector3 s = localScale_;
    for (const Transform* p = Parent(); p; p = p->Parent()) s *= p->localScale_;
    return s;
}

void Transform::SetPositionAndRotation(const Vector3& p, const Quaternion& q) {
    SetPosition(p);
    SetRotation(q);
}

Vector3 Transform::Forward() const {
    return Rotation() * Vectors::Forward;
}
Vector3 Transform::Up() const {
    return Rotation() * Vectors::Up;
}
Vector3 Transform::Right() const {
    return Rotation() * Vectors::Right;
}

Vector3 Transform::TransformPoint(const Vector3& p) const {
    return Matrices::MultiplyPoint(LocalToWorldMatrix(), p);
}
Vector3 Transform::InverseTransformPoint(const Vector3& p) const {
    return Matrices::MultiplyPoint(WorldToLocalMatrix(), p);
}
Vector3 Transform::TransformDirection(const Vector3& d) const {
    return Rotation() * d;
}
Vector3 Transform::InverseTransformDirection(const Vector3& d) const {
    return glm::inverse(Rotation()) * d;
}
Vector3 Transform::TransformVector(const Vector3& v) const {
    return Matrices::MultiplyVector(LocalToWorldMatrix(), v);
}
Vector3 Transform::InverseTransformVector(const Vector3& v) const {
    return Matrices::MultiplyVector(WorldToLocalMatrix(), v);
}

void Transform::Translate(const Vector3& delta, Space relativeTo) {
    if (relativeTo == Space::World)
        SetPosition(Position() + delta);
    else
        SetPosition(Position() + TransformDirection(delta));
}

void Transform::Rotate(const Vector3& eulerDegrees, Space relativeTo) {
    Quaternion q = Quaternions::Euler(eulerDegrees);
    if (relativeTo == Space::Self)
        SetLocalRotation(localRotation_ * q);
    else
        SetRotation(q * Rotation());
}

void Transform::Rotate(const Vector3& axis, float degrees, Space relativeTo) {
    Quaternion q = Quaternions::AngleAxis(degrees, axis);
    if (relativeTo == Space::Self)
        SetLocalRotation(localRotation_ * q);
    else
        SetRotation(q * Rotation());
}

void Transform::RotateAround(const Vector3& point, const Vector3& axis, float degrees) {
    Quaternion q = Quaternions::AngleAxis(degrees, axis);
    SetPosition(point + q * (Position() - point));
    SetRotation(q * Rotation());
}

void Transform::LookAt(const Vector3& worldPosition, const Vector3& worldUp) {
    Vector3 direction = worldPosition - Position();
    if (glm::length(direction) < 1e-6f) return;
    SetRotation(Quaternions::LookRotation(direction, worldUp));
}

void Transform::LookAt(const Transform& target, const Vector3& worldUp) {
    LookAt(target.Position(), worldUp);
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
    if (Engine::GameObject* go = GameObject())
        go->SetParent(parent ? parent->GameObject() : nullptr, worldPositionStays);
}

Transform* Transform::Root() const {
    Engine::GameObject* go = GameObject();
    return go ? go->Root()->Transform() : const_cast<Transform*>(this);
}

int Transform::ChildCount() const {
    return GameObject() ? GameObject()->ChildCount() : 0;
}

Transform* Transform::GetChild(int index) const {
    Engine::GameObject* child = GameObject() ? GameObject()->Child(index) : nullptr;
    return child ? child->Transform() : nullptr;
}

Transform* Transform::Find(std::string_view path) const {
    Engine::GameObject* found = GameObject() ? GameObject()->Find(path) : nullptr;
    return found ? found->Transform() : nullptr;
}

bool Transform::IsChildOf(const Transform* ancestor) const {
    return ancestor && GameObject() && GameObject()->IsChildOf(ancestor->GameObject());
}

int Transform::SiblingIndex() const {
    return GameObject() ? GameObject()->SiblingIndex() : 0;
}

void Transform::SetSiblingIndex(int index) {
    if (GameObject()) GameObject()->SetSiblingIndex(index);
}

void Transform::SetAsFirstSibling() {
    SetSiblingIndex(0);
}

void Transform::SetAsLastSibling() {
    SetSiblingIndex(1 << 30);
}

void Transform::DetachChildren() {
    Engine::GameObject* go = GameObject();
    if (!go) return;
    std::vector<Engine::GameObject*> children = go->Children();
    for (Engine::GameObject* child : children) child->SetParent(nullptr, true);
}

void Transform::CopyFrom(const Transform& other) {
    localPosition_ = other.localPosition_;
    localRotation_ = other.localRotation_;
    localScale_ = other.localScale_;
    OnLocalPoseChanged();
}

}  // namespace Engine
