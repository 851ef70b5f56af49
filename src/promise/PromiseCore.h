#pragma once
// The part every promise kind shares: holders, id, state, exception, progress, and the progress
// and fail lists. The kinds add their done list, their value and their settling rules.
//
// The progress list is seldom used, so it lives in a block of its own, made on its first
// registration and kept (emptied) for the promise object's later lives: a promise nobody asks
// for progress stays small.

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <exception>
#include <mutex>
#include <string_view>
#include <vector>

#include "platform/engine/ThreadExit.h"
#include "promise/ActionList.h"
#include "promise/IPromise.h"
#include "promise/PromiseState.h"

namespace Brevanto::Promises {

// Initial room of each callback list and of each kind's pool.
inline constexpr std::size_t ACTIONS_CAPACITY = 2;
inline constexpr std::size_t POOL_CAPACITY = 8;

using MainThreadAction = SmallFunction<void(), kCallbackRoom>;

namespace Detail {

// The one id counter of every promise kind.
inline std::atomic<int32_t> autoId{0};

// Each thread takes the id counter in blocks, so handing out an id is no atomic operation; ids
// stay unique and rise on each thread.
struct IdBlock {
    uint32_t next;
    uint32_t end;
};
inline constexpr uint32_t kIdBlock = 256;
inline thread_local IdBlock idBlock{};

[[gnu::noinline]] inline void RefillIdBlock(IdBlock& block) noexcept {
    block.next =
        static_cast<uint32_t>(autoId.fetch_add(static_cast<int32_t>(kIdBlock), std::memory_order_relaxed));
    block.end = block.next + kIdBlock;  // wraps with the ids
}

// The counter's value before an atomic increment. Passing the largest int wraps to negative
// ids, which stay unique for the next 2^32 promises.
[[gnu::always_inline]] inline int32_t NextPromiseId() noexcept {
    IdBlock& block = idBlock;
    if (block.next == block.end) [[unlikely]]
        RefillIdBlock(block);
    return static_cast<int32_t>(block.next++);
}

// The dispatcher's main-thread test and queue (kept behind functions so that promise users
// need not see the engine).
bool IsOnMainThread();
void RunOnMainThread(MainThreadAction action);

// One address per thread, naming the thread that walks a promise's lists.
inline thread_local const char threadToken = 0;
// Yields until no walk is marked any more.
void WaitForWalkEnd(const std::atomic<const char*>& walking) noexcept;

// Writes "<text><state name>" to the engine's error log.
void LogMisuse(std::string_view text, PromiseState state);

inline constexpr std::string_view kResolveMisuse = "Trying to relolve promise with state: ";
inline constexpr std::string_view kRejectMisuse = "Trying to reject promise with state: ";

// The free promises of one kind: a stack behind that kind's own lock, with a small stack per
// thread in front of it so that the usual create-settle-release cycle takes no lock. Both are
// last-in first-out. The top of a thread's stack sits in a slot of its own: a promise released
// and taken again at once passes through that one slot and leaves the count alone. The shared stack is never
// destroyed, so a promise released while the process shuts down still has somewhere to go; a thread's own
// stack goes back to the shared one when the thread ends.
template <class P>
union PoolStorage;

template <class P>
class PromisePool {
public:
    static PromisePool& Instance();

