/*
 * Plays a particle template through a pool of copies. Play makes sure the pool exists, takes a
 * copy, moves it, starts it and hands it to ReturnLater, which waits in real time and gives it
 * back. The effect owns the pool, and the pool calls back into the effect to make copies.
 */
#include "ui/utils/Effect.h"

#include "core/AppBase.h"
#include "core/IApp.h"
#include "core/interfaces/ITimer.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/log/Log.h"
#include "platform/reflect/FieldVisitor.h"
#include "platform/reflect/Instantiate.h"
#include "platform/reflect/Registry.h"
#include "platform/reflect/TypeBuilder.h"

namespace Brevanto::Utils {

void Effect::Init() {
    // Called from Awake and again by each Play, so a template set after Awake still gets its pool.
    // Once the pool exists, a changed capacity_ no longer matters.
    if (pool_ != nullptr || fx_.Get() == nullptr) return;
    pool_ = std::make_unique<Pool>([this] { return CreateInstance(); });
    pool_->WarmUp(capacity_);
}

Engine::Render::ParticleSystem* Effect::CreateInstance() {
    Engine::Render::ParticleSystem* fx = fx_.Get();
    if (fx == nullptr) return nullptr;
    Engine::GameObject* copy = Engine::Instantiate(fx->GameObject(), GameObject());
    return copy != nullptr ? copy->GetComponent<Engine::Render::ParticleSystem>() : nullptr;
}

void Effect::Play(const Engine::Vector3& point) {
    Init();
    if (pool_ == nullptr || fx_.Get() == nullptr) {
        Engine::Log::Warning("Effect on " + Name() + ": no particle template to play");
        return;
    }
    Engine::Render::ParticleSystem* copy = pool_->Take();
    // Moved before it starts, so no particle is born at the place of the copy's last use.
    copy->Transform()->SetPosition(point);
    copy->Play();
    ReturnLater(copy, copy->Main().duration);
}

void Effect::ReturnLater(Engine::Render::ParticleSystem* copy, float seconds) {
    // Weak handles, because the effect or the copy may be destroyed during the wait.
    auto giveBack = [self = WeakAs<Effect>(),
                     held = Engine::WeakHandle<Engine::Render::ParticleSystem>(copy)] {
        Effect* effect = self.Get();
        Engine::Render::ParticleSystem* item = held.Get();
        if (effect != nullptr && item != nullptr && effect->pool_ != nullptr) effect->pool_->Return(item);
    };
    Core::IApp* app = Core::App<>::Core();
    if (Core::ITimer* timer = app != nullptr ? app->GetModule<Core::ITimer>() : nullptr) {
        timer->WaitForUnscaled(seconds)->Done(giveBack);
        return;
    }
    // Without the application's timer the effect's own routine waits (it ends with the effect).
    StartRoutine([](float wait, auto done) -> Engine::Routine {
        // The values come in as parameters, which the coroutine keeps; captures would end with the
        // temporary lambda.
        co_await Engine::WaitForSecondsRealtime{wait};
        done();
    }(seconds, giveBack));
}

void Effect::VisitFields(Engine::Reflect::FieldVisitor& visitor) {
    Engine::Behaviour::VisitFields(visitor);
    visitor.Field("capacity", capacity_);
    visitor.Field("fx", fx_);
}

void Effect::DeclareType(Engine::Reflect::TypeBuilder<Effect>& type) {
    type.template Base<Engine::Behaviour>();
}

}  // namespace Brevanto::Utils
