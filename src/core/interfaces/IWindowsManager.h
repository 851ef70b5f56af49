#pragma once
// The window manager: shows and hides windows by their class. The implementation serves the
// requests by window; the typed forms below find the one registered window of exactly the class
// asked for and then request:
//
//   Show<PopUpWindow, std::string>(text)          an IWindowWithArgs<A> shown with its argument
//   Show<PrivacyPolicyWindow, Args, bool>(args)   the promise of this showing's result

#include <memory>
#include <stdexcept>
#include <string>
#include <typeindex>
#include <typeinfo>
#include <vector>

#include "core/IModule.h"
#include "core/TypeNames.h"
#include "core/interfaces/CanvasType.h"
#include "core/interfaces/IRootCanvas.h"
#include "core/interfaces/IWindow.h"
#include "core/interfaces/IWindowWithArgs.h"
#include "core/interfaces/IWindowWithArgsAndResult.h"
#include "core/interfaces/IWindowWithResult.h"
#include "promise/Promise.h"

namespace Brevanto::Core {

class IWindowsManager : public virtual IModule {
public:
    // The registered window whose class is exactly `type`; null (logged) when there is none.
    virtual IWindow* FindWindow(std::type_index type) = 0;
    // The requests a window makes of its manager. Showing null logs "Cannot show window!
    // Argument is null".
    virtual void ShowWindow(IWindow* window) = 0;
    virtual void HideWindow(IWindow* window) = 0;
    // Replaces the stack, the first window at the bottom, and shows it.
    virtual void SetWindowStack(const std::vector<IWindow*>& windows) = 0;

    virtual IWindow* GetTopWindow() = 0;
    virtual IWindow* GetBottomWindow() = 0;
    // The stack, top first.
    virtual std::vector<IWindow*> GetWindowStack() = 0;
    virtual void HideTopFullScreenWindow() = 0;
    virtual void HideAll() = 0;
    virtual bool IsShowingAnimation() = 0;
    virtual void SetTopBarShown(bool visible) = 0;
    virtual IRootCanvas* GetRootCanvas(CanvasType type) = 0;

    template <class T>
    T* GetWindow() {
        return dynamic_cast<T*>(FindWindow(std::type_index(typeid(T))));
    }
    template <class T>
    IWindow* Show() {
        IWindow* window = GetWindow<T>();
        ShowWindow(window);
        return window;
    }
    template <class T, class A>
    IWindow* Show(A args) {
        T* window = GetWindow<T>();
        if (window != nullptr) static_cast<IWindowWithArgs<A>*>(window)->SetArgs(std::move(args));
        ShowWindow(window);
        return window;
    }
    // Without a window of the class the answer is rejected: the caller never waits for nothing.
    template <class T, class R>
    Promises::IPromisePtr<R> Show() {
        T* window = GetWindow<T>();
        if (window == nullptr) return Promises::Promise<R>::Rejected(Missing<T>());
        IWindowWithResult<R>* typed = window;
        typed->CreateNewResultPromise();
        ShowWindow(window);
        return typed->Result();
    }
    template <class T, class A, class R>
    Promises::IPromisePtr<R> Show(A args) {
        T* window = GetWindow<T>();
        if (window == nullptr) return Promises::Promise<R>::Rejected(Missing<T>());
        IWindowWithArgsAndResult<A, R>* typed = window;
        typed->CreateNewResultPromise();
        typed->SetArgs(std::move(args));
        ShowWindow(window);
        return typed->Result();
    }
    template <class T>
    IWindow* Hide() {
        IWindow* window = GetWindow<T>();
        if (window != nullptr) HideWindow(window);
        return window;
    }
    void SetStack(const std::vector<IWindow*>& windows) { SetWindowStack(windows); }
    // The classes without a window are left out.
    template <class... W>
    void SetStack() {
        std::vector<IWindow*> windows;
        (AppendWindow(windows, GetWindow<W>()), ...);
        SetWindowStack(windows);
    }

private:
    template <class T>
    static std::exception_ptr Missing() {
        return std::make_exception_ptr(std::runtime_error("Window " + ShortTypeName<T>() + " not found"));
    }
    static void AppendWindow(std::vector<IWindow*>& windows, IWindow* window) {
        if (window != nullptr) windows.push_back(window);
    }
};

}  // namespace Brevanto::Core
