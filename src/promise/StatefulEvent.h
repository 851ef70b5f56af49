#pragma once
// An observable value: the owner sets it, readers follow it through the IStatefulEvent view.
//
// SetValue raises both events on every call, also with the value it already holds; owners that
// want events only on a change compare first. Handlers run on the setting thread, before
// SetValue returns. Raising walks the subscriber list as it was when that raise began, so a
// handler that adds or removes handlers affects later raises only.
//
// The subscriber lists take no lock (HandlerList): each add or remove builds a new list and
// installs it with a compare-and-swap. Value itself is not synchronised.

#include <cstdint>
#include <functional>
#include <string>
#include <type_traits>
#include <utility>

#include "promise/HandlerList.h"
#include "promise/IStatefulEvent.h"

namespace Brevanto::Core {

template <class T>
class StatefulEvent : public IStatefulEvent<T> {
    using ChangedList = HandlerList<ValueHanlder<T>>;
    using DeltaList = HandlerList<ValueDeltaHadnler<T>>;

public:
    explicit StatefulEvent(T defaultValue = T{})
        : onValueChanged_(InitialChangedList()),
          onValueChangedDelta_(InitialDeltaList()),
          value_(std::move(defaultValue)) {}

    StatefulEvent(const StatefulEvent&) = delete;
    StatefulEvent& operator=(const StatefulEvent&) = delete;

    T Value() const override { return value_; }

    // Stores the value and raises OnValueChanged, then OnValueChangedDelta. A handler that
    // throws ends the raise there; the value stays stored and the exception reaches the caller.
    void SetValue(T newValue) {
        const T oldValue = value_;
        value_ = newValue;
        onValueChanged_.Raise(newValue);
        onValueChangedDelta_.Raise(oldValue, newValue);
    }

    void SetValueWithoutNotify(T newValue) { value_ = std::move(newValue); }

    // An empty handler changes nothing; the built-in first entry is never removed.
    void AddOnValueChanged(ValueHanlder<T> handler) override {
        if (handler) onValueChanged_.Add(handler);
    }
    void RemoveOnValueChanged(ValueHanlder<T> handler) override {
        if (handler) onValueChanged_.Remove(handler, 1);
    }
    void AddOnValueChangedDelta(ValueDeltaHadnler<T> handler) override {
        if (handler) onValueChangedDelta_.Add(handler);
    }
    void RemoveOnValueChangedDelta(ValueDeltaHadnler<T> handler) override {
        if (handler) onValueChangedDelta_.Remove(handler, 1);
    }

    // True for another observable of the same T holding an equal value; subscribers play no part.
    template <class U>
    bool Equals(const U* other) const {
        if constexpr (std::is_base_of_v<StatefulEvent, U>) {
            return other != nullptr && static_cast<const StatefulEvent*>(other)->value_ == value_;
        } else if constexpr (std::is_polymorphic_v<U>) {
            const auto* same = dynamic_cast<const StatefulEvent*>(other);
            return same != nullptr && same->value_ == value_;
        } else {
            return false;
        }
    }
    bool Equals(std::nullptr_t) const { return false; }

    // The value's hash plus 0x8C8923FA, wrapping in 32 bits.
    int32_t GetHashCode() const { return static_cast<int32_t>(ValueHash(value_) + 0x8C8923FAu); }

    std::string ToString() const override {
        if constexpr (std::is_same_v<T, bool>) {
            return value_ ? "True" : "False";
        } else if constexpr (std::is_arithmetic_v<T>) {
            return std::to_string(value_);
        } else if constexpr (std::is_convertible_v<const T&, std::string>) {
            return std::string(value_);
        } else if constexpr (requires(const T& v) { v.ToString(); }) {
            return value_.ToString();
        } else {
            return {};
        }
    }

private:
    // The do-nothing handler every list starts with; nothing outside can build one equal to it.
    struct BuiltIn {};

    static std::uint32_t ValueHash(const T& value) {
        if constexpr (std::is_same_v<T, bool>) {
            return value ? 1u : 0u;
        } else if constexpr (std::is_integral_v<T> && sizeof(T) <= 4) {
            return static_cast<std::uint32_t>(static_cast<std::int32_t>(value));
        } else if constexpr (std::is_integral_v<T> && sizeof(T) == 8) {
            const auto bits = static_cast<std::uint64_t>(value);
            return static_cast<std::uint32_t>(bits) ^ static_cast<std::uint32_t>(bits >> 32);
        } else {
            return static_cast<std::uint32_t>(std::hash<T>{}(value));
        }
    }

    template <class Handler>
    static Handler MakeBuiltIn() {
        Handler handler;
        handler.kind_ = &Handler::template Kind<BuiltIn>::tag;
        handler.invoke_ = [](const Handler&, auto...) {};
        return handler;
    }

    // Made on the first construction of an observable of this T and shared by all of them.
    static const typename ChangedList::Node* InitialChangedList() {
        static const auto* list = new typename ChangedList::Node{{MakeBuiltIn<ValueHanlder<T>>()}};
        return list;
    }
    static const typename DeltaList::Node* InitialDeltaList() {
        static const auto* list = new typename DeltaList::Node{{MakeBuiltIn<ValueDeltaHadnler<T>>()}};
        return list;
    }

    ChangedList onValueChanged_;
    DeltaList onValueChangedDelta_;
    T value_;
};

}  // namespace Brevanto::Core
