#pragma once
// The listening side of a promise: IPromise<> carries no value, IPromise<T> a value of type T.
// Callbacks run synchronously, in registration order, on the thread that settles the promise;
// one registered after the promise settled runs at once when the state matches.

#include <exception>

#include "promise/IBasePromise.h"
#include "promise/Ref.h"
#include "promise/SmallFunction.h"

namespace Brevanto::Promises {

// Room for callbacks kept in a promise's lists: a handful of captures stay off the heap.
inline constexpr std::size_t kCallbackRoom = 56;
// Room for the callbacks of Then: they are kept inside a forwarder next to the promise it
// settles, and the pair still fits one list entry.
inline constexpr std::size_t kThenCallbackRoom = 40;

template <class Signature>
using Callback = SmallFunction<Signature, kCallbackRoom>;
template <class Signature>
using ThenCallback = SmallFunction<Signature, kThenCallbackRoom>;

using DoneCallback = Callback<void()>;
using ProgressCallback = Callback<void(float)>;
using FailCallback = Callback<void(const std::exception_ptr&)>;
template <class T>
using ValueCallback = Callback<void(const T&)>;

template <class T = void>
class IPromise;

template <>
class IPromise<void> : public IBasePromise {
public:
    virtual void Done(DoneCallback action) = 0;
    virtual void Progress(ProgressCallback action) = 0;
    virtual void Catch(FailCallback action) = 0;
    virtual void Always(DoneCallback action) = 0;
    // A new promise that resolves after onSuccess ran and rejects, with the same exception,
    // after onError ran.
    virtual Ref<IPromise<void>> Then(ThenCallback<void()> onSuccess = {},
                                     ThenCallback<void(const std::exception_ptr&)> onError = {}) = 0;

protected:
    ~IPromise() = default;
};

template <class T>
class IPromise : public IBasePromise {
public:
    virtual void Done(ValueCallback<T> action) = 0;
    virtual void Progress(ProgressCallback action) = 0;
    virtual void Catch(FailCallback action) = 0;
    // Receives the value, or T's default after a rejection.
    virtual void Always(ValueCallback<T> action) = 0;
    // The answer carries no value: keep it from onSuccess when it is needed further.
    virtual Ref<IPromise<void>> Then(ThenCallback<void(const T&)> onSuccess = {},
                                     ThenCallback<void(const std::exception_ptr&)> onError = {}) = 0;

protected:
    ~IPromise() = default;
};

template <class T = void>
using IPromisePtr = Ref<IPromise<T>>;

}  // namespace Brevanto::Promises