    [[gnu::always_inline]] P* Pop() {
        Local& local = local_;
        if (local.top > kClosed) [[likely]] {
            P* top = reinterpret_cast<P*>(local.top);
            local.top = 0;
            return top;
        }
        if (local.count > 0) return local.items[--local.count];
        return PopShared();
    }
    [[gnu::always_inline]] void Push(P* promise) {
        Local& local = local_;
        if (local.top == 0) [[likely]] {
            local.top = reinterpret_cast<std::uintptr_t>(promise);
            return;
        }
        PushSlow(promise);
    }
    // Straight onto the shared stack (the start-up hook fills it this way).
    void PushShared(P* promise) {
        std::lock_guard guard(locker_);
        if (free_.capacity() == 0) free_.reserve(POOL_CAPACITY);
        free_.push_back(promise);
    }
    // Free promises the calling thread can get: its own and the shared ones.
    std::size_t Size() {
        const int local = (local_.count > 0 ? local_.count : 0) + (HasTop(local_) ? 1 : 0);
        std::lock_guard guard(locker_);
        return free_.size() + static_cast<std::size_t>(local);
    }

private:
    [[gnu::noinline]] P* PopShared() {
        Local& local = local_;
        std::lock_guard guard(locker_);
        if (free_.empty()) return nullptr;
        P* p = free_.back();
        free_.pop_back();
        // A burst that emptied the thread's stack takes a batch back under this one lock, in
        // the same order, so the stack stays last-in first-out.
        if (local.count == 0 && local.top == 0) {  // not for a closed stack
            const auto take = std::min<std::size_t>(kBatch, free_.size());
            std::copy(free_.end() - static_cast<std::ptrdiff_t>(take), free_.end(), local.items);
            free_.resize(free_.size() - take);
            local.count = static_cast<int>(take);
        }
        return p;
    }
    [[gnu::noinline]] void PushSlow(P* promise) {
        Local& local = local_;
        if (local.count < 0) {  // the thread is ending
            PushShared(promise);
            return;
        }
        if (local.top == kClosed) {
            Engine::AtThreadExit(exitHook_);  // makes this thread hand its stack back when it ends
            local.top = 0;
        }
        if (local.top != 0) {
            if (local.count == kLocalRoom) {
                // A full stack hands its older half over in one go, so a burst of releases
                // takes the lock once a batch rather than once a promise.
                std::lock_guard guard(locker_);
                if (free_.capacity() == 0) free_.reserve(POOL_CAPACITY);
                free_.insert(free_.end(), local.items, local.items + kBatch);
                std::copy(local.items + kBatch, local.items + kLocalRoom, local.items);
                local.count -= kBatch;
            }
            local.items[local.count++] = reinterpret_cast<P*>(local.top);
        }
        local.top = reinterpret_cast<std::uintptr_t>(promise);
    }

    static constexpr int kLocalRoom = 64;
    static constexpr int kBatch = kLocalRoom / 2;

    // Plain data, so reaching it costs no thread-start check. count -1: the thread is ending.
    // top is the promise pushed last (above items), 0 for none, or kClosed while the stack
    // takes nothing: before the thread's first release (which arranges the hand-back at the
    // thread's end) and once the thread is ending.
    static constexpr std::uintptr_t kClosed = 1;
    struct Local {
        std::uintptr_t top;
        P* items[kLocalRoom];
        int count;
    };
    static bool HasTop(const Local& local) noexcept { return local.top > kClosed; }
    static void Flush() {
        Local& local = local_;
        PromisePool& pool = Instance();
        for (int i = 0; i < local.count; ++i) pool.PushShared(local.items[i]);
        if (HasTop(local)) pool.PushShared(reinterpret_cast<P*>(local.top));
        // Promises released later by this thread go to the shared stack.
        local.top = kClosed;
        local.count = -1;
    }

    friend union PoolStorage<P>;
    constexpr PromisePool() = default;
    std::mutex locker_;
    std::vector<P*> free_;
    static inline thread_local Local local_{kClosed, {}, 0};
    static inline thread_local Engine::ThreadExitHook exitHook_{&Flush};
};

// Keeps each pool out of the destruction at exit, and out of the start-up order too.
template <class P>
union PoolStorage {
    constexpr PoolStorage() : pool() {}
    ~PoolStorage() {}
    PromisePool<P> pool;
};

template <class P>
constinit inline PoolStorage<P> poolStorage{};

template <class P>
PromisePool<P>& PromisePool<P>::Instance() {
    return poolStorage<P>.pool;
}

}  // namespace Detail

class PromiseCore {
protected:
    PromiseCore() noexcept : id_(Detail::NextPromiseId()) {}
    PromiseCore(const PromiseCore&) = delete;
    PromiseCore& operator=(const PromiseCore&) = delete;
    ~PromiseCore() { delete progressActions_; }

    void AddHolder() const noexcept { holders_.fetch_add(1, std::memory_order_relaxed); }
    void SetFirstHolder() const noexcept { holders_.store(1, std::memory_order_relaxed); }

    // One holder less. True when the caller must recycle the promise now: it was the last
    // holder and no walk of its lists is running. When the walk runs on this thread, the walk
    // recycles it as it ends; when it runs on another thread, this one waits for its end.
    [[gnu::always_inline]] bool DropHolder() const noexcept {
        // The sole holder: nobody else can reach the count, so no read-modify-write is needed.
        if (holders_.load(std::memory_order_acquire) == 1) {
            holders_.store(0, std::memory_order_relaxed);
        } else if (holders_.fetch_sub(1, std::memory_order_acq_rel) != 1) {
            return false;
        }
        if (walking_.load(std::memory_order_acquire) == nullptr) return true;
        if (walking_.load(std::memory_order_relaxed) == &Detail::threadToken) {
            recycleAfterWalk_ = true;
            return false;
        }
        Detail::WaitForWalkEnd(walking_);
        return true;
    }

