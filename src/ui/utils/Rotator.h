#pragma once
// Rotator: turns its object steadily about its own forward (z) axis, `speed` degrees per second
// of real time, so it keeps turning while the game is paused (a loading or busy indicator).

#include "platform/engine/Behaviour.h"

namespace Engine::Reflect {
class FieldVisitor;
template <class T>
class TypeBuilder;
}  // namespace Engine::Reflect

namespace Brevanto::Utils::UI {

class Rotator : public Engine::Behaviour {
public:
    float Speed() const { return speed_; }
    void SetSpeed(float speed) { speed_ = speed; }

    void Update() override;
    void VisitFields(Engine::Reflect::FieldVisitor& visitor) override;
    static void DeclareType(Engine::Reflect::TypeBuilder<Rotator>& type);

private:
    float speed_ = 360.0f;
};

}  // namespace Brevanto::Utils::UI
