#pragma once
// SubscriberList<Guard, Args...>: the list of handlers behind every event type of the engine
// (Engine::Event, the controls' UIEvent, a list element's click event). Each event keeps its
// own rules on top (whether a method may be added twice, what removing by method removes,
// stored listeners); the list holds what they share:
// - Handlers run in the order added.
// - A handler removed while the list is being raised is not called any more; one added while it
//   is raised waits for the next raise. Nested raises see the same rules.
// - An exception from a handler stops the raise and reaches the caller; the list stays
//   consistent (slots removed meanwhile are dropped when the outermost raise ends).
// - The list's state outlives its owner for the length of a raise, so a handler may destroy the
//   object that owns the event.
// - A handler whose Guard reports it dead is skipped, and dropped, as if it had been removed
//   (NoGuard never does).
// Main thread only (a debug check in builds with debug checks).

#include <cstdint>
#include <cstring>
#include <functional>
#include <memory>
#include <typeinfo>
#include <utility>
#include <vector>

#include "platform/engine/Connection.h"
#include "platform/engine/MainThread.h"

namespace Engine::Detail {

// Names a handler made from a method of an object or a plain function, so it can be found
// again to deduplicate or remove it. An anonymous handler has an empty key, which matches none.
struct HandlerKey {
    const void* object = nullptr;
    const std::type_info* type = nullptr;
    unsigned char method[2 * sizeof(void*)] = {};

    bool Valid() const { return type != nullptr; }
    bool operator==(const HandlerKey& o) const {
        return object == o.object && type && o.type && *type == *o.type &&
               std::memcmp(method, o.method, sizeof(method)) == 0;
    }

    template <class O, class M>
    static HandlerKey Of(O* object, M method) {
        static_assert(sizeof(M) <= sizeof(HandlerKey::method));
        HandlerKey key;
        key.object = static_cast<const void*>(object);
        key.type = &typeid(M);
        std::memcpy(key.method, &method, sizeof(M));
        return key;
    }
    template <class F>
    static HandlerKey OfFunction(F function) {
        return Of(static_cast<const void*>(nullptr), function);
    }
};

// A guard that never dies.
struct NoGuard {
    static constexpr bool Dead() { return false; }
};

template <class Guard, class... Args>
class SubscriberList {
    struct State;

public:
    using Handler = std::function<void(Args...)>;
    using Id = std::uint64_t;

    SubscriberList() = default;
    SubscriberList(const SubscriberList&) = delete;
    SubscriberList& operator=(const SubscriberList&) = delete;
    SubscriberList(SubscriberList&&) noexcept = default;
    SubscriberList& operator=(SubscriberList&&) noexcept = default;

    // Adds a handler at the end; answers its id (never 0).
    Id Add(Handler handler, HandlerKey key = {}, Guard guard = {}) {
        BREVANTO_CHECK_MAIN_THREAD("an event");
        State& state = Ensure();
        auto slot = std::make_unique<Slot>();
        slot->id = state.nextId++;
        slot->handler = std::move(handler);
        slot->key = key;
        slot->guard = std::move(guard);
        const Id id = slot->id;
        state.slots.push_back(std::move(slot));
        return id;
    }

    // True when a live handler has this (valid) key.
    bool Contains(const HandlerKey& key) const {
        if (!state_ || !key.Valid()) return false;
        for (const auto& s : state_->slots)
            if (s->Live() && s->key == key) return true;
        return false;
    }

    void RemoveId(Id id) {
        if (state_) state_->Remove(id);
    }
    // Removes every live handler with this key.
    void RemoveKey(const HandlerKey& key) {
        if (!state_ || !key.Valid()) return;
        BREVANTO_CHECK_MAIN_THREAD("an event");
        for (auto& s : state_->slots)
            if (s->Live() && s->key == key) state_->Kill(*s);
        state_->Compact();
    }
    void Clear() {
        if (state_) state_->Clear();
    }

