#pragma once
// Transform: position, rotation and scale of an object, local to its parent, and the
// hierarchy seen from the transform side (the hierarchy itself lives in GameObject).
// World values are computed from the chain of parents. A layout transform (the interface
// toolkit's) derives from this class and replaces the plain one through
// GameObject::AddComponent<Derived>(), which keeps the local pose.

#include <string_view>

#include "platform/engine/Component.h"
#include "platform/engine/MathTypes.h"

namespace Engine {

enum class Space { World = 0, Self = 1 };

class Transform : public Component {
public:
    Transform() = default;
    ~Transform() override;

    // Local pose.
    const Vector3& LocalPosition() const { return localPosition_; }
    void SetLocalPosition(const Vector3& p);
    const Quaternion& LocalRotation() const { return localRotation_; }
    void SetLocalRotation(const Quaternion& q);
    const Vector3& LocalScale() const { return localScale_; }
    void SetLocalScale(const Vector3& s);
    // Degrees, each in [0, 360).
    Vector3 LocalEulerAngles() const;
    void SetLocalEulerAngles(const Vector3& degrees);

    // World pose.
    Vector3 Position() const;
    void SetPosition(const Vector3& p);
    Quaternion Rotation() const;
    void SetRotation(const Quaternion& q);
    Vector3 EulerAngles() const;
    void SetEulerAngles(const Vector3& degrees);
    Vector3 LossyScale() const;
    void SetPositionAndRotation(const Vector3& p, const Quaternion& q);

    Vector3 Forward() const;
    Vector3 Up() const;
    Vector3 Right() const;

    Matrix4x4 LocalToWorldMatrix() const;
    Matrix4x4 WorldToLocalMatrix() const;
    Vector3 TransformPoint(const Vector3& p) const;
    Vector3 InverseTransformPoint(const Vector3& p) const;
    Vector3 TransformDirection(const Vector3& d) const;  // rotation only
    Vector3 InverseTransformDirection(const Vector3& d) const;
    Vector3 TransformVector(const Vector3& v) const;  // rotation and scale
    Vector3 InverseTransformVector(const Vector3& v) const;

    void Translate(const Vector3& delta, Space relativeTo = Space::Self);
    void Rotate(const Vector3& eulerDegrees, Space relativeTo = Space::Self);
    void Rotate(const Vector3& axis, float degrees, Space relativeTo = Space::Self);
    void RotateAround(const Vector3& point, const Vector3& axis, float degrees);
    void LookAt(const Vector3& worldPosition, const Vector3& worldUp = Vectors::Up);
    void LookAt(const Transform& target, const Vector3& worldUp = Vectors::Up);

    // Hierarchy.
    Transform* Parent() const;
    void SetParent(Transform* parent, bool worldPositionStays = true);
    Transform* Root() const;
    int ChildCount() const;
    Transform* GetChild(int index) const;  // null when out of range
    Transform* Find(std::string_view path) const;
    bool IsChildOf(const Transform* ancestor) const;  // true for itself too
    int SiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsFirstSibling();
    void SetAsLastSibling();
    void DetachChildren();

    // Copies the local pose (and, in derived transforms, their layout) from another
    // transform: what cloning and replacing a transform use.
    virtual void CopyFrom(const Transform& other);

protected:
    // Called after the local pose changed, and after the parent changed.
    virtual void OnLocalPoseChanged() {}
    virtual void OnParentChanged() {}
    // Called after a child was added, removed or moved among its siblings, and after a
    // child's own active flag changed (layout transforms rebuild their layout then).
    virtual void OnChildrenChanged() {}

private:
    friend struct Detail::World;
    friend class Engine::GameObject;

    Vector3 localPosition_{0.0f, 0.0f, 0.0f};
    Quaternion localRotation_{1.0f, 0.0f, 0.0f, 0.0f};
    Vector3 localScale_{1.0f, 1.0f, 1.0f};
};

}  // namespace Engine
