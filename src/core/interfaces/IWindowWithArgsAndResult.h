#pragma once
// A window shown with an argument that answers a result. It repeats the argument operations
// rather than extending IWindowWithArgs.

#include "core/interfaces/IWindowWithResult.h"

namespace Brevanto::Core {

template <class A, class R>
class IWindowWithArgsAndResult : public IWindowWithResult<R>, public virtual IWindow {
public:
    using IWindow::Show;
    virtual void Show(A args) = 0;
    virtual void SetArgs(A args) = 0;
};

}  // namespace Brevanto::Core
