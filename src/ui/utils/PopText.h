#pragma once
// PopText: a pooled floating text ("+5", "Perfect!") that rises, changes colour and scales over
// `duration` seconds of the time its owner passes to Process, then stays finished where it is
// until it is shown again or returned to its pool. The rise follows `flyUpCurve` up to `speed`
// units and never past it; colour and scale follow `gradient` and `scaleCurve`. A duration
// that is not positive shows the end state at the first step.

#include <string>

#include "core/IPool.h"
#include "core/interfaces/IView.h"
#include "platform/engine/Behaviour.h"
#include "platform/engine/MathTypes.h"
#include "platform/engine/WeakHandle.h"
#include "platform/ui/AnimationCurve.h"
#include "platform/ui/Gradient.h"
#include "platform/ui/Text.h"

namespace Engine::Reflect {
class FieldVisitor;
template <class T>
class TypeBuilder;
}  // namespace Engine::Reflect

namespace Brevanto::Core {
class IViewFactory;
}

namespace Brevanto::Utils {

class PopText : public Engine::Behaviour, public Core::IView<> {
public:
    static constexpr int INITIAL_POOL_CAPACITY = 100;

    void Awake() override;

    void Show(const std::string& txt, const Engine::Vector3& point, const Engine::Quaternion& rotation);
    void SetUp(Core::IViewFactory* /*factory*/) {}

    // IView
    void Process(float delta) override;
    Engine::GameObject* GetRoot() override { return GameObject(); }
    // IPooled
    void Init(Core::Pooling::IPool& pool) override { pool_ = &pool; }
    void TakeFromPool() override {}
    void ReturnToPool() override;
    int InitialPoolCapacity() const override { return INITIAL_POOL_CAPACITY; }
    bool Active() const override { return active_; }
    void SetActive(bool active) { active_ = active; }
    void Dispose() override;

    // A text without a positive duration finishes at its first step.
    bool Finished() const { return duration_ > 0.0f ? time_ > duration_ : time_ >= 1.0f; }
    float Time() const { return time_; }
    void SetLook(Engine::UI::Text* text, Engine::UI::Gradient gradient, Engine::UI::AnimationCurve flyUpCurve,
                 Engine::UI::AnimationCurve scaleCurve, float duration, float speed);

    void VisitFields(Engine::Reflect::FieldVisitor& visitor) override;
    static void DeclareType(Engine::Reflect::TypeBuilder<PopText>& type);

private:
    void Apply(float t, float y);

    Engine::WeakHandle<Engine::UI::Text> text_;
    Engine::UI::Gradient gradient_;
    Engine::UI::AnimationCurve flyUpCurve_;
    Engine::UI::AnimationCurve scaleCurve_;
    float duration_ = 1.0f;
    float speed_ = 1.0f;

    bool active_ = false;
    Core::Pooling::IPool* pool_ = nullptr;
    float startYPos_ = 0.0f;
    float time_ = 1.0f;
    Engine::Vector3 pos_{};
    Engine::Transform* transform_ = nullptr;
};

}  // namespace Brevanto::Utils
