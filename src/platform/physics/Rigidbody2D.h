#pragma once
// A body in the plane of its object's local x and y, turning about the axis facing the viewer:
// mass, rotational inertia, gravity scale and linear and angular drag, moved on the engine's
// fixed step (so it stands still at time scale 0). Forces and torques given with AddForce and
// AddTorque act over the next step, the ordinary force mode. It meets nothing: it is for
// objects that fly free (confetti, falling pieces), not for collisions. On an interface object
// its local position is its anchored position, so the rectangle moves with it.

#include "platform/engine/Behaviour.h"
#include "platform/engine/MathTypes.h"

namespace Engine::Physics {

class Rigidbody2D : public Behaviour {
public:
    // The acceleration of every body with gravity scale 1 (default (0, -9.81)).
    static Vector2 Gravity();
    static void SetGravity(const Vector2& gravity);

    float Mass() const { return mass_; }
    void SetMass(float mass);  // kept above zero
    float Inertia() const { return inertia_; }
    void SetInertia(float inertia);  // kept above zero
    float GravityScale = 1.0f;
    float Drag = 0.0f;          // per second, of the velocity
    float AngularDrag = 0.05f;  // per second, of the angular velocity

    Vector2 Velocity{0.0f, 0.0f};
    float AngularVelocity = 0.0f;  // degrees per second

    void AddForce(const Vector2& force) { force_ += force; }
    void AddTorque(float torque) { torque_ += torque; }
    const Vector2& PendingForce() const { return force_; }
    float PendingTorque() const { return torque_; }

    // One step of `seconds`, as the fixed step runs it (tests and tools).
    void Step(float seconds);

    void FixedUpdate() override;

private:
    float mass_ = 1.0f;
    float inertia_ = 1.0f;
    Vector2 force_{0.0f, 0.0f};
    float torque_ = 0.0f;
};

}  // namespace Engine::Physics
