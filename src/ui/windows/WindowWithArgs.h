#pragma once
// WindowWithArgs<T>: a window shown with an argument, kept by value in Arguments. The argument is
// read when the showing starts (OnStartShowing(T)), not when the show was requested.

#include <utility>

#include "core/interfaces/IWindowWithArgs.h"
#include "ui/windows/Window.h"

namespace Brevanto::Windows {

template <class T>
class WindowWithArgs : public Window, public virtual Core::IWindowWithArgs<T> {
public:
    using Window::Show;
    // Stores the argument, then asks the manager to show the window.
    void Show(T arguments) override {
        arguments_ = std::move(arguments);
        Window::Show();
    }
    // Stores the argument only.
    void SetArgs(T arguments) override { arguments_ = std::move(arguments); }
    const T& Arguments() const { return arguments_; }

    void OnStartShowing() override { OnStartShowing(arguments_); }
    virtual void OnStartShowing(const T& /*arguments*/) {}

protected:
    WindowWithArgs() = default;

private:
    T arguments_{};
};

}  // namespace Brevanto::Windows
