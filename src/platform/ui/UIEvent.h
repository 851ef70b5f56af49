#pragma once
// UIEvent<Args...>: the listeners of a control's event (a click, a changed text). Listeners
// come from two places: stored ones (PersistentCall) read with the template, called first, in
// their order; and listeners added in code, called after them in the order added. A listener
// added in code stays until removed (RemoveListener, RemoveAllListeners); adding the same one
// twice calls it twice. Listeners removed while the event runs are not called any more; those
// added while it runs wait for the next time. An exception from a listener stops the event and
// reaches the caller of Invoke. Main thread only.

#include <cstdint>
#include <functional>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/engine/SubscriberList.h"
#include "platform/reflect/FieldVisitor.h"
#include "platform/reflect/Registry.h"
#include "platform/ui/PersistentCall.h"

namespace Engine::UI {

using ListenerId = uint64_t;

template <class... Args>
class UIEvent {
    using Key = Engine::Detail::HandlerKey;

public:
    using Handler = std::function<void(Args...)>;

    UIEvent() = default;
    UIEvent(const UIEvent&) = delete;
    UIEvent& operator=(const UIEvent&) = delete;

    ListenerId AddListener(Handler handler) {
        if (!handler) return 0;
        return list_.Add(std::move(handler));
    }
    // A method of an object, removable by the same pair.
    template <class T, class R, class... P>
    ListenerId AddListener(T* object, R (T::*method)(P...)) {
        if (object == nullptr || method == nullptr) return 0;
        return list_.Add([object, method](Args... args) { (object->*method)(args...); },
                         Key::Of(object, method));
    }
    void RemoveListener(ListenerId id) { list_.RemoveId(id); }
    // Every listener added with this pair.
    template <class T, class R, class... P>
    void RemoveListener(T* object, R (T::*method)(P...)) {
        list_.RemoveKey(Key::Of(object, method));
    }
    // Listeners added in code only; stored ones stay.
    void RemoveAllListeners() { list_.Clear(); }
    int ListenerCount() const { return list_.Count(); }

    std::vector<PersistentCall>& PersistentCalls() { return persistent_; }
    const std::vector<PersistentCall>& PersistentCalls() const { return persistent_; }
    int GetPersistentEventCount() const { return static_cast<int>(persistent_.size()); }
    void AddPersistentListener(PersistentCall call) { persistent_.push_back(std::move(call)); }

    void Invoke(Args... args) {
        auto listeners = list_.Hold();  // the owner may be destroyed by any listener
        const std::vector<PersistentCall> stored = persistent_;
        for (const PersistentCall& call : stored) CallStored(call, args...);
        listeners.Raise(args...);
    }

    void VisitFields(Reflect::FieldVisitor& v) { v.Field("persistentCalls", persistent_); }

private:
    static void CallStored(const PersistentCall& call, Args&... args) {
        if (!call.enabled) return;
        if (call.mode != PersistentListenerMode::EventDefined) {
            Detail::InvokeFixed(call);
            return;
        }
        bool ok = false;
        Component* component = Detail::ResolveTarget(call, ok);
        if (!ok) return;
        if (component == nullptr) {
            // The object itself takes SetActive(bool) from a bool event.
            if constexpr (sizeof...(Args) == 1 && (std::is_same_v<std::decay_t<Args>, bool> && ...)) {
                if (call.methodName == "SetActive") {
                    if (GameObject* object = call.target.Get()) object->SetActive(args...);
                    return;
                }
            }
            Detail::LogNoMethod(call);
            return;
        }
        if (!Reflect::Registry::Global().Invoke(*component, call.methodName,
                                                static_cast<std::decay_t<Args>>(args)...))
            Detail::LogNoMethod(call);
    }

    Engine::Detail::SubscriberList<Engine::Detail::NoGuard, Args...> list_;
    std::vector<PersistentCall> persistent_;
};

}  // namespace Engine::UI
