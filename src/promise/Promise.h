#pragma once
// Pooled promises: Promise<> without a value and Promise<T> with one. Create() hands out a
// pending promise shared by its Refs; when the last Ref lets go, the promise is reset, given a
// new id and put back into its kind's pool.
//
// A promise is not synchronised: register, settle and report progress on one thread at a time
// (the main thread). Another thread settles through the main-thread options, which hand the
// settlement to the dispatcher: Reject(e, true) and ResolveOnMainThread() here, Resolve(v, true)
// and Reject(e, true) on Promise<T>.

#include <exception>
#include <initializer_list>
#include <memory>
#include <ranges>
#include <stdexcept>
#include <type_traits>
#include <utility>

#include "platform/engine/ThreadExit.h"
#include "promise/IPromise.h"
#include "promise/PromiseCore.h"
#include "promise/Ref.h"

namespace Brevanto::Promises {

template <class T = void>
class Promise;

template <class T = void>
using PromisePtr = Ref<Promise<T>>;

namespace Detail {
template <class F>
concept SmallFunctionType = IsSmallFunction<F>::value;

template <class R>
concept PromiseRange = std::ranges::forward_range<R> && requires(std::ranges::range_reference_t<R> p) {
    p->Then();
    p == nullptr;
};
// A callable handed straight to a registration, built into the list in place. Anything that
// may be empty (erased callbacks, std::function, function pointers, null) goes through the
// interface's overload, which skips empty ones.
template <class F, class Callback>
concept DirectCallback =
    !SmallFunctionType<std::remove_cvref_t<F>> && !IsStdFunction<std::remove_cvref_t<F>>::value &&
    !std::is_pointer_v<std::decay_t<F>> && !std::is_null_pointer_v<std::remove_cvref_t<F>> &&
    std::is_constructible_v<Callback, F&&>;
}  // namespace Detail

template <>
class Promise<void> final : public IPromise<void>, private PromiseCore {
public:
    static Ref<Promise> Create();
    static Ref<IPromise<>> Resolved();
    static Ref<IPromise<>> Rejected(std::exception_ptr exception);

    // Start-up hook: puts POOL_CAPACITY new promises into the pool.
    static void Init();
    // Free promises of this kind waiting in the pool (diagnostics).
    static std::size_t PoolSize();

    // Resolves after every input resolved (at once for no inputs); rejects with the first
    // rejection. progress receives the share of inputs resolved so far.
    template <Detail::PromiseRange R>
    static Ref<IPromise<>> All(const R& promises, ProgressCallback progress = {});
    static Ref<IPromise<>> All(std::initializer_list<Ref<IPromise<>>> promises,
                               ProgressCallback progress = {});
    template <class T>
    static Ref<IPromise<>> All(std::initializer_list<Ref<IPromise<T>>> promises,
                               ProgressCallback progress = {});

    // Settles like the first input to settle; stays pending for no inputs. Value inputs lose
    // their value here (Promise<T>::Race keeps it).
    template <Detail::PromiseRange R>
    static Ref<IPromise<>> Race(const R& promises);
    static Ref<IPromise<>> Race(std::initializer_list<Ref<IPromise<>>> promises);
    template <class T>
    static Ref<IPromise<>> Race(std::initializer_list<Ref<IPromise<T>>> promises);

    // Inlined: settling is the one step of a promise's life that every caller takes.
    [[gnu::always_inline]] void Resolve();
    void Reject(std::exception_ptr exception, bool waitForMainThread = false);
    // Always queued to the dispatcher, also on the main thread.
    void ResolveOnMainThread();
    void ReportProgress(float progress);

    int32_t Id() const override { return id_; }
    PromiseState CurrentState() const override { return State(); }

    void Done(DoneCallback action) override;
    void Progress(ProgressCallback action) override;
    void Catch(FailCallback action) override;
    void Always(DoneCallback action) override;
    Ref<IPromise<>> Then(ThenCallback<void()> onSuccess = {},
                         ThenCallback<void(const std::exception_ptr&)> onError = {}) override;

