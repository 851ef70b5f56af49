#pragma once
// WindowWithResult<R>: a window without arguments that answers a result. The manager's typed
// Show makes a new result promise, shows the window and answers the promise; the window settles
// it with Resolve or Reject (see WindowResult for a window closed without deciding).

#include <exception>
#include <utility>

#include "core/interfaces/IWindowWithResult.h"
#include "ui/windows/Window.h"
#include "ui/windows/WindowResult.h"

namespace Brevanto::Windows {

template <class R>
class WindowWithResult : public Window, public virtual Core::IWindowWithResult<R> {
public:
    Promises::IPromisePtr<R> Result() override { return result_.Result(); }
    void CreateNewResultPromise() override { result_.CreateNew(Name()); }
    bool Resolved() const { return result_.Resolved(); }
    void Resolve(R result) { result_.Resolve(std::move(result)); }
    void Reject(std::exception_ptr exception) { result_.Reject(std::move(exception)); }

protected:
    WindowWithResult() = default;
    void CloseOpenResult(bool destroyed) override { result_.Closed(Name(), destroyed); }

private:
    WindowResult<R> result_;
};

}  // namespace Brevanto::Windows
