#pragma once
// WeakHandle<T>: a reference to a scene object or component that reads as null once the
// object is destroyed. The object owns a small shared flag; handles share it, so a handle is
// one pointer plus one counted reference and Get() is a load and a test. Copying a handle is
// safe on any thread; Get() is meant for the main thread, where objects are destroyed.
// Dereferencing (-> or *) a handle whose object is gone, or an empty one, is a fault that a
// debug check stops at the dereference; Get() is the way to ask.

#include <atomic>
#include <cstddef>
#include <type_traits>
#include <utility>

#include "platform/log/DebugChecks.h"

namespace Engine {

class GameObject;
class Component;

namespace Detail {

struct WeakFlag {
    std::atomic<int> refs{1};
    bool alive = true;
};

// Counted reference to a WeakFlag.
class WeakFlagRef {
public:
    WeakFlagRef() = default;
    static WeakFlagRef Make() {
        WeakFlagRef r;
        r.flag_ = new WeakFlag();
        return r;
    }
    WeakFlagRef(const WeakFlagRef& o) : flag_(o.flag_) {
        if (flag_) flag_->refs.fetch_add(1, std::memory_order_relaxed);
    }
    WeakFlagRef(WeakFlagRef&& o) noexcept : flag_(o.flag_) { o.flag_ = nullptr; }
    WeakFlagRef& operator=(const WeakFlagRef& o) {
        WeakFlagRef copy(o);
        std::swap(flag_, copy.flag_);
        return *this;
    }
    WeakFlagRef& operator=(WeakFlagRef&& o) noexcept {
        std::swap(flag_, o.flag_);
        return *this;
    }
    ~WeakFlagRef() { Reset(); }

    void Reset() {
        if (flag_ && flag_->refs.fetch_sub(1, std::memory_order_acq_rel) == 1) delete flag_;
        flag_ = nullptr;
    }
    bool Alive() const { return flag_ && flag_->alive; }
    void Kill() {
        if (flag_) flag_->alive = false;
    }
    bool Empty() const { return flag_ == nullptr; }

private:
    WeakFlag* flag_ = nullptr;
};

// The flag of a live object or component (created on first use); empty for null.
WeakFlagRef FlagOf(const GameObject* object);
WeakFlagRef FlagOf(const Component* component);

}  // namespace Detail

template <class T>
class WeakHandle {
public:
    WeakHandle() = default;
    WeakHandle(std::nullptr_t) {}

    // From a live object or component. For an interface type the pointer is cross-cast to its
    // component; a pointer that is neither gives an empty handle.
    WeakHandle(T* pointer) { Assign(pointer); }

    template <class U>
    requires(std::is_convertible_v<U*, T*> && !std::is_same_v<U, T>) WeakHandle(const WeakHandle<U>& other)
        : pointer_(other.pointer_), flag_(other.flag_) {}

    // Built by the engine from a pointer and the flag of the object that owns it.
    static WeakHandle FromParts(T* pointer, Detail::WeakFlagRef flag) {
        WeakHandle h;
        if (pointer && flag.Alive()) {
            h.pointer_ = pointer;
            h.flag_ = std::move(flag);
        }
        return h;
    }

    T* Get() const { return flag_.Alive() ? pointer_ : nullptr; }
    explicit operator bool() const { return flag_.Alive(); }
    T* operator->() const {
        BREVANTO_DEBUG_CHECK(flag_.Alive(), "a handle to a destroyed or no object dereferenced");
        return Get();
    }
    T& operator*() const {
        BREVANTO_DEBUG_CHECK(flag_.Alive(), "a handle to a destroyed or no object dereferenced");
        return *Get();
    }
    void Reset() {
        pointer_ = nullptr;
        flag_.Reset();
    }

    // Two handles are equal when they name the same object (or are both empty or dead).
    bool operator==(const WeakHandle& o) const { return Get() == o.Get(); }
    bool operator==(std::nullptr_t) const { return Get() == nullptr; }

    // The raw pointer recorded at creation, even after destruction (for keys, never deref).
    T* Address() const { return pointer_; }

private:
    template <class U>
    friend class WeakHandle;

    void Assign(T* pointer) {
        if (!pointer) return;
        if constexpr (std::is_base_of_v<GameObject, std::remove_cv_t<T>> ||
                      std::is_base_of_v<Component, std::remove_cv_t<T>>) {
            flag_ = Detail::FlagOf(pointer);
        } else if constexpr (std::is_polymorphic_v<T>) {
            flag_ = Detail::FlagOf(dynamic_cast<const Component*>(pointer));
        }
        if (flag_.Alive())
            pointer_ = pointer;
        else
            flag_.Reset();
    }

    T* pointer_ = nullptr;
    Detail::WeakFlagRef flag_;
};

}  // namespace Engine
