/*
 * Stores a body's settings and gathers its velocity and forces until the physics world takes them
 * at the next step. Changes that affect how the Bullet body is built go through Rebuild; velocity
 * and forces are read by the world at every step and need no rebuild.
 */
#include "platform/physics/Rigidbody.h"

#include <algorithm>

#include "platform/engine/GameObject.h"
#include "platform/physics/Collider.h"
#include "platform/reflect/FieldVisitor.h"

namespace Engine::Physics {

Rigidbody::~Rigidbody() = default;

void Rigidbody::Rebuild() {
    // Without a collider there is nothing to mark, and the settings simply wait in the fields.
    if (Engine::GameObject* object = GameObject())
        if (auto* collider = object->GetComponent<Collider>()) collider->SetDirty();
}

void Rigidbody::SetMass(float mass) {
    mass_ = std::max(1e-4f, mass);
    Rebuild();
}

void Rigidbody::SetUseGravity(bool use) {
    useGravity_ = use;
    Rebuild();
}

void Rigidbody::SetIsKinematic(bool kinematic) {
    isKinematic_ = kinematic;
    Rebuild();
}

void Rigidbody::SetContinuousCollision(bool continuous) {
    continuous_ = continuous;
    Rebuild();
}

void Rigidbody::SetVelocity(const Vector3& velocity) {
    velocity_ = velocity;
    // Tells the world to copy this velocity into Bullet rather than keep the simulated one.
    velocitySet_ = true;
}

void Rigidbody::AddForce(const Vector3& force) {
    pendingForce_ += force;
}

void Rigidbody::AddExplosionForce(float force, const Vector3& position, float radius) {
    const Vector3 away = Transform()->Position() - position;
    const float distance = glm::length(away);
    if (radius > 0.0f && distance > radius) return;
    // A radius of zero or less means full force at any distance.
    const float falloff = radius > 0.0f ? 1.0f - distance / radius : 1.0f;
    // At the very centre there is no direction to divide out, so the push goes straight up.
    const Vector3 direction = distance > 1e-6f ? away / distance : Vector3(0.0f, 1.0f, 0.0f);
    pendingForce_ += direction * (force * falloff);
}

void Rigidbody::OnEnable() {
    Rebuild();
}

void Rigidbody::OnDisable() {
    // The world then builds the collider as a kinematic one.
    Rebuild();
}

void Rigidbody::VisitFields(Reflect::FieldVisitor& visitor) {
    Behaviour::VisitFields(visitor);
    visitor.Field("m_Mass", mass_);
    visitor.Field("m_UseGravity", useGravity_);
    visitor.Field("m_IsKinematic", isKinematic_);
}

}  // namespace Engine::Physics
