#include "platform/physics/Rigidbody2D.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/Mathf.h"
#include "platform/engine/Time.h"
#include "platform/engine/Transform.h"

namespace Engine::Physics {

namespace {
Vector2& TheGravity() {
    static Vector2 gravity{0.0f, -9.81f};
    return gravity;
}
constexpr float SMALLEST = 1e-4f;
}  // namespace

Vector2 Rigidbody2D::Gravity() {
    return TheGravity();
}
void Rigidbody2D::SetGravity(const Vector2& gravity) {
    TheGravity() = gravity;
}

void Rigidbody2D::SetMass(float mass) {
    mass_ = std::isfinite(mass) ? std::max(mass, SMALLEST) : mass_;
}
void Rigidbody2D::SetInertia(float inertia) {
    inertia_ = std::isfinite(inertia) ? std::max(inertia, SMALLEST) : inertia_;
}

void Rigidbody2D::FixedUpdate() {
    Step(Time::FixedDeltaTime());
}

void Rigidbody2D::Step(float seconds) {
    if (!(seconds > 0.0f)) return;
    // Semi-implicit Euler: the velocity first, then the pose moves by the new velocity.
    Velocity += (force_ / mass_ + TheGravity() * GravityScale) * seconds;
    AngularVelocity += torque_ / inertia_ * seconds * (180.0f / Mathf::PI);
    force_ = Vector2(0.0f);
    torque_ = 0.0f;
    Velocity *= 1.0f / (1.0f + seconds * std::max(Drag, 0.0f));
    AngularVelocity *= 1.0f / (1.0f + seconds * std::max(AngularDrag, 0.0f));
    Engine::Transform* transform = Transform();
    if (transform == nullptr) return;
    Vector3 position = transform->LocalPosition();
    position.x += Velocity.x * seconds;
    position.y += Velocity.y * seconds;
    transform->SetLocalPosition(position);
    transform->SetLocalRotation(transform->LocalRotation() *
                                Quaternions::AngleAxis(AngularVelocity * seconds, Vectors::Forward));
}

}  // namespace Engine::Physics
