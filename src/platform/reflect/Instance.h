#pragma once
// An object made from a type descriptor, owned until it is released as one of its bases.

#include <memory>
#include <type_traits>
#include <typeindex>
#include <utility>

namespace Engine::Reflect {

class TypeInfo;

class Instance {
public:
    Instance() = default;
    Instance(const TypeInfo* type, void* object, void (*destroy)(void*))
        : type_(type), object_(object), destroy_(destroy) {}
    Instance(Instance&& other) noexcept { Swap(other); }
    Instance& operator=(Instance&& other) noexcept {
        Instance moved(std::move(other));
        Swap(moved);
        return *this;
    }
    Instance(const Instance&) = delete;
    Instance& operator=(const Instance&) = delete;
    ~Instance() {
        if (object_ != nullptr) destroy_(object_);
    }

    explicit operator bool() const { return object_ != nullptr; }
    const TypeInfo* Type() const { return type_; }
    // The object as its own registered type.
    void* Get() const { return object_; }

    // The object as a T (a base, an interface or the type itself), or nullptr.
    template <class T>
    T* As() const;

    // Hands the object over as a T. Answers nullptr and keeps the object when it is no T, or when
    // T is a base without a virtual destructor (deleting through it would be wrong).
    template <class T>
    std::unique_ptr<T> Release();

private:
    void Swap(Instance& other) noexcept {
        std::swap(type_, other.type_);
        std::swap(object_, other.object_);
        std::swap(destroy_, other.destroy_);
    }

    const TypeInfo* type_ = nullptr;
    void* object_ = nullptr;
    void (*destroy_)(void*) = nullptr;
};

}  // namespace Engine::Reflect
