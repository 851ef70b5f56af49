/*
 * Loads one window per concrete type and keeps the open ones on a stack whose back is the top
 * window. Requests to show or hide become actions in a queue, taken one at a time while no
 * animation runs. An action edits the stack and passes lists of windows to StartAnimation; its
 * routine moves them into a show or hide container, scales and fades that container, returns the
 * windows to their canvases and calls their hooks on the way. The top bar travels with the show
 * run.
 */
#include "ui/windows/WindowsManager.h"

#include <algorithm>
#include <exception>
#include <typeinfo>

#include "core/IApp.h"
#include "core/ModuleTraits.h"
#include "core/TypeNames.h"
#include "core/interfaces/IResourcesManager.h"
#include "core/interfaces/ITopBar.h"
#include "platform/assets/PrefabAsset.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"
#include "platform/input/Input.h"
#include "platform/log/Log.h"
#include "platform/reflect/HandleTraits.h"
#include "platform/reflect/Instantiate.h"
#include "platform/reflect/Registry.h"
#include "platform/reflect/TypeBuilder.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/RectTransform.h"

namespace Brevanto::Windows {

namespace {

// A hook of a window must not stop an animation half-way: the queue would wait for it forever.
template <class F>
void Guarded(F&& call) {
    try {
        call();
    } catch (...) {
        // The exception ends here: it is logged and the caller carries on with its next window or
        // step.
        Engine::Log::Exception(std::current_exception());
    }
}

}  // namespace

// Straight lines from 0 to 1: scale and alpha equal the progress, so a quarter of the way in both
// are 0.25.
WindowsManager::WindowsManager()
    : animationScaleCurve_(Engine::UI::AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 1.0f)),
      animationAlphaCurve_(Engine::UI::AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 1.0f)) {}

WindowsManager::~WindowsManager() = default;

// ---- start-up ----

Promises::IPromisePtr<> WindowsManager::GetInitPromise() {
    // The canvases must be known before LoadWindows, because registering a window asks FindCanvas
    // for its parent, and that would create a default canvas for each type it misses.
    canvases_.clear();
    for (RootCanvas* canvas : GameObject()->GetComponentsInChildren<RootCanvas>()) {
        canvases_.emplace_back(canvas);
        canvas->ApplySafeArea();
    }
    if (Engine::GameObject* barObject = topBarObject_.Get()) {
        if (auto* bar = barObject->GetComponent<Core::ITopBar>()) {
            topBar_ = bar;
            bar->Init();
            if (Engine::UI::RectTransform* rect = bar->RectTransform()) {
                // The bar's home is noted before any animation can move it into a container;
                // ResetTopBarPos brings it back to exactly this parent and position.
                topBarStartPos_ = rect->LocalPosition();
                topBarParent_ = rect->Parent();
            }
            bar->SetIsShown(false);
        }
    }
    LoadWindows();
    if (Core::IApp* app = App()) {
        // The application may become ready after this manager is gone, so the callback holds a
        // weak handle and does nothing once it is empty. Each hook is guarded on its own, so one
        // that throws does not keep the later windows from being told.
        app->Ready()->Done([self = WeakAs<WindowsManager>()] {
            WindowsManager* manager = self.Get();
            if (manager == nullptr) return;
            for (Window* window : manager->Windows()) Guarded([&] { window->OnAppInitialized(); });
        });
    }
    // The windows are already loaded at this point. A template that was refused has only been
    // logged, and does not fail the start-up.
    return Promises::Promise<>::Resolved();
}

void WindowsManager::LoadWindows() {
    Core::IResourcesManager* resources =
        App() != nullptr ? App()->GetModule<Core::IResourcesManager>() : nullptr;
    // Start-up goes on without windows; later look-ups then log that the window is not found.
    if (resources == nullptr) {
        Engine::Log::Error("No resources module: the windows of Resources/" + windowsResourcesFolder_ +
                           " cannot be loaded");
        return;
    }
    // The prefabs are held while their windows are copied: a template lives as long as its asset.
    std::vector<std::shared_ptr<Engine::Assets::PrefabAsset>> prefabs;
    resources->LoadAll<Engine::Assets::PrefabAsset>(windowsResourcesFolder_, prefabs);
    for (const auto& prefab : prefabs) {
        Engine::GameObject* root = prefab != nullptr ? prefab->Root() : nullptr;
        if (root == nullptr) continue;
        // A prefab without a window on its root is passed over silently, so other prefabs may lie
        // in the folder.
        if (Window* windowTemplate = root->GetComponent<Window>()) Register(windowTemplate, windowInstances_);
    }
}

