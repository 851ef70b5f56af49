#pragma once
// Frame routines as C++20 coroutines. A function returning Engine::Routine is started on a
// Behaviour with StartRoutine; its first step runs inside that call. It then suspends on one
// of the waits below and the frame loop resumes it:
//   co_await Engine::NextFrame{};                 after Update of the next frame
//   co_await Engine::WaitForSeconds{s};           game time (stops while the time scale is 0)
//   co_await Engine::WaitForSecondsRealtime{s};   real time, unaffected by the time scale
//   co_await Engine::WaitForEndOfFrame{};         at the end of the current frame
//   co_await Engine::WaitUntil{[&] { ... }};      tested once per frame after Update
//   co_await OtherRoutine();                      runs it nested; goes on when it ends
// A routine ends when it returns, throws (logged), is stopped by its handle, or when its
// Behaviour is destroyed or its object deactivated. Waits keep their state inside the
// coroutine frame, so a running routine allocates nothing from one frame to the next; the
// frames themselves come from a pool of same-sized blocks, so starting a routine takes no
// trip to the general heap once the pool has grown to the game's needs.

#include <coroutine>
#include <cstddef>
#include <cstdint>
#include <exception>
#include <type_traits>
#include <utility>

namespace Engine {

class Behaviour;

// Identifies a started routine; its only use is to stop it. A default handle names nothing.
struct RoutineHandle {
    std::uint32_t slot = 0;
    std::uint32_t generation = 0;
    explicit operator bool() const { return generation != 0; }
    bool operator==(const RoutineHandle&) const = default;
};

namespace Detail {

// The waits the frame's pass tests come first and the end of the frame last, so the
// scheduler tells "waits in a coming frame" from the rest with one comparison.
enum class WaitKind : std::uint8_t { None, NextFrame, GameSeconds, RealSeconds, Until, EndOfFrame };

// What a routine waits for, kept on its outermost frame. An awaiter sets the kind and the
// fields that kind reads (until for the timed waits, test and context for the conditions);
// the scheduler stamps frame and pass when the step returns.
struct RoutineWait {
    WaitKind kind = WaitKind::None;
    std::uint64_t frame = 0;  // frame in which the wait began
    std::uint64_t pass = 0;   // routine pass in which the wait began
    double until = 0.0;
    bool (*test)(void*) = nullptr;
    void* context = nullptr;
};

// Coroutine frames of routines: blocks of a few sizes, reused per thread; larger frames go to
// the general heap. Any thread may make or drop a routine (a thread's spare blocks pass to
// the others when it ends).
void* AllocateRoutineFrame(std::size_t size);
void FreeRoutineFrame(void* frame, std::size_t size) noexcept;

// Clock readings for the waits (defined with the frame loop).
double WaitGameTime();
double WaitRealTime();
std::uint64_t WaitFrame();
std::uint64_t WaitPass();

}  // namespace Detail

class Routine {
public:
    struct promise_type;
    using Handle = std::coroutine_handle<promise_type>;

    struct FinalAwaiter {
        bool await_ready() const noexcept { return false; }
        std::coroutine_handle<> await_suspend(Handle h) noexcept;
        void await_resume() const noexcept {}
    };

    struct promise_type {
        Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        FinalAwaiter final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception();
        static void* operator new(std::size_t size) { return Detail::AllocateRoutineFrame(size); }
        static void operator delete(void* frame, std::size_t size) noexcept {
            Detail::FreeRoutineFrame(frame, size);
        }

        promise_type* root = this;             // outermost routine of a nested chain
        std::coroutine_handle<> continuation;  // the routine awaiting this one, if nested
        std::exception_ptr error;              // a nested routine's failure, for its parent
        // Kept on the outermost routine only:
        std::coroutine_handle<> leaf;  // the innermost frame, resumed next
        Detail::RoutineWait wait;
        bool done = false;
    };

