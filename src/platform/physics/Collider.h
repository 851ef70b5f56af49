#pragma once
// Colliders: the shapes the physics world knows an object by. A collider without a dynamic
// Rigidbody on its object is kinematic: the world moves it to its transform's pose before every
// step, so colliders under turning parents follow them. A trigger reports objects entering it
// and stops nothing. Shapes take the object's scale when they join the world (and again after
// SetDirty). Main thread only.

#include <cstdint>

#include "platform/engine/Behaviour.h"
#include "platform/engine/MathTypes.h"

namespace Engine::Physics {

class Collider;

// Behaviours on a collider's object that implement this hear about its contacts: the first
// step in which two colliders touch (not the later ones while they stay in touch).
class IContactListener {
public:
    virtual ~IContactListener() = default;
    virtual void OnCollisionEnter(Collider* /*other*/) {}
    virtual void OnTriggerEnter(Collider* /*other*/) {}
};

class Collider : public Behaviour {
public:
    ~Collider() override;

    bool IsTrigger() const { return isTrigger_; }
    void SetIsTrigger(bool trigger);
    // Offset of the shape from the object's origin, in local space.
    const Vector3& Center() const { return center_; }
    void SetCenter(const Vector3& center);
    // Rebuilds the shape (and body) before the next step, e.g. after a scale change.
    void SetDirty() { dirty_ = true; }

    // World-space half extents of the shape's bounding box (scale included).
    virtual Vector3 WorldHalfExtents() const = 0;

    std::uint64_t Id() const { return id_; }
    bool Dirty() const { return dirty_; }
    void ClearDirty() { dirty_ = false; }
    // The world's handle for this collider (its Bullet object); null until it joins.
    void* Native() const { return native_; }
    void SetNative(void* native) { native_ = native; }

    void VisitFields(Reflect::FieldVisitor& visitor) override;

protected:
    Collider();
    void OnEnable() override;
    void OnDisable() override;

private:
    std::uint64_t id_;
    Vector3 center_{0.0f, 0.0f, 0.0f};
    bool isTrigger_ = false;
    bool dirty_ = true;
    void* native_ = nullptr;
};

class SphereCollider : public Collider {
public:
    float Radius() const { return radius_; }
    void SetRadius(float radius);
    Vector3 WorldHalfExtents() const override;
    // The radius in world units (the largest scale axis).
    float WorldRadius() const;
    void VisitFields(Reflect::FieldVisitor& visitor) override;

private:
    float radius_ = 0.5f;
};

class BoxCollider : public Collider {
public:
    const Vector3& Size() const { return size_; }
    void SetSize(const Vector3& size);
    Vector3 WorldHalfExtents() const override;
    void VisitFields(Reflect::FieldVisitor& visitor) override;

private:
    Vector3 size_{1.0f, 1.0f, 1.0f};
};

}  // namespace Engine::Physics