    // Around every walk of a list and every call that may run callbacks at once: the holders
    // may all let go meanwhile (a callback drops the last one, or another thread does), and the
    // promise must not be reset under the running walk. EndWalk answers true when the promise
    // lost its last holder during the walk and must be recycled now.
    // BeginWalk answers the walk already running on this thread (null for none); EndWalk takes
    // it back, so only the outermost walk marks and unmarks the promise.
    [[gnu::always_inline]] const char* BeginWalk() noexcept {
        const char* outer = walking_.load(std::memory_order_relaxed);
        if (outer == nullptr) [[likely]]
            walking_.store(&Detail::threadToken, std::memory_order_relaxed);
        return outer;
    }
    [[gnu::always_inline]] bool EndWalk(const char* outer) noexcept {
        if (outer != nullptr) return false;
        // Read before the walk is marked over: from then on another thread may recycle it.
        // A callback that took a new handle after the last one went keeps it alive after all.
        bool recycle = false;
        if (recycleAfterWalk_) [[unlikely]] {
            recycle = holders_.load(std::memory_order_acquire) == 0;
            recycleAfterWalk_ = false;
        }
        walking_.store(nullptr, std::memory_order_release);
        return recycle;
    }

    // Readable from any thread: the main-thread options test it off the main thread.
    PromiseState State() const noexcept { return state_.load(std::memory_order_acquire); }

    void RegisterProgress(ProgressCallback&& action);
    void RegisterCatch(FailCallback&& action);
    // The same for a callable at hand, built straight into the list.
    template <class F>
    void RegisterProgressDirect(F&& action) {
        switch (State()) {
            [[likely]] case PromiseState::Pending : ProgressList().Emplace(std::forward<F>(action));
            break;
            case PromiseState::Resolved:
                action(progress_);
                break;
            case PromiseState::Rejected:
                break;
        }
    }
    template <class F>
    void RegisterCatchDirect(F&& action) {
        switch (State()) {
            [[likely]] case PromiseState::Pending : FailList().Emplace(std::forward<F>(action));
            break;
            case PromiseState::Rejected:
                action(exception_);
                break;
            case PromiseState::Resolved:
                break;
        }
    }

    // Settles as rejected and runs the fail list; the state was tested by the caller.
    void RejectNow(const std::exception_ptr& exception);
    // The whole progress report, with the kind's own misuse text.
    void ReportProgressNow(float progress, std::string_view misuseText);

    // The shared part of Dispose.
    [[gnu::always_inline]] void ResetCore() noexcept {
        // A promise that only ever had done callbacks has nothing else to reset.
        if (touched_) [[unlikely]] {
            progress_ = 0.0f;
            // Emptying the lists lets go of the callbacks, which may recycle further promises
            // first.
            if (progressActions_ != nullptr) progressActions_->Clear();
            failActions_.Clear();
            exception_ = nullptr;
            touched_ = false;
        }
        state_.store(PromiseState::Pending, std::memory_order_relaxed);
    }

    // The fail list, the progress list, the exception and the progress are reached through
    // these (or set beside touched_), so that a reset knows whether any of them needs it.
    using FailActions = ActionList<FailCallback, ACTIONS_CAPACITY>;
    FailActions& FailList() noexcept {
        touched_ = true;
        return failActions_;
    }

    using ProgressActions = ActionList<ProgressCallback, ACTIONS_CAPACITY>;
    ProgressActions& ProgressList() {
        touched_ = true;
        if (progressActions_ == nullptr) [[unlikely]]
            MakeProgressList();
        return *progressActions_;
    }
    void MakeProgressList();

    mutable std::atomic<int32_t> holders_{0};
    // The thread walking the lists (its token), or null.
    std::atomic<const char*> walking_{nullptr};
    // The last holder went during the walk; only the walking thread touches it.
    mutable bool recycleAfterWalk_ = false;
    // Set when anything besides the done list and the state was used in this life.
    bool touched_ = false;
    int32_t id_;
    std::atomic<PromiseState> state_{PromiseState::Pending};
    float progress_ = 0.0f;
    std::exception_ptr exception_;
    // Made on the first progress registration; never freed, like the promise object itself.
    ProgressActions* progressActions_ = nullptr;
    FailActions failActions_;
};

}  // namespace Brevanto::Promises
