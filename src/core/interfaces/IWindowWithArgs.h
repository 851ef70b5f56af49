#pragma once
// A window shown with an argument.

#include "core/interfaces/IWindow.h"

namespace Brevanto::Core {

template <class A>
class IWindowWithArgs : public virtual IWindow {
public:
    using IWindow::Show;
    virtual void Show(A args) = 0;
    // Stores the argument only; the window reads it when its showing starts.
    virtual void SetArgs(A args) = 0;
};

}  // namespace Brevanto::Core
