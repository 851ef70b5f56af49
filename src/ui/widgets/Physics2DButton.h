#pragma once
// Physics2DButton: a button on an object of the game world. It does not detect taps: the event
// module (IEventManager) decides what was tapped and calls its pointer operations. At the first
// listener it asks to be registered with that module once the application has started; without
// one it logs "Physics2DButton requires IEventManager module!" and is never clicked. A click
// runs the listeners in the order they were added; the object's BounceAnimation, when it has
// one, plays the press and release. A button destroyed before the application has started is
// not registered. Main thread only.

#include "core/interfaces/IPhysics2DClick.h"
#include "platform/engine/Behaviour.h"
#include "platform/engine/WeakHandle.h"
#include "platform/ui/UIEvent.h"
#include "ui/widgets/BounceAnimation.h"

namespace Engine::Reflect {
class FieldVisitor;
template <class T>
class TypeBuilder;
}  // namespace Engine::Reflect

namespace Brevanto::Utils {

class Physics2DButton : public Engine::Behaviour, public Core::IPhysics2DClick {
public:
    static constexpr const char* NO_EVENT_MODULE_MESSAGE = "Physics2DButton requires IEventManager module!";

    void Awake() override;

    bool Interactable() const { return interactable_; }
    void SetInteractable(bool interactable) { interactable_ = interactable; }
    bool Registered() const { return registered_; }

    Engine::UI::ListenerId AddListener(std::function<void()> action);
    void RemoveListener(Engine::UI::ListenerId listener) { onClick_.RemoveListener(listener); }
    void RemoveAllListeners() { onClick_.RemoveAllListeners(); }
    int ListenerCount() const { return onClick_.ListenerCount(); }

    // IPhysics2DClick
    bool IsPointerDown() const override { return isPointerDown_; }
    void SetIsPointerDown(bool down) override { isPointerDown_ = down; }
    void OnClick(Engine::Vector3 point) override;
    void OnPointerDown(Engine::Vector3 point) override;
    void OnPointerUp(Engine::Vector3 point) override;
    Engine::GameObject* SceneObject() override { return GameObject(); }

    void VisitFields(Engine::Reflect::FieldVisitor& visitor) override;
    static void DeclareType(Engine::Reflect::TypeBuilder<Physics2DButton>& type);

private:
    void Register();

    bool interactable_ = true;
    Engine::WeakHandle<UI::BounceAnimation> bounce_;
    Engine::UI::UIEvent<> onClick_;
    bool registered_ = false;
    bool isPointerDown_ = false;
};

}  // namespace Brevanto::Utils
