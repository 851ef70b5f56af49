#pragma once
// Event<Args...>: a list of handlers raised in subscription order. Subscribing answers a
// Connection that unsubscribes when dropped. Subscribing the same method of the same object
// (or the same plain function) twice changes nothing: the second call answers an empty
// connection. Handlers may subscribe or unsubscribe while the event is being raised: a handler
// removed during a raise is not called any more, one added during a raise waits for the next.
// An exception from a handler stops the raise and reaches the caller of Raise. Destroying the
// event ends every subscription, also for a raise under way. Main thread only.

#include <functional>
#include <utility>

#include "platform/engine/Connection.h"
#include "platform/engine/SubscriberList.h"

namespace Engine {

template <class... Args>
class Event {
    using List = Detail::SubscriberList<Detail::NoGuard, Args...>;
    using Key = Detail::HandlerKey;

public:
    using Handler = std::function<void(Args...)>;

    Event() = default;
    ~Event() { list_.Clear(); }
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
        const Key key = Key::Of(object, method);
        if (list_.Contains(key)) return {};
        return Add([object, method](Args... args) { (object->*method)(args...); }, key);
    }

    // Deduplicated by function.
    template <class R>
    [[nodiscard]] Connection Subscribe(R (*function)(Args...)) {
        if (!function) return {};
        const Key key = Key::OfFunction(function);
        if (list_.Contains(key)) return {};
        return Add([function](Args... args) { function(args...); }, key);
    }

    template <class T, class R>
    void Unsubscribe(T* object, R (T::*method)(Args...)) {
        list_.RemoveKey(Key::Of(object, method));
    }
    template <class R>
    void Unsubscribe(R (*function)(Args...)) {
        list_.RemoveKey(Key::OfFunction(function));
    }

    void Raise(Args... args) { list_.Raise(args...); }
    void operator()(Args... args) { Raise(std::forward<Args>(args)...); }

    // For an owner that raises the event from other threads and serializes those raises itself;
    // subscribing stays main-thread only.
    void AllowRaisesFromAnyThread() { list_.AllowRaisesFromAnyThread(); }

    int Count() const { return list_.Count(); }
    bool Empty() const { return Count() == 0; }
    void Clear() { list_.Clear(); }

private:
    Connection Add(Handler handler, Key key) {
        const auto id = list_.Add(std::move(handler), key);
        return Connection(list_.Weak(), id);
    }

    List list_;
};

}  // namespace Engine