    Routine() = default;
    explicit Routine(Handle h) : handle_(h) {}
    Routine(Routine&& o) noexcept : handle_(std::exchange(o.handle_, {})) {}
    Routine& operator=(Routine&& o) noexcept {
        if (this != &o) {
            Reset();
            handle_ = std::exchange(o.handle_, {});
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() { Reset(); }

    bool Valid() const { return static_cast<bool>(handle_); }
    // Hands the coroutine frame over (the scheduler owns it from then on).
    Handle Release() { return std::exchange(handle_, {}); }

    // Awaiting a routine runs it nested: its first step runs at once, the caller goes on
    // when it ends; an exception inside it ends the caller too.
    struct NestedAwaiter;
    NestedAwaiter operator co_await() &&;

private:
    void Reset() {
        if (handle_) handle_.destroy();
        handle_ = {};
    }
    Handle handle_;
};

struct Routine::NestedAwaiter {
    Routine child;
    bool await_ready() const noexcept { return !child.handle_ || child.handle_.done(); }
    std::coroutine_handle<> await_suspend(Handle parent) noexcept;
    void await_resume();
};
inline Routine::NestedAwaiter Routine::operator co_await() && {
    return NestedAwaiter{std::move(*this)};
}

namespace Detail {
// The frame and routine pass a wait began in are stamped by the scheduler as the step returns
// (a step only ever runs inside it, so they are the ones of this moment).
inline Detail::RoutineWait& BeginWait(Routine::Handle h, WaitKind kind) {
    Routine::promise_type& root = *h.promise().root;
    root.leaf = h;
    root.wait.kind = kind;
    return root.wait;
}
}  // namespace Detail

struct NextFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const noexcept {
        Detail::BeginWait(h, Detail::WaitKind::NextFrame);
    }
    void await_resume() const noexcept {}
};

struct WaitForEndOfFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const noexcept {
        Detail::BeginWait(h, Detail::WaitKind::EndOfFrame);
    }
    void await_resume() const noexcept {}
};

// Seconds of game time: scaled by the time scale, so it never ends while the scale is 0.
struct WaitForSeconds {
    double seconds = 0.0;
    template <class T>
    requires std::is_arithmetic_v<T>
    explicit WaitForSeconds(T s) : seconds(static_cast<double>(s)) {}
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const noexcept {
        Detail::BeginWait(h, Detail::WaitKind::GameSeconds).until = Detail::WaitGameTime() + seconds;
    }
    void await_resume() const noexcept {}
};

// Seconds of real time, unaffected by the time scale.
struct WaitForSecondsRealtime {
    double seconds = 0.0;
    template <class T>
    requires std::is_arithmetic_v<T>
    explicit WaitForSecondsRealtime(T s) : seconds(static_cast<double>(s)) {}
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const noexcept {
        Detail::BeginWait(h, Detail::WaitKind::RealSeconds).until = Detail::WaitRealTime() + seconds;
    }
    void await_resume() const noexcept {}
};

// Goes on at once when the condition already holds; otherwise tests it once per frame.
template <class Predicate>
struct WaitUntil {
    Predicate predicate;
    explicit WaitUntil(Predicate p) : predicate(std::move(p)) {}
    bool await_ready() { return static_cast<bool>(predicate()); }
    void await_suspend(Routine::Handle h) noexcept {
        Detail::RoutineWait& wait = Detail::BeginWait(h, Detail::WaitKind::Until);
        wait.test = [](void* self) { return static_cast<bool>(static_cast<WaitUntil*>(self)->predicate()); };
        wait.context = this;
    }
    void await_resume() const noexcept {}
};
template <class Predicate>
WaitUntil(Predicate) -> WaitUntil<Predicate>;

// The opposite test; same rules as WaitUntil.
template <class Predicate>
struct WaitWhile {
    Predicate predicate;
    explicit WaitWhile(Predicate p) : predicate(std::move(p)) {}
    bool await_ready() { return !static_cast<bool>(predicate()); }
    void await_suspend(Routine::Handle h) noexcept {
        Detail::RoutineWait& wait = Detail::BeginWait(h, Detail::WaitKind::Until);
        wait.test = [](void* self) { return !static_cast<bool>(static_cast<WaitWhile*>(self)->predicate()); };
        wait.context = this;
    }
    void await_resume() const noexcept {}
};
template <class Predicate>
WaitWhile(Predicate) -> WaitWhile<Predicate>;

}  // namespace Engine