// Turns a template into the manager's own hidden copy. The order is duplicate check, copy, Init,
// placing, hiding, and last the entry in the list, so a window cannot be looked up during its own
// Init and a failed one never becomes visible to requests.
void WindowsManager::Register(Window* windowTemplate,
                              std::vector<std::pair<std::type_index, Window*>>& registry) {
    // typeid on the object gives the concrete class, not Window; this is the key for look-ups and
    // for spotting duplicates. The first template of a type wins and the later one is logged and
    // skipped.
    const std::type_index type(typeid(*windowTemplate));
    const std::string name = windowTemplate->Name();
    const std::string className = Core::ShortTypeName(type);
    if (Registered(type) != nullptr) {
        Engine::Log::Error("Ignoring window " + name + " of type " + className +
                           ". Already added! Remove the duplicate from Resources/" + windowsResourcesFolder_);
        return;
    }
    Window* window = Engine::Instantiate(windowTemplate);
    if (window == nullptr) {
        Engine::Log::Error("Window <b>" + name + "</b> could not be instantiated. Ignoring...");
        return;
    }
    window->GameObject()->SetName(name);
    try {
        // A missing rectangle takes the same way out as a failing Init, because the placing below
        // uses the rectangle without a check.
        if (window->RectTransform() == nullptr)
            throw std::runtime_error("Window " + name + " has no RectTransform on its root");
        window->Init(this);
    } catch (...) {
        Engine::Log::Exception(std::current_exception());
        Engine::Log::Error("Window <b>" + name + "</b> not initialized! Exception was thrown. Ignoring...");
        window->GameObject()->SetActive(false);
        // Kept with the manager rather than left behind in the scene.
        window->GameObject()->SetParent(GameObject(), true);
        return;
    }
    Engine::UI::RectTransform* rect = window->RectTransform();
    // The canvas is chosen after Init. FindCanvas does not answer null, so its result is used
    // directly.
    rect->SetParent(FindCanvas(window->CanvasType())->RectTransform(), true);
    rect->SetLocalScale(Engine::Vector3(1.0f));
    Engine::UI::RectTransform* templateRect = windowTemplate->RectTransform();
    // Layout is set again after the change of parent. Zero position and size difference make a
    // full-screen window fill the canvas if its anchors are stretched; a pop-up gets the
    // template's values, for example position (10, 20) and size (300, 200).
    if (window->IsFullScreen() || templateRect == nullptr) {
        rect->SetAnchoredPosition(Engine::Vector2(0.0f, 0.0f));
        rect->SetSizeDelta(Engine::Vector2(0.0f, 0.0f));
    } else {
        rect->SetAnchoredPosition(templateRect->AnchoredPosition());
        rect->SetSizeDelta(templateRect->SizeDelta());
    }
    window->SetHidden();
    registry.emplace_back(type, window);
}

// Compares exact types: asking for a base class does not find a window of a derived class.
Window* WindowsManager::Registered(std::type_index type) const {
    for (const auto& [registeredType, window] : windowInstances_)
        if (registeredType == type) return window;
    return nullptr;
}

std::vector<Window*> WindowsManager::Windows() const {
    std::vector<Window*> windows;
    windows.reserve(windowInstances_.size());
    for (const auto& entry : windowInstances_) windows.push_back(entry.second);
    return windows;
}

