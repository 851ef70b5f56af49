#pragma once
// ElementFor<T>: a list element bound to a value of type T. SetUp keeps the value and lets the
// subclass fill itself (OnSetUp); a click on the element (through the event system) runs the
// subclass's OnClicked and then raises OnClick with the element itself.

#include <cstdint>
#include <cstring>
#include <functional>
#include <memory>
#include <type_traits>
#include <typeinfo>
#include <utility>
#include <vector>

#include "platform/engine/WeakHandle.h"
#include "platform/reflect/Registry.h"
#include "platform/reflect/TypeBuilder.h"
#include "platform/ui/EventHandlers.h"
#include "ui/elements/Element.h"

namespace Brevanto::Utils::UI {

template <class T>
class ElementFor;

// The click event of an ElementFor<T>. Handlers run in the order added. A method of an object
// (or a plain function) is one handler: adding it again changes nothing, removing it removes it.
// A handler on a component is skipped once that component is destroyed, so a list never calls
// into a dead owner. Handlers removed while the event runs are not called any more; those added
// while it runs wait for the next click. An exception from a handler stops the event and
// reaches the caller of Raise.
template <class T>
class ElementClickEvent {
public:
    using Element = ElementFor<T>;
    using Handler = std::function<void(Element&)>;
    using ListenerId = std::uint64_t;

    ElementClickEvent() = default;
    ElementClickEvent(const ElementClickEvent&) = delete;
    ElementClickEvent& operator=(const ElementClickEvent&) = delete;

    // An anonymous handler, removable by the id answered (0 for an empty handler).
    ListenerId AddListener(Handler handler) {
        if (!handler) return 0;
        return Add(std::move(handler), Key{}, {});
    }
    template <class O, class R>
    void AddListener(O* object, R (O::*method)(Element&)) {
        if (object == nullptr || method == nullptr) return;
        const Key key = MakeKey(object, method);
        if (Find(key)) return;
        Engine::WeakHandle<Engine::Component> guard;
        if constexpr (std::is_base_of_v<Engine::Component, O>) {
            guard = object;
            if (guard.Get() == nullptr) return;  // already destroyed
        }
        Add([object, method](Element& e) { (object->*method)(e); }, key, std::move(guard));
    }
    template <class R>
    void AddListener(R (*function)(Element&)) {
        if (function == nullptr) return;
        const Key key = MakeKey(static_cast<const void*>(nullptr), function);
        if (Find(key)) return;
        Add([function](Element& e) { function(e); }, key, {});
    }

    void RemoveListener(ListenerId id) {
        for (auto& s : state_->slots)
            if (s->live && s->id == id) Kill(*s);
        state_->Compact();
    }
    template <class O, class R>
    void RemoveListener(O* object, R (O::*method)(Element&)) {
        if (Slot* s = Find(MakeKey(object, method))) Kill(*s);
        state_->Compact();
    }
    template <class R>
    void RemoveListener(R (*function)(Element&)) {
        if (Slot* s = Find(MakeKey(static_cast<const void*>(nullptr), function))) Kill(*s);
        state_->Compact();
    }

    int ListenerCount() const {
        int n = 0;
        for (const auto& s : state_->slots)
            if (s->live && !s->Dead()) ++n;
        return n;
    }

    void Raise(Element& element) {
        std::shared_ptr<State> state = state_;  // a handler may destroy the element
        ++state->raising;
        struct Guard {
            State& s;
            ~Guard() {
                --s.raising;
                s.Compact();
            }
        } guard{*state};
        const std::size_t count = state->slots.size();
        for (std::size_t i = 0; i < count; ++i) {
            Slot* slot = state->slots[i].get();
            if (!slot->live) continue;
            if (slot->Dead()) {
                slot->live = false;
                state->dirty = true;
                continue;
            }
            slot->handler(element);
        }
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
        ListenerId id = 0;
        Handler handler;
        Key key;
        Engine::WeakHandle<Engine::Component> guard;
        bool guarded = false;
        bool live = true;
        bool Dead() const { return guarded && guard.Get() == nullptr; }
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
            keep.reserve(slots.size());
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
    Slot* Find(const Key& key) const {
        for (auto& s : state_->slots)
            if (s->live && !s->Dead() && s->key.Valid() && s->key == key) return s.get();
        return nullptr;
    }
    ListenerId Add(Handler handler, Key key, Engine::WeakHandle<Engine::Component> guard) {
        auto slot = std::make_unique<Slot>();
        slot->id = state_->nextId++;
        slot->handler = std::move(handler);
        slot->key = key;
        slot->guarded = guard.Get() != nullptr;
        slot->guard = std::move(guard);
        const ListenerId id = slot->id;
        state_->slots.push_back(std::move(slot));
        return id;
    }
    void Kill(Slot& s) {
        s.live = false;
        state_->dirty = true;
    }

    std::shared_ptr<State> state_ = std::make_shared<State>();
};

template <class T>
class ElementFor : public Element, public Engine::UI::IPointerClickHandler {
public:
    using ValueType = T;
    using ClickEvent = ElementClickEvent<T>;

    ClickEvent& OnClick() { return onClick_; }

    bool Interactable() const { return interactable_; }
    void SetInteractable(bool value) { interactable_ = value; }

    const T& Value() const { return value_; }
    void SetValue(T value) { value_ = std::move(value); }

    // Keeps the value, then lets the element fill itself from it.
    void SetUp(T value) {
        value_ = std::move(value);
        OnSetUp(value_);
    }

    // The click entry of the event system: the element's own reaction first, then the
    // handlers. The event's data is not read.
    void OnPointerClick(Engine::UI::PointerEventData& /*eventData*/) override {
        if (!interactable_) return;
        OnClicked();
        onClick_.Raise(*this);
    }

    static void DeclareType(Engine::Reflect::TypeBuilder<ElementFor<T>>& type) {
        type.template Base<Element>();
    }

protected:
    virtual void OnClicked() = 0;
    virtual void OnSetUp(const T& value) = 0;

private:
    ClickEvent onClick_;
    bool interactable_ = true;
    T value_{};
};

}  // namespace Brevanto::Utils::UI
