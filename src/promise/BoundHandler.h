#pragma once
// A handler that compares equal to another built the same way: the same function on the same
// target. Subscribers unsubscribe by building an equal handler again, so a handler is a target
// plus a function identity, not an opaque callable.
//
//   BoundHandler<void(int)>(&OnCount)                      a plain function
//   BoundHandler<void(int)>(this, &Panel::OnCount)         a member function on an object
//   BoundHandler<void(int)>::Bind(this, [this](int) {})    a callable; its type is the function
//
// Two handlers bound with Bind are equal when their targets are equal and the callables are of
// the same type (the same lambda expression), whatever they captured.

#include <cstring>
#include <memory>
#include <type_traits>
#include <utility>

namespace Brevanto::Core {

template <class Signature>
class BoundHandler;

template <class... Args>
class BoundHandler<void(Args...)> {
    struct Probe {
        void Method();
    };
    // Room for any member function pointer (two words on this platform).
    static constexpr std::size_t kFunctionRoom = sizeof(void(Probe::*)());

    // One distinct address per kind of function; a writable variable, so it is never merged
    // with another one.
    template <class Key>
    struct Kind {
        static inline char tag = 0;
    };

public:
    BoundHandler() noexcept = default;

    BoundHandler(void (*function)(Args...)) noexcept {
        if (function == nullptr) return;
        Store(function);
        kind_ = &Kind<void (*)(Args...)>::tag;
        invoke_ = [](const BoundHandler& h, Args... args) {
            h.template Load<void (*)(Args...)>()(std::forward<Args>(args)...);
        };
    }

    template <class Object, class Class, class... Params>
    requires std::is_base_of_v<Class, Object> &&(sizeof...(Params) == sizeof...(Args))
        BoundHandler(Object* target, void (Class::*method)(Params...)) noexcept {
        using Method = void (Class::*)(Params...);
        if (target == nullptr || method == nullptr) return;
        target_ = static_cast<Class*>(target);
        Store(method);
        kind_ = &Kind<Method>::tag;
        invoke_ = [](const BoundHandler& h, Args... args) {
            Class* object = static_cast<Class*>(const_cast<void*>(h.target_));
            (object->*h.template Load<Method>())(std::forward<Args>(args)...);
        };
    }

    template <class Object, class Class, class... Params>
    requires std::is_base_of_v<Class, Object> &&(sizeof...(Params) == sizeof...(Args))
        BoundHandler(const Object* target, void (Class::*method)(Params...) const) noexcept {
        using Method = void (Class::*)(Params...) const;
        if (target == nullptr || method == nullptr) return;
        target_ = static_cast<const Class*>(target);
        Store(method);
        kind_ = &Kind<Method>::tag;
        invoke_ = [](const BoundHandler& h, Args... args) {
            const Class* object = static_cast<const Class*>(h.target_);
            (object->*h.template Load<Method>())(std::forward<Args>(args)...);
        };
    }

    // target may be null for a callable that stands for a plain function.
    template <class F, class D = std::decay_t<F>>
    requires std::is_invocable_v<const D&, Args...>
    static BoundHandler Bind(const void* target, F&& callable) {
        BoundHandler h;
        h.target_ = target;
        h.kind_ = &Kind<D>::tag;
        h.callable_ = std::make_shared<const D>(std::forward<F>(callable));
        h.invoke_ = [](const BoundHandler& self, Args... args) {
            (*static_cast<const D*>(self.callable_.get()))(std::forward<Args>(args)...);
        };
        return h;
    }

    explicit operator bool() const noexcept { return invoke_ != nullptr; }

    void operator()(Args... args) const {
        if (invoke_) invoke_(*this, std::forward<Args>(args)...);
    }

    bool operator==(const BoundHandler& other) const noexcept {
        return target_ == other.target_ && kind_ == other.kind_ &&
               std::memcmp(function_, other.function_, kFunctionRoom) == 0;
    }

    const void* Target() const noexcept { return target_; }

private:
    template <class Fn>
    void Store(Fn fn) noexcept {
        static_assert(sizeof(Fn) <= kFunctionRoom && std::is_trivially_copyable_v<Fn>);
        std::memcpy(function_, &fn, sizeof(Fn));
    }
    template <class Fn>
    Fn Load() const noexcept {
        Fn fn;
        std::memcpy(&fn, function_, sizeof(Fn));
        return fn;
    }

    template <class U>
    friend class StatefulEvent;

    const void* target_ = nullptr;
    const void* kind_ = nullptr;
    alignas(void*) unsigned char function_[kFunctionRoom] = {};
    std::shared_ptr<const void> callable_;
    void (*invoke_)(const BoundHandler&, Args...) = nullptr;
};

}  // namespace Brevanto::Core