    // The same registrations for a callable at hand: it is built straight into the list.
    template <Detail::DirectCallback<DoneCallback> F>
    void Done(F&& action);
    template <Detail::DirectCallback<ProgressCallback> F>
    void Progress(F&& action) {
        RegisterProgressDirect(std::forward<F>(action));
    }
    template <Detail::DirectCallback<FailCallback> F>
    void Catch(F&& action) {
        RegisterCatchDirect(std::forward<F>(action));
    }
    template <Detail::DirectCallback<DoneCallback> F>
    void Always(F&& action);

private:
    template <class>
    friend class Ref;
    template <class>
    friend class Promise;

    Promise() = default;
    ~Promise() = default;

    void Retain() const noexcept override { AddHolder(); }
    [[gnu::always_inline]] void Release() const noexcept override {
        if (DropHolder()) const_cast<Promise*>(this)->Finalize();
    }
    [[gnu::always_inline]] void Finalize() noexcept;

    // Keeps the promise from being recycled until the scope ends (see BeginWalk).
    struct Walk {
        [[gnu::always_inline]] explicit Walk(Promise* promise) noexcept
            : self(promise), outer(promise->BeginWalk()) {}
        [[gnu::always_inline]] ~Walk() {
            if (self->EndWalk(outer)) [[unlikely]]
                self->Finalize();
        }
        Walk(const Walk&) = delete;
        Walk& operator=(const Walk&) = delete;
        Promise* self;
        const char* outer;
    };
    [[gnu::always_inline]] void Dispose() noexcept;
    static Detail::PromisePool<Promise>& Pool() { return Detail::PromisePool<Promise>::Instance(); }
    // Out of line: an empty pool is the rare case.
    [[gnu::noinline]] static Promise* Construct() { return new Promise(); }

    template <class R>
    static Ref<IPromise<>> AllOf(const R& promises, ProgressCallback&& progress);
    template <class R>
    static Ref<IPromise<>> RaceOf(const R& promises);

    ActionList<DoneCallback, ACTIONS_CAPACITY> doneActions_;
};

template <class T>
class Promise final : public IPromise<T>, private PromiseCore {
    static_assert(std::is_default_constructible_v<T> && std::is_copy_constructible_v<T>,
                  "a promised value needs a default (the value after a rejection) and copies");

public:
    static Ref<Promise> Create();
    static Ref<IPromise<T>> Resolved(T result);
    static Ref<IPromise<T>> Rejected(std::exception_ptr exception);
    static std::size_t PoolSize() { return Pool().Size(); }

    // Settles like the first input to settle, with the winner's value; pending for no inputs.
    template <Detail::PromiseRange R>
    static Ref<IPromise<T>> Race(const R& promises);
    static Ref<IPromise<T>> Race(std::initializer_list<Ref<IPromise<T>>> promises);

    void Resolve(T result, bool waitForMainThread = false);
    void Reject(std::exception_ptr exception, bool waitForMainThread = false);
    void ReportProgress(float progress);

    int32_t Id() const override { return id_; }
    PromiseState CurrentState() const override { return State(); }

    void Done(ValueCallback<T> action) override;
    void Progress(ProgressCallback action) override { RegisterProgress(std::move(action)); }
    void Catch(FailCallback action) override { RegisterCatch(std::move(action)); }
    void Always(ValueCallback<T> action) override;
    Ref<IPromise<>> Then(ThenCallback<void(const T&)> onSuccess = {},
                         ThenCallback<void(const std::exception_ptr&)> onError = {}) override;

    // The same registrations for a callable at hand: it is built straight into the list.
    template <Detail::DirectCallback<ValueCallback<T>> F>
    void Done(F&& action);
    template <Detail::DirectCallback<ProgressCallback> F>
    void Progress(F&& action) {
        RegisterProgressDirect(std::forward<F>(action));
    }
    template <Detail::DirectCallback<FailCallback> F>
    void Catch(F&& action) {
        RegisterCatchDirect(std::forward<F>(action));
    }
    template <Detail::DirectCallback<ValueCallback<T>> F>
    void Always(F&& action);

private:
    template <class>
    friend class Ref;
    template <class>
    friend class Promise;

    Promise() = default;
    ~Promise() = default;

    void Retain() const noexcept override { AddHolder(); }
    [[gnu::always_inline]] void Release() const noexcept override {
        if (DropHolder()) const_cast<Promise*>(this)->Finalize();
    }
    [[gnu::always_inline]] void Finalize() noexcept;

