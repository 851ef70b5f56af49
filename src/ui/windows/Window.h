#pragma once
// Window: the base of every window, a component on the root object of a window template. The
// window manager makes one instance per class from its template, calls Init once, and from then
// on shows and hides it through its queue; Show and Hide here only ask the manager. The manager's
// animation calls SetShown / SetHidden and the hooks, in this order:
//   show: SetShown, OnStartShowing ... OnShown
//   hide: OnStartHiding ... SetHidden, OnHidden
// A window is never destroyed by itself; it lives as long as its manager.

#include <cstdint>

#include "core/interfaces/CanvasType.h"
#include "core/interfaces/IWindow.h"
#include "platform/engine/Behaviour.h"
#include "platform/engine/MathTypes.h"
#include "platform/engine/WeakHandle.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "promise/Promise.h"

namespace Engine::Reflect {
template <class T>
class TypeBuilder;
}

namespace Brevanto::Windows {

class WindowsManager;

class Window : public Engine::Behaviour, public virtual Core::IWindow {
public:
    ~Window() override;

    // IWindow: requests to the manager.
    void Show() override;
    void Hide() override;
    bool IsFullScreen() const override { return isFullScreen_; }
    bool IsShown() const override { return isShown_; }
    Engine::UI::RectTransform* RectTransform() override;
    // The pending hide promise, made on first request; resolved by the next completed hide.
    Promises::IPromisePtr<> HidePromise() override;

    // Called once by the manager right after the instance is made. Overrides call the base first.
    virtual void Init(WindowsManager* windowsManager);
    // Once, when the application is ready.
    virtual void OnAppInitialized() {}
    virtual void OnStartShowing() {}
    virtual void OnShown() {}
    virtual void OnStartHiding() {}
    virtual void OnHidden() {}

    Core::CanvasType CanvasType() const { return canvasType_; }
    bool ShowTopBar() const { return showTopBar_; }
    bool KeepAlive() const { return keepAlive_; }
    bool CanBeClosed() const;
    Engine::UI::Button* CloseButton() const;
    WindowsManager* Manager() const { return windowsManager_; }

    // Template settings, for windows built in code.
    void SetCanvasType(Core::CanvasType type) { canvasType_ = type; }
    void SetFullScreen(bool fullScreen) { isFullScreen_ = fullScreen; }
    void SetShowTopBar(bool show) { showTopBar_ = show; }
    void SetKeepAlive(bool keepAlive) { keepAlive_ = keepAlive; }
    void SetCloseButton(Engine::UI::Button* button);

    // Shows or hides the close button's object; CanBeClosed stays as it is.
    void SetCloseButtonActive(bool active);
    // Called by the animation at the start of a show and the end of a hide.
    void SetShown();
    // A result left open is settled here only when the window really ends: not while it waits
    // under a full-screen window on the stack.
    void SetHidden();
    // Called by the manager when a window hidden under a full-screen one leaves the stack.
    void LeftStackHidden();
    // The window's own canvas; one is added when the object has none.
    Engine::UI::Canvas* GetCanvas();

    // A hide promise still pending is rejected: the window will never be hidden now.
    void OnDestroy() override;
    void VisitFields(Engine::Reflect::FieldVisitor& visitor) override;
    static void DeclareType(Engine::Reflect::TypeBuilder<Window>& type);

protected:
    Window() = default;

    // Runs at the end of SetHidden (after the hide promise) and when the window is destroyed;
    // the result bases settle the result the window left open.
    virtual void CloseOpenResult(bool /*destroyed*/) {}

private:
    Core::CanvasType canvasType_ = Core::CanvasType::Window;
    bool isFullScreen_ = false;
    bool showTopBar_ = false;
    bool keepAlive_ = false;
    Engine::WeakHandle<Engine::UI::Button> closeButton_;

    bool isShown_ = false;
    int selfHides_ = 0;
    std::uint64_t showings_ = 0;
    Engine::WeakHandle<Engine::UI::RectTransform> rectTransform_;
    WindowsManager* windowsManager_ = nullptr;
    Promises::PromisePtr<> hidePromise_;
    Engine::Vector3 defaultLocalPosition_{};
    Engine::WeakHandle<Engine::UI::Canvas> canvas_;
};

}  // namespace Brevanto::Windows
