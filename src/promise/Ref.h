#pragma once
// A shared handle to a pooled promise. Every handle is one holder; when the last handle lets
// go, the promise recycles itself into its pool (it is never deleted). The count lives in the
// promise, so handing a promise around allocates nothing.

#include <cstddef>
#include <type_traits>
#include <utility>

namespace Brevanto::Promises {

template <class T>
class Ref {
    template <class>
    friend class Ref;

public:
    using element_type = T;

    Ref() noexcept = default;
    Ref(std::nullptr_t) noexcept {}

    // Adds a holder to an object that already has at least one.
    explicit Ref(T* object) noexcept : ptr_(object) {
        if (ptr_) ptr_->Retain();
    }

    Ref(const Ref& other) noexcept : ptr_(other.ptr_) {
        if (ptr_) ptr_->Retain();
    }
    Ref(Ref&& other) noexcept : ptr_(std::exchange(other.ptr_, nullptr)) {}

    template <class U>
    requires std::is_convertible_v<U*, T*> Ref(const Ref<U>& other)
    noexcept : ptr_(other.ptr_) {
        if (ptr_) ptr_->Retain();
    }
    template <class U>
    requires std::is_convertible_v<U*, T*> Ref(Ref<U>&& other)
    noexcept : ptr_(std::exchange(other.ptr_, nullptr)) {}

    [[gnu::always_inline]] ~Ref() { Reset(); }

    Ref& operator=(const Ref& other) noexcept {
        Ref(other).Swap(*this);
        return *this;
    }
    Ref& operator=(Ref&& other) noexcept {
        Ref(std::move(other)).Swap(*this);
        return *this;
    }
    Ref& operator=(std::nullptr_t) noexcept {
        Reset();
        return *this;
    }

    [[gnu::always_inline]] void Reset() noexcept {
        if (T* old = std::exchange(ptr_, nullptr)) old->Release();
    }
    void Swap(Ref& other) noexcept { std::swap(ptr_, other.ptr_); }

    T* Get() const noexcept { return ptr_; }
    T* operator->() const noexcept { return ptr_; }
    T& operator*() const noexcept { return *ptr_; }
    explicit operator bool() const noexcept { return ptr_ != nullptr; }

    template <class U>
    bool operator==(const Ref<U>& other) const noexcept {
        if constexpr (std::is_convertible_v<U*, T*>) {
            return ptr_ == static_cast<T*>(other.Get());
        } else if constexpr (std::is_convertible_v<T*, U*>) {
            return static_cast<U*>(ptr_) == other.Get();
        } else {
            return static_cast<const void*>(ptr_) == static_cast<const void*>(other.Get());
        }
    }
    bool operator==(std::nullptr_t) const noexcept { return ptr_ == nullptr; }

    // Takes over a holder the caller already counted (used by the pools).
    static Ref Adopt(T* object) noexcept {
        Ref r;
        r.ptr_ = object;
        return r;
    }

private:
    T* ptr_ = nullptr;
};

}  // namespace Brevanto::Promises
