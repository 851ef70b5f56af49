#pragma once
// Event<Args...>: a list of handlers raised in subscription order. Subscribing answers a
// Connection that unsubscribes when dropped. Subscribing the same method of the same object
// (or the same plain function) twice changes nothing: the second call answers an empty
// connection. Handlers may subscribe or unsubscribe while the event is being raised: a handler
// removed during a raise is not called any more, one added during a raise waits for the next.
// An exception from a handler stops the raise and reaches the caller of Raise.
// Main thread only.

#include <cstdint>
#include <cstring>
#include <functional>
#include <memory>
#include <typeinfo>
#include <utility>
#include <vector>

#include "platform/engine/Connection.h"

namespace Engine {

template <class... Args>
class Event {
public:
    using Handler = std::function<void(Args...)>;

    Event() = default;
    ~Event() {
        if (state_) state_->Clear();
    }
    Event(const Event&) = delete;
    Event& operator=(const Event&) = delete;
    Event(Event&&) noexcept = default;
    Event& operator=(Event&&) noexcept = default;

    [[nodiscard]] Connection Subscribe(Handler handler) {
        if (!handler) return {};
        return Add(std::move(handler), Key{});
    }

    // Deduplicated by (object, method).
    template <class T, class R>
    [[nodiscard]] Connection Subscribe(T* object, R (T::*method)(Args...)) {
        if (!object || !method) return {};
        Key key = MakeKey(object, method);
        if (Find(key)) return {};
        return Add([object, method](Args... args) { (object->*method)(args...); }, key);
    }

    // Deduplicated by function.
    template <class R>
    [[nodiscard]] Connection Subscribe(R (*function)(Args...)) {
        if (!function) return {};
        Key key = MakeKey(static_cast<const void*>(nullptr), function);
        if (Find(key)) return {};
        return Add([function](Args... args) { function(args...); }, key);
    }

    template <class T, class R>
    void Unsubscribe(T* object, R (T::*method)(Args...)) {
        RemoveKey(MakeKey(object, method));
    }
    template <class R>
    void Unsubscribe(R (*function)(Args...)) {
        RemoveKey(MakeKey(static_cast<const void*>(nullptr), function));
    }

    void Raise(Args... args) {
        if (!state_) return;
        std::shared_ptr<State> state = state_;  // the event's owner may die in a handler
        RaiseGuard guard(*state);
        const std::size_t count = state->slots.size();
        for (std::size_t i = 0; i < count; ++i) {
            Slot* slot = state->slots[i].get();
            if (slot->live) slot->handler(args...);
        }
    }
    void operator()(Args... args) { Raise(std::forward<Args>(args)...); }

    int Count() const {
        if (!state_) return 0;
        int n = 0;
        for (const auto& s : state_->slots)
            if (s->live) ++n;
        return n;
    }
    bool Empty() const { return Count() == 0; }
    void Clear() {
        if (state_) state_->Clear();
    }

private:
    struct Key {
        const void* object = nullptr;
        const std::type_info* type = nullptr;
        unsigned char method[2 * sizeof(void*)] = {};
        bool Valid() const { return type != nullptr; }
        bool operator==(const Key& o) const {
            return object == o.object && type && o.type && *type == *o.type &&
                   std::memcmp(method, o.method, sizeof(method)) == 0;
        }
    };
    struct Slot {
        std::uint64_t id = 0;
        Handler handler;
        Key key;
        bool live = true;
    };
    struct State : Detail::EventStateBase {
        std::vector<std::unique_ptr<Slot>> slots;
        int raising = 0;
        bool dirty = false;
        std::uint64_t nextId = 1;

        void Remove(std::uint64_t id) override {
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
        State& state;
    };

    template <class O, class M>
    static Key MakeKey(O* object, M method) {
        static_assert(sizeof(M) <= sizeof(Key::method));
        Key key;
        key.object = static_cast<const void*>(object);
        key.type = &typeid(M);
        std::memcpy(key.method, &method, sizeof(M));
        return key;
    }
    Slot* Find(const Key& key) const {
        if (!state_) return nullptr;
        for (auto& s : state_->slots)
            if (s->live && s->key.Valid() && s->key == key) return s.get();
        return nullptr;
    }
    void RemoveKey(const Key& key) {
        if (Slot* s = Find(key)) {
            state_->Kill(*s);
            state_->Compact();
        }
    }
    Connection Add(Handler handler, Key key) {
        if (!state_) state_ = std::make_shared<State>();
        auto slot = std::make_unique<Slot>();
        slot->id = state_->nextId++;
        slot->handler = std::move(handler);
        slot->key = key;
        std::uint64_t id = slot->id;
        state_->slots.push_back(std::move(slot));
        return Connection(std::weak_ptr<Detail::EventStateBase>(state_), id);
    }

    std::shared_ptr<State> state_;
};

}  // namespace Engine