// Finds the canvas of a type or makes one, so callers need no null check. Handles whose canvas has
// been destroyed are skipped, and a new canvas then takes their place.
RootCanvas* WindowsManager::FindCanvas(Core::CanvasType type) {
    for (const auto& handle : canvases_)
        if (RootCanvas* canvas = handle.Get(); canvas != nullptr && canvas->Type() == type) return canvas;
    Engine::GameObject* object = Engine::GameObject::Create(Core::CanvasTypeName(type));
    object->AddComponent<Engine::UI::RectTransform>();
    object->AddComponent<Engine::UI::Canvas>();
    object->AddComponent<Engine::UI::CanvasScaler>();
    auto* canvas = object->AddComponent<RootCanvas>();
    canvas->SetType(type);
    // The new object has to survive a scene change like the manager's windows on it, so nothing
    // but the manager removes it: madeCanvases_ records it for OnDestroy.
    Engine::DontDestroyOnLoad(object);
    madeCanvases_.emplace_back(object);
    canvases_.emplace_back(canvas);
    Engine::Log::Warning(std::string("Canvas root of type ") + Core::CanvasTypeName(type) +
                         " not found. Creating default one");
    return canvas;
}

Core::IRootCanvas* WindowsManager::GetRootCanvas(Core::CanvasType type) {
    return FindCanvas(type);
}

Core::ITopBar* WindowsManager::TopBar() const {
    // topBar_ is a plain pointer into the bar's object. It is handed out only while the handle to
    // that object is still alive, so use this method rather than the field.
    return topBarObject_.Get() != nullptr ? topBar_ : nullptr;
}

void WindowsManager::SetAnimationCurves(Engine::UI::AnimationCurve scale, Engine::UI::AnimationCurve alpha) {
    animationScaleCurve_ = std::move(scale);
    animationAlphaCurve_ = std::move(alpha);
}

// ---- look-ups ----

Core::IWindow* WindowsManager::FindWindow(std::type_index type) {
    if (Window* window = Registered(type)) return window;
    const std::string className = Core::ShortTypeName(type);
    Engine::Log::Error("Error trying to get window of type " + className +
                       ". Not found! Put window prefab with script " + className +
                       " attached to it inside Resources/" + windowsResourcesFolder_);
    return nullptr;
}

Core::IWindow* WindowsManager::GetTopWindow() {
    return windowStack_.empty() ? nullptr : windowStack_.back();
}

Core::IWindow* WindowsManager::GetBottomWindow() {
    return windowStack_.empty() ? nullptr : windowStack_.front();
}

std::vector<Core::IWindow*> WindowsManager::GetWindowStack() {
    // Answers the top window first, the reverse of how the stack is stored and of what
    // SetWindowStack takes. With A below P this gives [P, A]; passing that back unchanged would
    // put P at the bottom.
    return std::vector<Core::IWindow*>(windowStack_.rbegin(), windowStack_.rend());
}

bool WindowsManager::IsOnStack(const Window* window) const {
    return std::find(windowStack_.begin(), windowStack_.end(), window) != windowStack_.end();
}

Window* WindowsManager::TopFullScreenWindow() const {
    for (auto it = windowStack_.rbegin(); it != windowStack_.rend(); ++it)
        if ((*it)->IsFullScreen()) return *it;
    return nullptr;
}

// Accepts only windows in the manager's list, compared by address. Null is answered quietly; a
// foreign window, or one that was refused at registration, is logged with the name of the request.
Window* WindowsManager::AsOwnWindow(Core::IWindow* window, const char* request) const {
    if (window == nullptr) return nullptr;
    auto* own = dynamic_cast<Window*>(window);
    for (const auto& entry : windowInstances_)
        if (entry.second == own) return own;
    Engine::Log::Error(std::string("Cannot ") + request +
                       " window! It is not a registered window of this manager");
    return nullptr;
}

// ---- requests ----

void WindowsManager::ShowWindow(Core::IWindow* window) {
    if (window == nullptr) {
        Engine::Log::Error("Cannot show window! Argument is null");
        return;
    }
    if (Window* own = AsOwnWindow(window, "show")) Show(own);
}

void WindowsManager::HideWindow(Core::IWindow* window) {
    if (Window* own = AsOwnWindow(window, "hide")) Hide(own);
}

// The kind of window is decided now, but whether it is already shown is checked when the action
// runs. Two quick requests for the same window therefore show it once, and the second action does
// nothing.
void WindowsManager::Show(Window* window) {
    if (window == nullptr) {
        Engine::Log::Error("Cannot show window! Argument is null");
        return;
    }
    if (window->IsFullScreen())
        Enqueue([this, window] { ShowFullScreen(window); });
    else
        Enqueue([this, window] { ShowSingle(window); });
    ProcessActionQueue();
}

