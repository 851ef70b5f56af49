#pragma once
// ElementFor<T>: a list element bound to a value of type T. SetUp keeps the value and lets the
// subclass fill itself (OnSetUp); a click on the element (through the event system) runs the
// subclass's OnClicked and then raises OnClick with the element itself.

#include <cstdint>
#include <functional>
#include <type_traits>
#include <utility>

#include "platform/engine/SubscriberList.h"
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
    using Key = Engine::Detail::HandlerKey;
    // Set for a handler on a component: dead once the component is destroyed.
    struct OwnerGuard {
        Engine::WeakHandle<Engine::Component> owner;
        bool guarded = false;
        bool Dead() const { return guarded && owner.Get() == nullptr; }
    };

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
        return list_.Add(std::move(handler));
    }
    template <class O, class R>
    void AddListener(O* object, R (O::*method)(Element&)) {
        if (object == nullptr || method == nullptr) return;
        const Key key = Key::Of(object, method);
        if (list_.Contains(key)) return;
        OwnerGuard guard;
        if constexpr (std::is_base_of_v<Engine::Component, O>) {
            guard.owner = object;
            if (guard.owner.Get() == nullptr) return;  // already destroyed
            guard.guarded = true;
        }
        list_.Add([object, method](Element& e) { (object->*method)(e); }, key, std::move(guard));
    }
    template <class R>
    void AddListener(R (*function)(Element&)) {
        if (function == nullptr) return;
        const Key key = Key::OfFunction(function);
        if (list_.Contains(key)) return;
        list_.Add([function](Element& e) { function(e); }, key);
    }

    void RemoveListener(ListenerId id) { list_.RemoveId(id); }
    template <class O, class R>
    void RemoveListener(O* object, R (O::*method)(Element&)) {
        list_.RemoveKey(Key::Of(object, method));
    }
    template <class R>
    void RemoveListener(R (*function)(Element&)) {
        list_.RemoveKey(Key::OfFunction(function));
    }

    int ListenerCount() const { return list_.Count(); }

    // A handler may destroy the element.
    void Raise(Element& element) { list_.Raise(element); }

private:
    Engine::Detail::SubscriberList<OwnerGuard, Element&> list_;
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
