#pragma once
// The result promise the result windows share. The window settles it with Resolve or Reject when
// the user has decided; the first settlement wins and later ones are ignored. A promise the window
// leaves open never hangs: it is rejected with WindowClosedError when the window is hidden
// without a result (close button, back key, HideAll), or when a newer showing replaces it.

#include <exception>
#include <stdexcept>
#include <string>
#include <utility>

#include "promise/Promise.h"

namespace Brevanto::Windows {

// The rejection of a result the window was closed without.
class WindowClosedError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

template <class R>
class WindowResult {
public:
    Promises::IPromisePtr<R> Result() const { return promise_; }
    bool Resolved() const { return resolved_; }

    // A new pending promise; an open one held before is rejected, naming the window.
    void CreateNew(const std::string& windowName) {
        RejectOpen("Window " + windowName + " was shown again before it gave a result");
        promise_ = Promises::Promise<R>::Create();
        resolved_ = false;
    }
    void Resolve(R result) {
        if (resolved_ || !promise_) return;
        resolved_ = true;
        promise_->Resolve(std::move(result));
    }
    void Reject(std::exception_ptr exception) {
        if (resolved_ || !promise_) return;
        resolved_ = true;
        promise_->Reject(std::move(exception));
    }
    // After a completed hide, or when the window is destroyed.
    void Closed(const std::string& windowName, bool destroyed) {
        RejectOpen("Window " + windowName + (destroyed ? " was destroyed" : " was closed") +
                   " without a result");
    }

private:
    void RejectOpen(const std::string& message) {
        if (resolved_ || !promise_) return;
        resolved_ = true;
        promise_->Reject(std::make_exception_ptr(WindowClosedError(message)));
    }

    Promises::PromisePtr<R> promise_;
    bool resolved_ = false;
};

}  // namespace Brevanto::Windows
