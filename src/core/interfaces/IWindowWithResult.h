#pragma once
// A window that answers a result.

#include "core/interfaces/IWindow.h"

namespace Brevanto::Core {

template <class R>
class IWindowWithResult : public virtual IWindow {
public:
    // The current result promise.
    virtual Promises::IPromisePtr<R> Result() = 0;
    // A new pending result; one held before is dropped.
    virtual void CreateNewResultPromise() = 0;
};

}  // namespace Brevanto::Core
