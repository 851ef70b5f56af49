#pragma once
// WindowsManager: the window module. At start-up it makes one instance of every window template
// of the packaged folder (one per exact class), hides it and parents it under the root canvas of
// its CanvasType. From then on every show and hide request becomes an action of a first-in-
// first-out queue; one action runs per processing, and never while a show or hide animation
// runs. The stack holds the shown windows and the full-screen windows waiting beneath them:
//   - a full-screen window replaces the screen: the pop-ups above the topmost full-screen window
//     leave the stack for good and are hidden with it, while it waits on the stack;
//   - a pop-up stacks over what is shown;
//   - hiding the top full-screen window brings back what was under it.
// The back key (Escape) closes the top window when it has a close button. Every action runs a
// scale-and-fade animation in real time inside a container of the root canvas; the shared top
// bar follows the first full-screen window of a show that changes it. Main thread only.

#include <deque>
#include <functional>
#include <string>
#include <typeindex>
#include <utility>
#include <vector>

#include "core/BehaviourModule.h"
#include "core/interfaces/IWindowsManager.h"
#include "platform/engine/MathTypes.h"
#include "platform/engine/WeakHandle.h"
#include "platform/ui/AnimationCurve.h"
#include "ui/windows/RootCanvas.h"
#include "ui/windows/Window.h"

namespace Engine::Reflect {
template <class T>
class TypeBuilder;
}

namespace Brevanto::Core {
class ITopBar;
}

namespace Brevanto::Windows {

class WindowsManager : public Core::BehaviourModule, public Core::IWindowsManager {
public:
    WindowsManager();
    ~WindowsManager() override;

    // IWindowsManager.
    Core::IWindow* FindWindow(std::type_index type) override;
    void ShowWindow(Core::IWindow* window) override;
    void HideWindow(Core::IWindow* window) override;
    void SetWindowStack(const std::vector<Core::IWindow*>& windows) override;
    Core::IWindow* GetTopWindow() override;
    Core::IWindow* GetBottomWindow() override;
    std::vector<Core::IWindow*> GetWindowStack() override;
    // Whether the window is on the stack (shown, or under a full-screen window to come back).
    bool IsOnStack(const Window* window) const;
    void HideTopFullScreenWindow() override;
    void HideAll() override;
    bool IsShowingAnimation() override { return showRunning_ || hideRunning_; }
    // Actions waiting in the queue.
    int QueuedActionCount() const { return static_cast<int>(actionQueue_.size()); }
    void SetTopBarShown(bool visible) override;
    Core::IRootCanvas* GetRootCanvas(Core::CanvasType type) override;

    // The requests windows make, next to the typed forms of the interface.
    using Core::IWindowsManager::Hide;
    using Core::IWindowsManager::Show;
    void Show(Window* window);
    void Hide(Window* window);
    void OnBackClick(Window* window);

    // The root canvas of a type; a missing one is made with default settings (logged once).
    RootCanvas* FindCanvas(Core::CanvasType type);
    Core::ITopBar* TopBar() const;
    // The registered windows, in registration order.
    std::vector<Window*> Windows() const;

    // Template settings.
    const std::string& WindowsResourcesFolder() const { return windowsResourcesFolder_; }
    void SetWindowsResourcesFolder(std::string folder) { windowsResourcesFolder_ = std::move(folder); }
    float AnimationDuration() const { return animationDuration_; }
    void SetAnimationDuration(float seconds) { animationDuration_ = seconds; }
    void SetAnimationCurves(Engine::UI::AnimationCurve scale, Engine::UI::AnimationCurve alpha);
    void SetTopBarObject(Engine::GameObject* object) { topBarObject_ = object; }

    void Update() override;
    void OnDestroy() override;
    void VisitFields(Engine::Reflect::FieldVisitor& visitor) override;
    static void DeclareType(Engine::Reflect::TypeBuilder<WindowsManager>& type);

protected:
    Promises::IPromisePtr<> GetInitPromise() override;

private:
    using Action = std::function<void()>;

    void LoadWindows();
    void Register(Window* windowTemplate, std::vector<std::pair<std::type_index, Window*>>& registry);
    Window* Registered(std::type_index type) const;
    Window* AsOwnWindow(Core::IWindow* window, const char* request) const;
    Window* TopFullScreenWindow() const;

    void Enqueue(Action action);
    void ProcessActionQueue();

    // Actions.
    void ShowSingle(Window* window);
    void ShowFullScreen(Window* window);
    void HideTopAction();
    void HideAllAction();
    void SetStackAction(const std::vector<Window*>& windows);
    void ShowCurrentStack();
    void HidePopUp(Window* window);
    void HideSingle(Window* window);

    // Animations.
    void StartShowAnimation(const std::vector<Window*>& windows);
    void StartHideAnimation(const std::vector<Window*>& windows);
    void StartAnimation(const std::vector<Window*>& windows, bool show);
    Engine::Routine AnimationRoutine(RootCanvas* canvas, bool show);
    // Moves the bar into the show or hide container when this full-screen window changes it.
    bool ApplyTopBarRule(Window& window, RootCanvas& canvas, Engine::Transform* showContainer,
                         bool& topBarShown, bool& topBarHidden);
    void ResetTopBarPos();
    Engine::UI::RectTransform* TopBarRect() const;

    // Settings.
    std::string windowsResourcesFolder_ = "Windows";
    Engine::UI::AnimationCurve animationScaleCurve_;
    Engine::UI::AnimationCurve animationAlphaCurve_;
    Engine::WeakHandle<Engine::GameObject> topBarObject_;
    float animationDuration_ = 0.5f;

    // State.
    std::vector<Window*> windowStack_;  // the top is the back
    std::vector<std::pair<std::type_index, Window*>> windowInstances_;
    std::vector<Window*> windowBuffer_;
    std::vector<Window*> windowShowBuffer_;
    std::vector<Window*> animationShowWindowBuffer_;
    std::vector<Window*> animationHideWindowBuffer_;
    bool showRunning_ = false;
    bool hideRunning_ = false;
    Core::ITopBar* topBar_ = nullptr;
    std::deque<Action> actionQueue_;
    Engine::Vector3 topBarStartPos_{};
    Engine::WeakHandle<Engine::Transform> topBarParent_;
    std::vector<Engine::WeakHandle<RootCanvas>> canvases_;
    // Canvases made for missing types: kept across scene loads, destroyed with the manager.
    std::vector<Engine::WeakHandle<Engine::GameObject>> madeCanvases_;
};

}  // namespace Brevanto::Windows