// A full-screen window hides only if it is shown and is the uppermost full-screen one; otherwise
// the request is dropped. A pop-up is merely queued here, without processing the queue, so the
// caller's code continues before the window starts to close; the next Update or other request
// picks it up.
void WindowsManager::Hide(Window* window) {
    if (window == nullptr) return;
    if (window->IsFullScreen()) {
        if (TopFullScreenWindow() == window && window->IsShown()) HideTopFullScreenWindow();
        return;
    }
    Enqueue([this, window] { HidePopUp(window); });
}

void WindowsManager::OnBackClick(Window* window) {
    if (window == nullptr) return;
    if (window->IsFullScreen()) {
        HideTopFullScreenWindow();
        return;
    }
    Enqueue([this, window] { HidePopUp(window); });
    ProcessActionQueue();
}

void WindowsManager::HideTopFullScreenWindow() {
    Enqueue([this] { HideTopAction(); });
    ProcessActionQueue();
}

void WindowsManager::HideAll() {
    Enqueue([this] { HideAllAction(); });
    ProcessActionQueue();
}

// The list runs from bottom to top. Unknown windows are left out and the rest kept in order; the
// result is copied into the action, because the caller's vector may be gone by the time it runs.
void WindowsManager::SetWindowStack(const std::vector<Core::IWindow*>& windows) {
    std::vector<Window*> own;
    own.reserve(windows.size());
    for (Core::IWindow* window : windows)
        if (Window* registered = AsOwnWindow(window, "stack")) own.push_back(registered);
    Enqueue([this, own = std::move(own)] { SetStackAction(own); });
    ProcessActionQueue();
}

void WindowsManager::SetTopBarShown(bool visible) {
    if (Core::ITopBar* bar = TopBar()) bar->SetIsShown(visible);
}

// ---- the queue ----

void WindowsManager::Enqueue(Action action) {
    actionQueue_.push_back(std::move(action));
}

// Runs at most one action per call. If it starts an animation, the rest of the queue waits until a
// later call finds none running.
void WindowsManager::ProcessActionQueue() {
    if (IsShowingAnimation() || actionQueue_.empty()) return;
    Action action = std::move(actionQueue_.front());
    // Taken off before it runs: a hook inside the action may call back into this method, and must
    // not find the same action again. An action that throws is logged and not repeated.
    actionQueue_.pop_front();
    Guarded(action);
}

void WindowsManager::Update() {
    // Only the top window is asked. If it cannot be closed the key does nothing, and no window
    // below it is tried.
    if (Engine::Input::GetKeyDown(Engine::Input::KeyCode::Escape) && !windowStack_.empty()) {
        Window* top = windowStack_.back();
        if (top->CanBeClosed()) {
            if (top->IsFullScreen()) {
                HideTopFullScreenWindow();
            } else {
                // A pop-up leaves the stack at once, not when its action runs, so a second press
                // during an animation reaches the next window. That is why HideSingle is queued,
                // which leaves the stack alone.
                windowStack_.pop_back();
                Enqueue([this, top] { HideSingle(top); });
            }
        }
    }
    ProcessActionQueue();
}

// ---- actions ----

void WindowsManager::ShowSingle(Window* window) {
    // Keeps a window from being pushed twice.
    if (window->IsShown()) return;
    windowStack_.push_back(window);
    windowBuffer_.clear();
    windowBuffer_.push_back(window);
    StartShowAnimation(windowBuffer_);
}

// Pop-ups above the current full-screen window leave the stack for good, while that window stays
// on it, hidden, to return later. With [A, P, Q] and a request for B, the windows Q, P and A hide
// and the stack becomes [A, B].
void WindowsManager::ShowFullScreen(Window* window) {
    if (window->IsShown()) return;
    windowBuffer_.clear();
    while (!windowStack_.empty() && !windowStack_.back()->IsFullScreen()) {
        windowBuffer_.push_back(windowStack_.back());
        windowStack_.pop_back();
    }
    if (!windowStack_.empty()) windowBuffer_.push_back(windowStack_.back());
    // The hide run copies the list before ShowSingle reuses windowBuffer_. Both runs then play
    // side by side, each with its own list, flag and container.
    StartHideAnimation(windowBuffer_);
    ShowSingle(window);
}

