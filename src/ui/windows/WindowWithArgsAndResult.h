#pragma once
// WindowWithArgsAndResult<A,R>: a window shown with an argument that answers a result. The
// manager's typed Show makes a new result promise, stores the argument, shows the window and
// answers the promise.

#include <exception>
#include <utility>

#include "core/interfaces/IWindowWithArgsAndResult.h"
#include "ui/windows/WindowResult.h"
#include "ui/windows/WindowWithArgs.h"

namespace Brevanto::Windows {

template <class A, class R>
class WindowWithArgsAndResult : public WindowWithArgs<A>,
                                public virtual Core::IWindowWithArgsAndResult<A, R> {
public:
    using WindowWithArgs<A>::Show;
    void Show(A arguments) override { WindowWithArgs<A>::Show(std::move(arguments)); }
    void SetArgs(A arguments) override { WindowWithArgs<A>::SetArgs(std::move(arguments)); }

    Promises::IPromisePtr<R> Result() override { return result_.Result(); }
    void CreateNewResultPromise() override { result_.CreateNew(this->Name()); }
    bool Resolved() const { return result_.Resolved(); }
    void Resolve(R result) { result_.Resolve(std::move(result)); }
    void Reject(std::exception_ptr exception) { result_.Reject(std::move(exception)); }

protected:
    WindowWithArgsAndResult() = default;
    void CloseOpenResult(bool destroyed) override { result_.Closed(this->Name(), destroyed); }

private:
    WindowResult<R> result_;
};

}  // namespace Brevanto::Windows