    // Keeps the promise from being recycled until the scope ends (see BeginWalk).
    struct Walk {
        [[gnu::always_inline]] explicit Walk(Promise* promise) noexcept
            : self(promise), outer(promise->BeginWalk()) {}
        [[gnu::always_inline]] ~Walk() {
            if (self->EndWalk(outer)) [[unlikely]]
                self->Finalize();
        }
        Walk(const Walk&) = delete;
        Walk& operator=(const Walk&) = delete;
        Promise* self;
        const char* outer;
    };
    [[gnu::always_inline]] void Dispose() noexcept;
    static Detail::PromisePool<Promise>& Pool() { return Detail::PromisePool<Promise>::Instance(); }
    // Out of line: an empty pool is the rare case.
    [[gnu::noinline]] static Promise* Construct() { return new Promise(); }

    template <class R>
    static Ref<IPromise<T>> RaceOf(const R& promises);

    ActionList<ValueCallback<T>, ACTIONS_CAPACITY> doneActions_;
    T result_{};
};

// ---- Promise<T> ------------------------------------------------------------------------------

template <class T>
Ref<Promise<T>> Promise<T>::Create() {
    Promise* promise = Pool().Pop();
    if (promise == nullptr) [[unlikely]]
        promise = Construct();
    promise->SetFirstHolder();
    return Ref<Promise>::Adopt(promise);
}

template <class T>
Ref<IPromise<T>> Promise<T>::Resolved(T result) {
    Ref<Promise> promise = Create();
    promise->Resolve(std::move(result));
    return promise;
}

template <class T>
Ref<IPromise<T>> Promise<T>::Rejected(std::exception_ptr exception) {
    Ref<Promise> promise = Create();
    promise->Reject(std::move(exception));
    return promise;
}

template <class T>
void Promise<T>::Resolve(T result, bool waitForMainThread) {
    // Off the main thread the whole call moves over; the state is tested when it runs there.
    if (waitForMainThread && !Detail::IsOnMainThread()) {
        Detail::RunOnMainThread([self = Ref<Promise>(this), value = std::move(result)]() mutable {
            self->Resolve(std::move(value), false);
        });
        return;
    }
    const PromiseState state = State();
    if (state != PromiseState::Pending) {
        Detail::LogMisuse(Detail::kResolveMisuse, state);
        return;
    }
    Walk walk(this);
    result_ = std::move(result);
    state_.store(PromiseState::Resolved, std::memory_order_release);
    doneActions_.Run(result_);
}

template <class T>
void Promise<T>::Reject(std::exception_ptr exception, bool waitForMainThread) {
    if (waitForMainThread && !Detail::IsOnMainThread()) {
        Detail::RunOnMainThread(
            [self = Ref<Promise>(this), error = std::move(exception)] { self->Reject(error, false); });
        return;
    }
    const PromiseState state = State();
    if (state != PromiseState::Pending) {
        Detail::LogMisuse(Detail::kRejectMisuse, state);
        return;
    }
    Walk walk(this);
    RejectNow(exception);
}

template <class T>
void Promise<T>::ReportProgress(float progress) {
    Walk walk(this);
    ReportProgressNow(progress, "Trying to report progress on promise with state ");
}

template <class T>
void Promise<T>::Done(ValueCallback<T> action) {
    if (!action) return;
    switch (State()) {
        [[likely]] case PromiseState::Pending : doneActions_.Push(std::move(action));
        break;
        case PromiseState::Resolved:
            action(result_);
            break;
        case PromiseState::Rejected:
            break;
    }
}

template <class T>
void Promise<T>::Always(ValueCallback<T> action) {
    if (!action) return;
    if (State() == PromiseState::Pending) {
        // Entries never move, so the fail side can call the very entry of the done side.
        ValueCallback<T>& entry = doneActions_.Push(std::move(action));
        FailList().Push([&entry](const std::exception_ptr&) { entry(T{}); });
        return;
    }
    action(result_);
}

template <class T>
template <Detail::DirectCallback<ValueCallback<T>> F>
void Promise<T>::Done(F&& action) {
    switch (State()) {
        [[likely]] case PromiseState::Pending : doneActions_.Emplace(std::forward<F>(action));
        break;
        case PromiseState::Resolved:
            action(result_);
            break;
        case PromiseState::Rejected:
            break;
    }
}

template <class T>
template <Detail::DirectCallback<ValueCallback<T>> F>
void Promise<T>::Always(F&& action) {
    if (State() == PromiseState::Pending) {
        ValueCallback<T>& entry = doneActions_.Emplace(std::forward<F>(action));
        FailList().Emplace([&entry](const std::exception_ptr&) { entry(T{}); });
        return;
    }
    action(result_);
}

template <class T>
Ref<IPromise<>> Promise<T>::Then(ThenCallback<void(const T&)> onSuccess,
                                 ThenCallback<void(const std::exception_ptr&)> onError) {
    // On a settled source the forwarders run now, and one of them may let go of this promise.
    Walk walk(this);
    Ref<Promise<>> next = Promise<>::Create();
    // Only the done-side forwarder holds the answer: the three lists are emptied together,
    // so the other two never outlive it.
    Promise<>* answer = next.Get();
    RegisterProgressDirect([answer](float progress) { answer->ReportProgress(progress); });
    Done([n = next, callback = std::move(onSuccess)](const T& value) {
        if (callback) callback(value);
        n->Resolve();
    });
    RegisterCatchDirect([answer, callback = std::move(onError)](const std::exception_ptr& exception) {
        if (callback) callback(exception);
        answer->Reject(exception, false);
    });
    return next;
}

template <class T>
inline void Promise<T>::Dispose() noexcept {
    result_ = T{};
    doneActions_.Clear();
    ResetCore();
}

template <class T>
inline void Promise<T>::Finalize() noexcept {
    Dispose();
    id_ = Detail::NextPromiseId();
    Pool().Push(this);
}

// ---- Promise<> ------------------------------------------------------------------------------

inline Ref<Promise<>> Promise<void>::Create() {
    Promise* promise = Pool().Pop();
    if (promise == nullptr) [[unlikely]]
        promise = Construct();
    promise->SetFirstHolder();
    return Ref<Promise>::Adopt(promise);
}

inline Ref<IPromise<>> Promise<void>::Resolved() {
    Ref<Promise> promise = Create();
    promise->Resolve();
    return promise;
}

inline Ref<IPromise<>> Promise<void>::Rejected(std::exception_ptr exception) {
    Ref<Promise> promise = Create();
    promise->Reject(std::move(exception), false);
    return promise;
}

inline void Promise<void>::Resolve() {
    const PromiseState state = State();
    if (state != PromiseState::Pending) [[unlikely]] {
        Detail::LogMisuse(Detail::kResolveMisuse, state);
        return;
    }
    Walk walk(this);
    state_.store(PromiseState::Resolved, std::memory_order_release);
    doneActions_.Run();
}

inline void Promise<void>::Reject(std::exception_ptr exception, bool waitForMainThread) {
    // The state test comes first, on the calling thread, with or without the main-thread option.
    const PromiseState state = State();
    if (state != PromiseState::Pending) {
        Detail::LogMisuse(Detail::kRejectMisuse, state);
        return;
    }
    if (waitForMainThread && !Detail::IsOnMainThread()) {
        Detail::RunOnMainThread(
            [self = Ref<Promise>(this), error = std::move(exception)] { self->Reject(error, false); });
        return;
    }
    Walk walk(this);
    RejectNow(exception);
}

inline void Promise<void>::ResolveOnMainThread() {
    Detail::RunOnMainThread([self = Ref<Promise>(this)] { self->Resolve(); });
}

inline void Promise<void>::ReportProgress(float progress) {
    Walk walk(this);
    ReportProgressNow(progress, "Trying to report progress on promise with state: ");
}

inline void Promise<void>::Done(DoneCallback action) {
    if (!action) return;
    switch (State()) {
        [[likely]] case PromiseState::Pending : doneActions_.Push(std::move(action));
        break;
        case PromiseState::Resolved:
            action();
            break;
        case PromiseState::Rejected:
            break;
    }
}

inline void Promise<void>::Progress(ProgressCallback action) {
    RegisterProgress(std::move(action));
}

inline void Promise<void>::Catch(FailCallback action) {
    RegisterCatch(std::move(action));
}

inline void Promise<void>::Always(DoneCallback action) {
    if (!action) return;
    if (State() == PromiseState::Pending) {
        // Entries never move, so the fail side can call the very entry of the done side.
        DoneCallback& entry = doneActions_.Push(std::move(action));
        FailList().Push([&entry](const std::exception_ptr&) { entry(); });
        return;
    }
    action();
}

inline Ref<IPromise<>> Promise<void>::Then(ThenCallback<void()> onSuccess,
                                           ThenCallback<void(const std::exception_ptr&)> onError) {
    // On a settled source the forwarders run now, and one of them may let go of this promise.
    Walk walk(this);
    Ref<Promise> next = Create();
    // Only the done-side forwarder holds the answer: the three lists are emptied together,
    // so the other two never outlive it.
    Promise* answer = next.Get();
    RegisterProgressDirect([answer](float progress) { answer->ReportProgress(progress); });
    Done([n = next, callback = std::move(onSuccess)] {
        if (callback) callback();
        n->Resolve();
    });
    RegisterCatchDirect([answer, callback = std::move(onError)](const std::exception_ptr& exception) {
        if (callback) callback(exception);
        answer->Reject(exception, false);
    });
    return next;
}

inline void Promise<void>::Dispose() noexcept {
    doneActions_.Clear();
    ResetCore();
}

inline void Promise<void>::Finalize() noexcept {
    Dispose();
    id_ = Detail::NextPromiseId();
    Pool().Push(this);
}

// ---- Promise<> direct registrations ----------------------------------------------------------

template <Detail::DirectCallback<DoneCallback> F>
void Promise<void>::Done(F&& action) {
    switch (State()) {
        [[likely]] case PromiseState::Pending : doneActions_.Emplace(std::forward<F>(action));
        break;
        case PromiseState::Resolved:
            action();
            break;
        case PromiseState::Rejected:
            break;
    }
}

template <Detail::DirectCallback<DoneCallback> F>
void Promise<void>::Always(F&& action) {
    if (State() == PromiseState::Pending) {
        DoneCallback& entry = doneActions_.Emplace(std::forward<F>(action));
        FailList().Emplace([&entry](const std::exception_ptr&) { entry(); });
        return;
    }
    action();
}

// ---- combinators ----------------------------------------------------------------------------

namespace Detail {

template <class R>
int CountInputs(const R& promises) {
    int total = 0;
    for (auto&& input : promises) {
        if (input == nullptr) throw std::invalid_argument("A promise to combine is null");
        ++total;
    }
    return total;
}

struct AllState {
    int current = 0;
    int total = 0;
    ProgressCallback progress;
    Ref<Promise<>> promise;
};

// Keeps a few freed blocks of one size per thread, so that the shared state of a combinator
// made again and again costs no heap call. A block may be freed on another thread than the one
// that made it; it then joins that thread's blocks. A thread's blocks go back to the heap when
// the thread ends, and later frees on it go straight there.
template <class T>
class RecyclingAllocator {
public:
    using value_type = T;
    RecyclingAllocator() noexcept = default;
    template <class U>
    RecyclingAllocator(const RecyclingAllocator<U>&) noexcept {}