// Closes the uppermost full-screen window with the pop-ups over it and brings back the group
// below. From [A, P, B, Q], where SetWindowStack left P between two full-screen windows, Q and B
// hide, A and P show, and the stack ends as [A, P].
void WindowsManager::HideTopAction() {
    windowBuffer_.clear();
    while (!windowStack_.empty() && !windowStack_.back()->IsFullScreen()) {
        windowBuffer_.push_back(windowStack_.back());
        windowStack_.pop_back();
    }
    // There was no full-screen window at all, so the pop-ups just collected are all there is to
    // hide.
    if (windowStack_.empty()) {
        StartHideAnimation(windowBuffer_);
        return;
    }
    windowBuffer_.push_back(windowStack_.back());
    windowStack_.pop_back();
    StartHideAnimation(windowBuffer_);
    if (windowStack_.empty()) return;
    windowShowBuffer_.clear();
    while (!windowStack_.empty() && !windowStack_.back()->IsFullScreen()) {
        windowShowBuffer_.push_back(windowStack_.back());
        windowStack_.pop_back();
    }
    if (!windowStack_.empty()) {
        windowShowBuffer_.push_back(windowStack_.back());
        windowStack_.pop_back();
    }
    // Popping collected the group from the top down. Reversed, it goes back on the stack in its
    // old order and is shown from the bottom up, so the upper windows end as the later siblings.
    std::reverse(windowShowBuffer_.begin(), windowShowBuffer_.end());
    for (Window* window : windowShowBuffer_) windowStack_.push_back(window);
    StartShowAnimation(windowShowBuffer_);
}

void WindowsManager::HideAllAction() {
    windowBuffer_.clear();
    // Goes through all registered windows rather than the stack, so a shown window that is no
    // longer on the stack is hidden too.
    for (const auto& entry : windowInstances_)
        if (entry.second->IsShown()) windowBuffer_.push_back(entry.second);
    std::vector<Window*> left;
    // The stack is emptied before the hooks run: they already see the new state, and a change they
    // make to the stack cannot disturb this loop. Windows that were hidden further down are told
    // as well.
    left.swap(windowStack_);
    for (Window* window : left) Guarded([&] { window->LeftStackHidden(); });
    StartHideAnimation(windowBuffer_);
}

void WindowsManager::SetStackAction(const std::vector<Window*>& windows) {
    std::vector<Window*> left;
    left.swap(windowStack_);
    for (Window* window : windows) windowStack_.push_back(window);
    // Tested against the new stack: going from [A, B] to [A, C], only B is told that it left. An
    // empty list tells them all, and no show animation starts.
    for (Window* window : left)
        if (!IsOnStack(window)) Guarded([&] { window->LeftStackHidden(); });
    ShowCurrentStack();
}

void WindowsManager::ShowCurrentStack() {
    if (windowStack_.empty()) return;
    windowBuffer_.clear();
    // Collects from the top down to the first full-screen window, which covers the rest. For [A,
    // B, P] with A and B full-screen, the list shown is [B, P].
    for (auto it = windowStack_.rbegin(); it != windowStack_.rend(); ++it) {
        windowBuffer_.push_back(*it);
        if ((*it)->IsFullScreen()) break;
    }
    std::reverse(windowBuffer_.begin(), windowBuffer_.end());
    StartShowAnimation(windowBuffer_);
}

void WindowsManager::HidePopUp(Window* window) {
    if (!window->IsShown()) return;
    // Off the stack before the hide ends (at once without an animation): it really closes.
    auto it = std::find(windowStack_.rbegin(), windowStack_.rend(), window);
    // base() of a reverse iterator points one element further on, so it is advanced first. In [A,
    // P, Q] with P found, next(it).base() is P itself, whereas it.base() would erase Q.
    if (it != windowStack_.rend()) windowStack_.erase(std::next(it).base());
    windowBuffer_.clear();
    windowBuffer_.push_back(window);
    StartHideAnimation(windowBuffer_);
}

void WindowsManager::HideSingle(Window* window) {
    windowBuffer_.clear();
    windowBuffer_.push_back(window);
    StartHideAnimation(windowBuffer_);
}

