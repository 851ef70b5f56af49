#pragma once
// Effect: plays copies of one particle effect at given points, from a pool warmed up with
// `capacity` copies (made under the effect's object) and grown when all are busy. Each copy
// goes back to the pool its main duration of real time after it started; a copy whose effect
// or object is gone by then is left alone. Without a template it plays nothing and says so.
// Main thread only.

#include <memory>

#include "core/BehaviourPool.h"
#include "platform/engine/Behaviour.h"
#include "platform/engine/MathTypes.h"
#include "platform/engine/WeakHandle.h"
#include "platform/render/ParticleSystem.h"

namespace Engine::Reflect {
class FieldVisitor;
template <class T>
class TypeBuilder;
}  // namespace Engine::Reflect

namespace Brevanto::Utils {

class Effect : public Engine::Behaviour {
public:
    using Pool = Core::Pooling::BehaviourPool<Engine::Render::ParticleSystem>;

    void Awake() override { Init(); }
    void Init();
    void Play(const Engine::Vector3& point);

    void SetTemplate(Engine::Render::ParticleSystem* fx, int capacity) {
        fx_ = fx;
        capacity_ = capacity;
    }
    Pool* GetPool() const { return pool_.get(); }

    void VisitFields(Engine::Reflect::FieldVisitor& visitor) override;
    static void DeclareType(Engine::Reflect::TypeBuilder<Effect>& type);

private:
    Engine::Render::ParticleSystem* CreateInstance();
    void ReturnLater(Engine::Render::ParticleSystem* copy, float seconds);

    int capacity_ = 5;
    Engine::WeakHandle<Engine::Render::ParticleSystem> fx_;
    std::unique_ptr<Pool> pool_;
};

}  // namespace Brevanto::Utils