    T* allocate(std::size_t n) {
        Local& local = local_;
        if (n == 1 && local.count > 0) return static_cast<T*>(local.blocks[--local.count]);
        return static_cast<T*>(::operator new(n * sizeof(T)));
    }
    void deallocate(T* block, std::size_t n) noexcept {
        Local& local = local_;
        if (n == 1 && local.count >= 0 && local.count < kRoom) {
            if (!local.registered) {
                local.registered = true;
                Engine::AtThreadExit(exitHook_);  // frees this thread's blocks when it ends
            }
            local.blocks[local.count++] = block;
            return;
        }
        ::operator delete(block);
    }
    template <class U>
    bool operator==(const RecyclingAllocator<U>&) const noexcept {
        return true;
    }

private:
    static constexpr int kRoom = 8;
    // Plain data, so reaching it costs no thread-start check. count -1: the thread is ending.
    struct Local {
        void* blocks[kRoom];
        int count;
        bool registered;
    };
    static void Flush() {
        Local& local = local_;
        for (int i = 0; i < local.count; ++i) ::operator delete(local.blocks[i]);
        local.count = -1;
    }
    static inline thread_local Local local_{};
    static inline thread_local Engine::ThreadExitHook exitHook_{&Flush};
};

}  // namespace Detail

template <class R>
Ref<IPromise<>> Promise<void>::AllOf(const R& promises, ProgressCallback&& progress) {
    const int total = Detail::CountInputs(promises);
    if (total == 0) return Resolved();
    auto state = std::allocate_shared<Detail::AllState>(Detail::RecyclingAllocator<Detail::AllState>{});
    state->total = total;
    state->progress = std::move(progress);
    state->promise = Create();
    Ref<IPromise<>> answer = state->promise;
    // One forwarder fits value inputs and value-less ones alike; the value is not needed.
    auto onSuccess = [state](const auto&...) {
        ++state->current;
        if (state->progress)
            state->progress(static_cast<float>(state->current) / static_cast<float>(state->total));
        if (state->current >= state->total && state->promise->State() == PromiseState::Pending) {
            state->promise->Resolve();
        }
    };
    // An input empties its done and fail lists together, so the fail side can borrow the state
    // that the done side holds: one shared count change per input instead of two.
    auto onFail = [raw = state.get()](const std::exception_ptr& exception) {
        if (raw->promise->State() == PromiseState::Pending) raw->promise->Reject(exception, false);
    };
    // Straight onto each input's lists: a Then would make one more promise per input.
    for (auto&& input : promises) {
        input->Done(onSuccess);
        input->Catch(onFail);
    }
    return answer;
}

template <class R>
Ref<IPromise<>> Promise<void>::RaceOf(const R& promises) {
    Detail::CountInputs(promises);
    Ref<Promise> result = Create();
    auto onSuccess = [result](const auto&...) {
        if (result->State() == PromiseState::Pending) result->Resolve();
    };
    // The done side holds the answer; the fail side, emptied with it, borrows it.
    auto onFail = [raw = result.Get()](const std::exception_ptr& exception) {
        if (raw->State() == PromiseState::Pending) raw->Reject(exception, false);
    };
    // Straight onto each input's lists: a Then would make one more promise per input.
    for (auto&& input : promises) {
        input->Done(onSuccess);
        input->Catch(onFail);
    }
    return result;
}

template <class T>
template <class R>
Ref<IPromise<T>> Promise<T>::RaceOf(const R& promises) {
    Detail::CountInputs(promises);
    Ref<Promise> result = Create();
    auto onSuccess = [result](const T& value) {
        if (result->State() == PromiseState::Pending) result->Resolve(value, false);
    };
    // The done side holds the answer; the fail side, emptied with it, borrows it.
    auto onFail = [raw = result.Get()](const std::exception_ptr& exception) {
        if (raw->State() == PromiseState::Pending) raw->Reject(exception, false);
    };
    // Straight onto each input's lists: a Then would make one more promise per input.
    for (auto&& input : promises) {
        input->Done(onSuccess);
        input->Catch(onFail);
    }
    return result;
}

template <Detail::PromiseRange R>
Ref<IPromise<>> Promise<void>::All(const R& promises, ProgressCallback progress) {
    return AllOf(promises, std::move(progress));
}

inline Ref<IPromise<>> Promise<void>::All(std::initializer_list<Ref<IPromise<>>> promises,
                                          ProgressCallback progress) {
    return AllOf(promises, std::move(progress));
}

template <class T>
Ref<IPromise<>> Promise<void>::All(std::initializer_list<Ref<IPromise<T>>> promises,
                                   ProgressCallback progress) {
    return AllOf(promises, std::move(progress));
}

template <Detail::PromiseRange R>
Ref<IPromise<>> Promise<void>::Race(const R& promises) {
    return RaceOf(promises);
}

inline Ref<IPromise<>> Promise<void>::Race(std::initializer_list<Ref<IPromise<>>> promises) {
    return RaceOf(promises);
}

template <class T>
Ref<IPromise<>> Promise<void>::Race(std::initializer_list<Ref<IPromise<T>>> promises) {
    return RaceOf(promises);
}

template <class T>
template <Detail::PromiseRange R>
Ref<IPromise<T>> Promise<T>::Race(const R& promises) {
    return RaceOf(promises);
}

template <class T>
Ref<IPromise<T>> Promise<T>::Race(std::initializer_list<Ref<IPromise<T>>> promises) {
    return RaceOf(promises);
}

}  // namespace Brevanto::Promises
