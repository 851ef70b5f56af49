#pragma once
// A copyable type-erased callable that keeps small callables inside itself, so registering a
// callback with a few captures never touches the heap. Larger callables (or ones whose move
// may throw) live on the heap, as with std::function.
//
// Two SmallFunctions of the same signature and different room convert into each other; a
// callable that fits the target's room is moved across without a new allocation.

#include <cstddef>
#include <cstring>
#include <functional>
#include <new>
#include <type_traits>
#include <utility>

namespace Brevanto::Promises {

template <class Signature, std::size_t Room = 40>
class SmallFunction;

namespace Detail {

template <class R, class... Args>
struct CallableOps {
    R (*invoke)(void* storage, Args... args);
    // Move-constructs into dst and destroys the source; null when copying the bytes will do.
    void (*relocate)(void* dst, void* src) noexcept;
    void (*copy)(void* dst, const void* src);
    // Null when there is nothing to destroy.
    void (*destroy)(void* storage) noexcept;
    // Bytes of room the stored form needs (the callable itself, or one pointer on the heap).
    std::size_t size;
    bool onHeap;
};

template <class F>
inline constexpr bool kFitsInline = alignof(F) <= alignof(void*) && std::is_nothrow_move_constructible_v<F>;

// Callables that are plain bytes move by copying the whole room and need no destruction.
template <class F>
inline constexpr bool kPlainBytes = std::is_trivially_copyable_v<F>&& std::is_trivially_destructible_v<F>;

template <class F, class R, class... Args>
struct InlineOps {
    static R Invoke(void* s, Args... args) {
        return std::invoke(*static_cast<F*>(s), std::forward<Args>(args)...);
    }
    static void Relocate(void* dst, void* src) noexcept {
        F* from = static_cast<F*>(src);
        ::new (dst) F(std::move(*from));
        from->~F();
    }
    static void Copy(void* dst, const void* src) { ::new (dst) F(*static_cast<const F*>(src)); }
    static void Destroy(void* s) noexcept { static_cast<F*>(s)->~F(); }
    static constexpr CallableOps<R, Args...> kOps{&Invoke,   kPlainBytes<F> ? nullptr : &Relocate,
                                                  &Copy,     kPlainBytes<F> ? nullptr : &Destroy,
                                                  sizeof(F), false};
};

template <class F, class R, class... Args>
struct HeapOps {
    static F*& Ptr(void* s) { return *static_cast<F**>(s); }
    static R Invoke(void* s, Args... args) { return std::invoke(*Ptr(s), std::forward<Args>(args)...); }
    static void Relocate(void* dst, void* src) noexcept {
        ::new (dst) F*(Ptr(src));
        Ptr(src) = nullptr;
    }
    static void Copy(void* dst, const void* src) { ::new (dst) F*(new F(**static_cast<F* const*>(src))); }
    static void Destroy(void* s) noexcept { delete Ptr(s); }
    static constexpr CallableOps<R, Args...> kOps{&Invoke, &Relocate, &Copy, &Destroy, sizeof(F*), true};
};

template <class T>
struct IsSmallFunction : std::false_type {};
template <class S, std::size_t N>
struct IsSmallFunction<SmallFunction<S, N>> : std::true_type {};

template <class T>
struct IsStdFunction : std::false_type {};
template <class S>
struct IsStdFunction<std::function<S>> : std::true_type {};

}  // namespace Detail

template <class R, class... Args, std::size_t Room>
class SmallFunction<R(Args...), Room> {
    static_assert(Room >= sizeof(void*), "room must hold at least a pointer");
    using Ops = Detail::CallableOps<R, Args...>;

    template <class, std::size_t>
    friend class SmallFunction;

public:
    static constexpr std::size_t kRoom = Room;

    SmallFunction() noexcept = default;
    SmallFunction(std::nullptr_t) noexcept {}