    int Count() const {
        if (!state_) return 0;
        int n = 0;
        for (const auto& s : state_->slots)
            if (s->Live()) ++n;
        return n;
    }

    // Each handler gets the arguments as lvalues, as the handlers of one raise share them.
    template <class... A>
    void Raise(A&&... args) {
        if (state_) RaiseOn(state_, args...);
    }

    // The list held for one raise that must outlive the list's owner from its start (an event
    // that first runs other listeners of its own, any of which may destroy the owner).
    class Held {
    public:
        template <class... A>
        void Raise(A&&... args) {
            RaiseOn(state_, args...);
        }

    private:
        friend class SubscriberList;
        explicit Held(std::shared_ptr<State> state) : state_(std::move(state)) {}
        std::shared_ptr<State> state_;
    };
    // For an owner that raises from other threads and serializes those raises itself (under its
    // own lock): raises are no longer checked against the main thread; changes to the list
    // still are.
    void AllowRaisesFromAnyThread() {
#if BREVANTO_DEBUG_CHECKS
        Ensure().raisesFromAnyThread = true;
#endif
    }

    Held Hold() {
        Ensure();
        return Held(state_);
    }

    // For connections: a reference to the list that does not keep it alive.
    std::weak_ptr<EventStateBase> Weak() {
        return std::weak_ptr<EventStateBase>(std::static_pointer_cast<EventStateBase>(state_));
    }

private:
    struct Slot {
        Id id = 0;
        Handler handler;
        HandlerKey key;
        Guard guard;
        bool live = true;
        bool Live() const { return live && !guard.Dead(); }
    };
    struct State : EventStateBase {
        std::vector<std::unique_ptr<Slot>> slots;
        int raising = 0;
#if BREVANTO_DEBUG_CHECKS
        bool raisesFromAnyThread = false;
#endif
        bool dirty = false;
        Id nextId = 1;

        void Remove(std::uint64_t id) override {
            BREVANTO_CHECK_MAIN_THREAD("an event");
            for (auto& s : slots)
                if (s->id == id && s->live) {
                    Kill(*s);
                    break;
                }
            Compact();
        }
        void Kill(Slot& s) {
            s.live = false;
            dirty = true;
        }
        void Clear() {
            BREVANTO_CHECK_MAIN_THREAD("an event");
            for (auto& s : slots) Kill(*s);
            Compact();
        }
        void Compact() {
            if (raising > 0 || !dirty) return;
            dirty = false;
            std::vector<std::unique_ptr<Slot>> keep;
            keep.reserve(slots.size());
            for (auto& s : slots)
                if (s->live) keep.push_back(std::move(s));
            // Handlers are destroyed after the list is consistent again.
            std::vector<std::unique_ptr<Slot>> dead;
            dead.swap(slots);
            slots.swap(keep);
        }
    };
    struct RaiseGuard {
        explicit RaiseGuard(State& s) : state(s) { ++state.raising; }
        ~RaiseGuard() {
            --state.raising;
            state.Compact();
        }
        RaiseGuard(const RaiseGuard&) = delete;
        RaiseGuard& operator=(const RaiseGuard&) = delete;
        State& state;
    };

    // Works on its own reference to the state only: the owner may be gone after any handler.
    template <class... A>
    static void RaiseOn(std::shared_ptr<State> state, A&... args) {
#if BREVANTO_DEBUG_CHECKS
        if (!state->raisesFromAnyThread) BREVANTO_CHECK_MAIN_THREAD("an event");
#endif
        RaiseGuard guard(*state);
        const std::size_t count = state->slots.size();
        for (std::size_t i = 0; i < count; ++i) {
            Slot* slot = state->slots[i].get();
            if (!slot->live) continue;
            if (slot->guard.Dead()) {
                state->Kill(*slot);
                continue;
            }
            slot->handler(args...);
        }
    }

    State& Ensure() {
        if (!state_) state_ = std::make_shared<State>();
        return *state_;
    }

    std::shared_ptr<State> state_;
};

}  // namespace Engine::Detail
