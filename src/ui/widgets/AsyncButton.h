#pragma once
// AsyncButton: a button that runs an asynchronous action and shows its loading look until the
// action's promise settles, ignoring clicks meanwhile. The owner hands it the action with Init.
// A CustomLoopAnimation on the same object is the idle animation, paused while loading. Enabling
// the object shows the normal look again without leaving the loading state: clicks stay ignored
// until the promise settles. Main thread only.

#include <functional>

#include "platform/engine/Behaviour.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/WeakHandle.h"
#include "platform/ui/Button.h"
#include "promise/IPromise.h"

namespace Engine::Reflect {
class FieldVisitor;
template <class T>
class TypeBuilder;
}  // namespace Engine::Reflect

namespace Brevanto::Utils::UI {

class AsyncButton : public Engine::Behaviour {
public:
    using Action = std::function<Promises::IPromisePtr<>()>;

    void Awake() override;
    void OnEnable() override;
    void OnDestroy() override;

    // The button on the same object unless one was set; looked up once.
    Engine::UI::Button* Button();
    // Stores the action, replacing any earlier one. A promise of the earlier action that is still
    // pending still ends the loading look when it settles.
    void Init(Action promise);
    void OnClick();

    bool Loading() const { return loading_; }
    void SetGroups(Engine::GameObject* loadingGroup, Engine::GameObject* mainGroup) {
        loadingGroup_ = loadingGroup;
        mainGroup_ = mainGroup;
    }

    void VisitFields(Engine::Reflect::FieldVisitor& visitor) override;
    static void DeclareType(Engine::Reflect::TypeBuilder<AsyncButton>& type);

private:
    void ShowLoadingLook(bool loading);
    void EndLoading();

    Engine::WeakHandle<Engine::GameObject> loadingGroup_;
    Engine::WeakHandle<Engine::GameObject> mainGroup_;
    Engine::WeakHandle<Engine::UI::Button> button_;
    Action promise_;
    bool loading_ = false;
    Engine::UI::ListenerId clickListener_ = 0;
};

}  // namespace Brevanto::Utils::UI