// ---- animations ----

void WindowsManager::StartShowAnimation(const std::vector<Window*>& windows) {
    StartAnimation(windows, true);
}

void WindowsManager::StartHideAnimation(const std::vector<Window*>& windows) {
    StartAnimation(windows, false);
}

// The first window's canvas supplies the container for the whole list. An empty list starts
// nothing and leaves the flag unset, so it does not hold up the queue.
void WindowsManager::StartAnimation(const std::vector<Window*>& windows, bool show) {
    if (windows.empty()) return;
    RootCanvas* canvas = FindCanvas(windows.front()->CanvasType());
    std::vector<Window*>& copy = show ? animationShowWindowBuffer_ : animationHideWindowBuffer_;
    // The routine reads this list over many frames while the caller's buffer is reused at once,
    // hence the copy. There is one per direction because an action may start both.
    copy.assign(windows.begin(), windows.end());
    bool& running = show ? showRunning_ : hideRunning_;
    // Set before the start, because with no duration the routine can finish inside StartRoutine
    // and clear the flag itself; setting it afterwards would block the queue.
    running = true;
    const Engine::RoutineHandle handle = StartRoutine(AnimationRoutine(canvas, show));
    // An inactive manager starts no routine; the queue must not wait for it.
    if (!handle && running && !IsActiveAndEnabled()) {
        running = false;
        Engine::Log::Error("The windows manager is inactive: the window animation did not run");
    }
}

Engine::Routine WindowsManager::AnimationRoutine(RootCanvas* canvas, bool show) {
    std::vector<Window*>& windows = show ? animationShowWindowBuffer_ : animationHideWindowBuffer_;
    RootCanvas::Container& container = show ? canvas->ShowContainer() : canvas->HideContainer();
    Engine::UI::RectTransform* box = container.rectTransform.Get();
    Engine::UI::CanvasGroup* group = container.canvasGroup.Get();

    // The last run left the box at its final curve value, close to 0 after a hide, so the scale is
    // restored before windows move in. A single window is scaled about its own position, several
    // about the middle of the canvas.
    box->SetLocalScale(Engine::Vector3(1.0f));
    box->SetAsLastSibling();
    if (windows.size() == 1)
        box->SetPosition(windows.front()->RectTransform()->Position());
    else
        box->SetLocalPosition(Engine::Vector3(0.0f));

    bool topBarShown = false;
    bool topBarHidden = false;
    bool barDecided = false;
    for (Window* window : windows) {
        if (show) {
            // The state changes before the hook, so OnStartShowing finds the window shown. When
            // hiding it is the other way round: the window stays shown until the animation has
            // ended.
            Guarded([&] { window->SetShown(); });
            Guarded([&] { window->OnStartShowing(); });
            if (window->IsFullScreen() && !barDecided)
                barDecided = ApplyTopBarRule(*window, *canvas, box, topBarShown, topBarHidden);
        } else {
            Guarded([&] { window->OnStartHiding(); });
        }
        Engine::UI::RectTransform* rect = window->RectTransform();
        rect->SetParent(box, true);
        rect->SetLocalScale(Engine::Vector3(1.0f));
    }

    float t = 0.0f;
    // With a duration of 0.5 s and frames of 0.125 s, t takes 0, 0.25, 0.5, 0.75 and 1, and a hide
    // runs the same values backwards. A duration of 0 or less skips the loop, so there is neither
    // a division by zero nor a wait. Unscaled time keeps windows moving while the game's time is
    // stopped.
    while (animationDuration_ > 0.0f && t <= 1.0f) {
        const float p = show ? t : 1.0f - t;
        box->SetLocalScale(Engine::Vector3(animationScaleCurve_.Evaluate(p)));
        group->SetAlpha(animationAlphaCurve_.Evaluate(p));
        t += Engine::Time::UnscaledDeltaTime() / animationDuration_;
        co_await Engine::NextFrame{};
    }

    bool first = true;
    for (Window* window : windows) {
        // Back under its own canvas, even when the list gathered windows of several canvases.
        Engine::UI::RectTransform* rect = window->RectTransform();
        // Must happen before the next run in this direction reuses the container, which would
        // otherwise scale and fade this window along with its own.
        rect->SetParent(FindCanvas(window->CanvasType())->RectTransform(), true);
        if (!show) {
            Guarded([&] { window->SetHidden(); });
            Guarded([&] { window->OnHidden(); });
            continue;
        }
        rect->SetAsLastSibling();
        rect->SetLocalScale(Engine::Vector3(1.0f));
        Guarded([&] { window->OnShown(); });
        // The bar is settled once, right after the first window. Later windows are made last
        // siblings after that, so a pop-up on the same canvas comes behind the bar in sibling
        // order.
        if (first) {
            first = false;
            if (topBarShown) {
                topBarShown = false;
                ResetTopBarPos();
            }
            if (topBarHidden) {
                topBarHidden = false;
                // The bar has counted as shown during the whole run and is switched off only now,
                // before it moves back, so it does not flash up at its usual place.
                SetTopBarShown(false);
                ResetTopBarPos();
            }
        }
    }
    (show ? showRunning_ : hideRunning_) = false;
}

