#include "platform/engine/Routine.h"

#include "platform/engine/Behaviour.h"
#include "platform/engine/WorldState.h"
#include "platform/log/Log.h"

namespace Engine {

using Detail::TheWorld;

namespace Detail {
double WaitGameTime() {
    return TheWorld().time.game;
}
double WaitRealTime() {
    return TheWorld().RealNow();
}
std::uint64_t WaitFrame() {
    return TheWorld().time.frame;
}
std::uint64_t WaitPass() {
    return TheWorld().pass;
}
}  // namespace Detail

// ---------------------------------------------------------------- coroutine plumbing

void Routine::promise_type::unhandled_exception() {
    if (continuation)
        error = std::current_exception();  // the awaiting routine rethrows it
    else
        Log::Exception(std::current_exception());
}

std::coroutine_handle<> Routine::FinalAwaiter::await_suspend(Handle h) noexcept {
    promise_type& p = h.promise();
    if (p.continuation) {
        p.root->leaf = p.continuation;
        return p.continuation;
    }
    p.done = true;
    return std::noop_coroutine();
}

std::coroutine_handle<> Routine::NestedAwaiter::await_suspend(Handle parent) noexcept {
    promise_type& child_promise = child.handle_.promise();
    child_promise.root = parent.promise().root;
    child_promise.continuation = parent;
    child_promise.root->leaf = child.handle_;
    child_promise.root->wait = Detail::RoutineWait{};
    return child.handle_;
}

void Routine::NestedAwaiter::await_resume() {
    if (child.handle_ && child.handle_.promise().error) std::rethrow_exception(child.handle_.promise().error);
}

// ---------------------------------------------------------------- scheduler

namespace Detail {

namespace {
constexpr std::size_t PREFETCH_AHEAD = 4;
}

RoutineHandle World::StartRoutine(Behaviour* b, Routine routine) {
    Routine::Handle top = routine.Release();
    if (!top) return {};
    if (tearingDown) {
        top.destroy();
        return {};
    }
    GameObject* go = b->GameObject();
    if (!go || b->destroyed_ || b->dying_ || go->destroying_ || !go->ActiveInHierarchy()) {
        Log::Error("Routine couldn't be started because the game object '" +
                   (go ? go->Name() : std::string()) + "' is inactive");
        top.destroy();
        return {};
    }
    Scope scope;
    int index;
    if (!freeSlots.empty()) {
        index = freeSlots.back();
        freeSlots.pop_back();
    } else {
        index = static_cast<int>(slots.size());
        slots.emplace_back();
    }
    RoutineSlot& slot = slots[static_cast<std::size_t>(index)];
    slot.top = top;
    slot.owner = b;
    slot.state = SlotState::Idle;
    slot.prev = -1;
    slot.next = b->firstRoutine_;
    if (b->firstRoutine_ >= 0) slots[static_cast<std::size_t>(b->firstRoutine_)].prev = index;
    b->firstRoutine_ = index;
    ++b->routineCount_;
    ++liveRoutines;
    top.promise().leaf = top;
    top.promise().wait = RoutineWait{};
    RoutineHandle handle{static_cast<std::uint32_t>(index), slot.generation};
    ResumeSlot(index);
    return handle;
}

// Callers hold a scope, so nothing the step destroys is freed under it.
inline void World::ResumeSlot(int index) {
    const auto at = static_cast<std::size_t>(index);
    Routine::promise_type& routine = slots[at].top.promise();
    slots[at].state = SlotState::Running;
    routine.wait.kind = WaitKind::None;
    routine.leaf.resume();
    // The frame outlives its step: a stop during the step only marks the slot. Each wait
    // is compared with the clock of its own pass only. A step that set a wait has not
    // ended (a routine ends only in a step that set none).
    const auto kind = static_cast<std::uint8_t>(routine.wait.kind);
    RoutineSlot& after = slots[at];  // the list may have grown
    constexpr auto FIRST = static_cast<std::uint8_t>(WaitKind::NextFrame);
    constexpr auto LAST = static_cast<std::uint8_t>(WaitKind::Until);
    if (static_cast<std::uint8_t>(kind - FIRST) <= LAST - FIRST && after.state == SlotState::Running)
        [[likely]] {
        routine.wait.frame = time.frame;
        after.state = SlotState::Idle;
        return;
    }
    if (routine.done || after.state == SlotState::Stopping) {
        FreeSlot(index);
        return;
    }
    if (routine.wait.kind == WaitKind::EndOfFrame) {
        routine.wait.pass = pass;
        endOfFrameWaits = true;
    } else {
        routine.wait.frame = time.frame;
    }
    after.state = SlotState::Idle;
}

void World::FreeSlot(int index) {
    RoutineSlot& slot = slots[static_cast<std::size_t>(index)];
    if (slot.state == SlotState::Free) return;
    Routine::Handle top = slot.top;
    Behaviour* owner = slot.owner;
    if (slot.prev >= 0)
        slots[static_cast<std::size_t>(slot.prev)].next = slot.next;
    else
        owner->firstRoutine_ = slot.next;
    if (slot.next >= 0) slots[static_cast<std::size_t>(slot.next)].prev = slot.prev;
    --owner->routineCount_;
    --liveRoutines;
    slot.state = SlotState::Free;
    slot.top = {};
    slot.owner = nullptr;
    slot.prev = slot.next = -1;
    if (++slot.generation == 0) slot.generation = 1;
    freeSlots.push_back(index);
    // Last: the frame's locals may call back into the scheduler.
    top.destroy();
}

void World::StopSlot(int index) {
    RoutineSlot& slot = slots[static_cast<std::size_t>(index)];
    if (slot.state == SlotState::Running)
        slot.state = SlotState::Stopping;  // ends when its current step returns
    else if (slot.state == SlotState::Idle)
        FreeSlot(index);
}

void World::StopRoutine(Behaviour* b, RoutineHandle handle) {
    if (!handle || handle.slot >= slots.size()) return;
    RoutineSlot& slot = slots[handle.slot];
    if (slot.state == SlotState::Free || slot.generation != handle.generation || slot.owner != b) return;
    Scope scope;
    StopSlot(static_cast<int>(handle.slot));
}

void World::StopAllRoutines(Behaviour* b) {
    Scope scope;
    for (;;) {
        int i = b->firstRoutine_;
        for (; i >= 0; i = slots[static_cast<std::size_t>(i)].next) {
            RoutineSlot& slot = slots[static_cast<std::size_t>(i)];
            if (slot.state == SlotState::Running)
                slot.state = SlotState::Stopping;
            else if (slot.state != SlotState::Stopping)
                break;
        }
        if (i < 0) break;
        FreeSlot(i);
    }
}

// Waits other than the next frame, in the frame's pass: the timed ones and the conditions.
// A condition may stop this routine or start others; answers false then.
bool World::OtherWaitReady(std::size_t i, double game, double real) {
    const RoutineWait& wait = slots[i].top.promise().wait;
    switch (wait.kind) {
        case WaitKind::GameSeconds:
            return game + TIME_SLACK >= wait.until;
        case WaitKind::RealSeconds:
            return real + TIME_SLACK >= wait.until;
        case WaitKind::Until: {
            const std::uint32_t generation = slots[i].generation;
            bool ready = false;
            try {
                ready = wait.test(wait.context);
            } catch (...) {
                Log::Exception(std::current_exception());
                if (slots[i].state != SlotState::Free && slots[i].generation == generation)
                    StopSlot(static_cast<int>(i));
                return false;
            }
            return ready && slots[i].state == SlotState::Idle && slots[i].generation == generation;
        }
        default:
            return false;
    }
}

template <bool EndOfFrame>
void World::ScanRoutines(std::uint64_t thisPass) {
    Scope scope;
    const std::uint64_t frame = time.frame;
    const double game = time.game;
    const double real = EndOfFrame ? 0.0 : RealNow();
    for (std::size_t i = 0; i < slots.size(); ++i) {
        // The frame of a slot a few places on is read soon; start fetching it now (its
        // first line holds the wait, the second most often the step's own state). A free
        // slot's null frame is fetched harmlessly.
        if (i + PREFETCH_AHEAD < slots.size()) [[likely]] {
            const auto ahead = reinterpret_cast<std::uintptr_t>(slots[i + PREFETCH_AHEAD].top.address());
            __builtin_prefetch(reinterpret_cast<const void*>(ahead));
            __builtin_prefetch(reinterpret_cast<const void*>(ahead + 64));
        }
        const RoutineSlot& slot = slots[i];
        if (slot.state != SlotState::Idle) continue;
        const RoutineWait& wait = slot.top.promise().wait;
        if constexpr (EndOfFrame) {
            if (wait.kind != WaitKind::EndOfFrame || wait.pass >= thisPass) continue;
        } else {
            if (wait.frame >= frame) continue;
            if (wait.kind != WaitKind::NextFrame) [[unlikely]] {
                if (!OtherWaitReady(i, game, real)) continue;
            }
        }
        ResumeSlot(static_cast<int>(i));
    }
}

void World::RunRoutinePass(bool endOfFrame) {
    const std::uint64_t thisPass = ++pass;
    if (!endOfFrame) {
        ScanRoutines<false>(thisPass);
    } else if (endOfFrameWaits) {
        endOfFrameWaits = false;  // set again by any step that waits for the end of a frame
        ScanRoutines<true>(thisPass);
    }
}

}  // namespace Detail
}  // namespace Engine