    template <class F, class D = std::decay_t<F>>
    requires(!Detail::IsSmallFunction<D>::value && std::is_invocable_r_v<R, D&, Args...> &&
             std::is_copy_constructible_v<D>) SmallFunction(F&& callable) {
        if constexpr (std::is_pointer_v<D> || std::is_member_pointer_v<D> ||
                      Detail::IsStdFunction<D>::value) {
            if (callable == nullptr) return;
        }
        Emplace<D>(std::forward<F>(callable));
    }

    SmallFunction(const SmallFunction& other) { CopyFrom(other); }
    SmallFunction(SmallFunction&& other) noexcept { MoveFrom(other); }

    // Across rooms: adopt the stored callable when it fits, otherwise keep the other one whole.
    template <std::size_t N>
    requires(N != Room) SmallFunction(SmallFunction<R(Args...), N>&& other) {
        if (!other.ops_) return;
        if (other.ops_->size <= Room) {
            if (other.ops_->relocate) {
                other.ops_->relocate(storage_, other.storage_);
            } else {
                std::memcpy(storage_, other.storage_, other.ops_->size);
            }
            ops_ = other.ops_;
            other.ops_ = nullptr;
        } else {
            Emplace<SmallFunction<R(Args...), N>>(std::move(other));
        }
    }
    template <std::size_t N>
    requires(N != Room) SmallFunction(const SmallFunction<R(Args...), N>& other) {
        if (!other.ops_) return;
        if (other.ops_->size <= Room) {
            other.ops_->copy(storage_, other.storage_);
            ops_ = other.ops_;
        } else {
            Emplace<SmallFunction<R(Args...), N>>(other);
        }
    }

    SmallFunction& operator=(const SmallFunction& other) {
        if (this != &other) {
            SmallFunction copy(other);
            Reset();
            MoveFrom(copy);
        }
        return *this;
    }
    SmallFunction& operator=(SmallFunction&& other) noexcept {
        if (this != &other) {
            Reset();
            MoveFrom(other);
        }
        return *this;
    }
    SmallFunction& operator=(std::nullptr_t) noexcept {
        Reset();
        return *this;
    }

    ~SmallFunction() { Reset(); }

    explicit operator bool() const noexcept { return ops_ != nullptr; }

    R operator()(Args... args) const {
        if (!ops_) throw std::bad_function_call();
        return ops_->invoke(const_cast<unsigned char*>(storage_), std::forward<Args>(args)...);
    }

    // The call for a function known to hold a callable (the lists test each entry first).
    R CallStored(Args... args) const {
        return ops_->invoke(const_cast<unsigned char*>(storage_), std::forward<Args>(args)...);
    }

    // True when the callable sits inside this object (no heap block behind it).
    bool IsInline() const noexcept { return ops_ != nullptr && !ops_->onHeap; }

    void Reset() noexcept {
        if (ops_) {
            if (ops_->destroy) ops_->destroy(storage_);
            ops_ = nullptr;
        }
    }

private:
    template <class D, class F>
    void Emplace(F&& callable) {
        if constexpr (sizeof(D) <= Room && Detail::kFitsInline<D>) {
            ::new (static_cast<void*>(storage_)) D(std::forward<F>(callable));
            ops_ = &Detail::InlineOps<D, R, Args...>::kOps;
        } else {
            ::new (static_cast<void*>(storage_)) D*(new D(std::forward<F>(callable)));
            ops_ = &Detail::HeapOps<D, R, Args...>::kOps;
        }
    }

    void CopyFrom(const SmallFunction& other) {
        if (!other.ops_) return;
        other.ops_->copy(storage_, other.storage_);
        ops_ = other.ops_;
    }
    void MoveFrom(SmallFunction& other) noexcept {
        if (!other.ops_) return;
        if (other.ops_->relocate) {
            other.ops_->relocate(storage_, other.storage_);
        } else {
            std::memcpy(storage_, other.storage_, Room);
        }
        ops_ = other.ops_;
        other.ops_ = nullptr;
    }

    const Ops* ops_ = nullptr;
    alignas(void*) unsigned char storage_[Room];
};

}  // namespace Brevanto::Promises
