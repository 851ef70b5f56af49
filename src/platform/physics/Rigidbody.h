#pragma once
// Rigidbody: makes the collider on its object dynamic: moved by gravity, forces and contacts,
// its transform written back after every step. A kinematic body is moved by its transform
// like a plain collider. Continuous collision detection sweeps the shape between steps, so a
// fast ball cannot pass through a thin plank. Forces are gathered until the next step, as the
// game engine's ordinary force mode does (one step of force = force x step / mass).

#include "platform/engine/Behaviour.h"
#include "platform/engine/MathTypes.h"

namespace Engine::Physics {

class Rigidbody : public Behaviour {
public:
    ~Rigidbody() override;

    float Mass() const { return mass_; }
    void SetMass(float mass);
    bool UseGravity() const { return useGravity_; }
    void SetUseGravity(bool use);
    bool IsKinematic() const { return isKinematic_; }
    void SetIsKinematic(bool kinematic);
    bool ContinuousCollision() const { return continuous_; }
    void SetContinuousCollision(bool continuous);

    // The body's velocity after the last step (what the next step starts from once set).
    Vector3 Velocity() const { return velocity_; }
    void SetVelocity(const Vector3& velocity);
    Vector3 AngularVelocity() const { return angularVelocity_; }

    // Adds a force for the next step.
    void AddForce(const Vector3& force);
    // A push away from `position`, fading to nothing at `radius` (the full force at the
    // centre), for the next step. Nothing when the body is farther than the radius.
    void AddExplosionForce(float force, const Vector3& position, float radius);

    // Read and cleared by the world.
    const Vector3& PendingForce() const { return pendingForce_; }
    void ClearPendingForce() { pendingForce_ = Vector3(0.0f); }
    bool VelocitySet() const { return velocitySet_; }
    void ClearVelocitySet() { velocitySet_ = false; }
    void StoreState(const Vector3& velocity, const Vector3& angular) {
        velocity_ = velocity;
        angularVelocity_ = angular;
    }

    void VisitFields(Reflect::FieldVisitor& visitor) override;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void Rebuild();

    float mass_ = 1.0f;
    bool useGravity_ = true;
    bool isKinematic_ = false;
    bool continuous_ = true;
    bool velocitySet_ = false;
    Vector3 velocity_{0.0f};
    Vector3 angularVelocity_{0.0f};
    Vector3 pendingForce_{0.0f};
};

}  // namespace Engine::Physics