// Brings the bar in line with a full-screen window that is about to show. If the bar must appear
// it is switched on and joins the show container; if it must go it joins the hide container and
// stays on until the routine ends. False means that nothing changed, so the bar stays where it is
// and needs no reset.
bool WindowsManager::ApplyTopBarRule(Window& window, RootCanvas& canvas, Engine::Transform* showContainer,
                                     bool& topBarShown, bool& topBarHidden) {
    Core::ITopBar* bar = TopBar();
    Engine::UI::RectTransform* barRect = TopBarRect();
    if (bar == nullptr || barRect == nullptr) return false;
    if (window.ShowTopBar() && !bar->IsShown()) {
        topBarShown = true;
        bar->SetIsShown(true);
        barRect->SetParent(showContainer, true);
        barRect->SetLocalScale(Engine::Vector3(1.0f));
        return true;
    }
    if (!window.ShowTopBar() && bar->IsShown()) {
        topBarHidden = true;
        // ShowFullScreen and HideTopAction start the hide run before the show run, so this
        // container is already set up and the bar leaves together with the old window.
        barRect->SetParent(canvas.HideContainer().rectTransform.Get(), true);
        return true;
    }
    return false;
}

Engine::UI::RectTransform* WindowsManager::TopBarRect() const {
    Core::ITopBar* bar = TopBar();
    return bar != nullptr ? bar->RectTransform() : nullptr;
}

void WindowsManager::ResetTopBarPos() {
    Engine::UI::RectTransform* rect = TopBarRect();
    if (rect == nullptr) return;
    rect->SetParent(topBarParent_.Get(), true);
    rect->SetLocalScale(Engine::Vector3(1.0f));
    rect->SetLocalPosition(topBarStartPos_);
}

void WindowsManager::OnDestroy() {
    // Canvases from the manager's own template are not in this list. Queued actions hold plain
    // window pointers, so they are dropped as well.
    for (const auto& handle : madeCanvases_)
        if (Engine::GameObject* object = handle.Get()) Engine::Destroy(object);
    madeCanvases_.clear();
    actionQueue_.clear();
}

// ---- type ----

void WindowsManager::VisitFields(Engine::Reflect::FieldVisitor& v) {
    // These names are the keys used in the manager's template; renaming one here means changing
    // the templates too.
    v.Field("windowsResourcesFolder", windowsResourcesFolder_);
    v.Field("animationScaleCurve", animationScaleCurve_);
    v.Field("animationAlphaCurve", animationAlphaCurve_);
    v.Field("topBarObject", topBarObject_);
    v.Field("animationDuration", animationDuration_);
}

void WindowsManager::DeclareType(Engine::Reflect::TypeBuilder<WindowsManager>& type) {
    // The dependency on the resources module is needed because GetInitPromise already loads the
    // windows through it.
    type.template Base<Core::BehaviourModule>()
        .template Implements<Core::IWindowsManager>()
        .template Trait<Core::IResourcesManager>(Core::ModuleTraits::DEPENDS_ON_MODULES)
        .Trait(Core::ModuleTraits::DEFAULT_MODULE);
}

}  // namespace Brevanto::Windows
