#pragma once
// UIEvent<Args...>: the listeners of a control's event (a click, a changed text). Listeners
// come from two places: stored ones (PersistentCall) read with the template, called first, in
// their order; and listeners added in code, called after them in the order added. A listener
// added in code stays until removed (RemoveListener, RemoveAllListeners); adding the same one
// twice calls it twice. Listeners removed while the event runs are not called any more; those
// added while it runs wait for the next time. An exception from a listener stops the event and
// reaches the caller of Invoke. Main thread only.

#include <cstdint>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <typeinfo>
#include <utility>
#include <vector>

#include "platform/reflect/FieldVisitor.h"
#include "platform/reflect/Registry.h"
#include "platform/ui/PersistentCall.h"

namespace Engine::UI {

using ListenerId = uint64_t;

template <class... Args>
class UIEvent {
public:
    using Handler = std::function<void(Args...)>;

    UIEvent() = default;
    UIEvent(const UIEvent&) = delete;
    UIEvent& operator=(const UIEvent&) = delete;

    ListenerId AddListener(Handler handler) {
        if (!handler) return 0;
        return Add(std::move(handler), Key{});
    }
    // A method of an object, removable by the same pair.
    template <class T, class R, class... P>
    ListenerId AddListener(T* object, R (T::*method)(P...)) {
        if (object == nullptr || method == nullptr) return 0;
        return Add([object, method](Args... args) { (object->*method)(args...); }, MakeKey(object, method));
    }
    void RemoveListener(ListenerId id) {
        for (auto& s : state_->slots)
            if (s->live && s->id == id) Kill(*s);
        Compact();
    }
    template <class T, class R, class... P>
    void RemoveListener(T* object, R (T::*method)(P...)) {
        const Key key = MakeKey(object, method);
        for (auto& s : state_->slots)
            if (s->live && s->key.Valid() && s->key == key) Kill(*s);
        Compact();
    }
    // Listeners added in code only; stored ones stay.
    void RemoveAllListeners() {
        for (auto& s : state_->slots) Kill(*s);
        Compact();
    }
    int ListenerCount() const {
        int n = 0;
        for (const auto& s : state_->slots)
            if (s->live) ++n;
        return n;
    }

    std::vector<PersistentCall>& PersistentCalls() { return persistent_; }
    const std::vector<PersistentCall>& PersistentCalls() const { return persistent_; }
    int GetPersistentEventCount() const { return static_cast<int>(persistent_.size()); }
    void AddPersistentListener(PersistentCall call) { persistent_.push_back(std::move(call)); }

    void Invoke(Args... args) {
        std::shared_ptr<State> state = state_;  // the owner may be destroyed by a listener
        const std::vector<PersistentCall> stored = persistent_;
        for (const PersistentCall& call : stored) CallStored(call, args...);
        ++state->raising;
        struct Guard {
            State& s;
            ~Guard() {
                --s.raising;
                s.Compact();
            }
        } guard{*state};
        const size_t count = state->slots.size();
        for (size_t i = 0; i < count; ++i) {
            Slot* slot = state->slots[i].get();
            if (slot->live) slot->handler(args...);
        }
    }

    void VisitFields(Reflect::FieldVisitor& v) { v.Field("persistentCalls", persistent_); }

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
        ListenerId id = 0;
        Handler handler;
        Key key;
        bool live = true;
    };
    struct State {
        std::vector<std::unique_ptr<Slot>> slots;
        int raising = 0;
        bool dirty = false;
        ListenerId nextId = 1;
        void Compact() {
            if (raising > 0 || !dirty) return;
            dirty = false;
            std::vector<std::unique_ptr<Slot>> keep;
            for (auto& s : slots)
                if (s->live) keep.push_back(std::move(s));
            std::vector<std::unique_ptr<Slot>> dead;
            dead.swap(slots);
            slots.swap(keep);
        }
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
    ListenerId Add(Handler handler, Key key) {
        auto slot = std::make_unique<Slot>();
        slot->id = state_->nextId++;
        slot->handler = std::move(handler);
        slot->key = key;
        const ListenerId id = slot->id;
        state_->slots.push_back(std::move(slot));
        return id;
    }
    void Kill(Slot& s) {
        s.live = false;
        state_->dirty = true;
    }
    void Compact() { state_->Compact(); }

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

    std::shared_ptr<State> state_ = std::make_shared<State>();
    std::vector<PersistentCall> persistent_;
};

}  // namespace Engine::UI
