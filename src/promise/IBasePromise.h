#pragma once
// What every promise kind offers, whatever it carries.

#include <cstdint>

#include "promise/PromiseState.h"

namespace Brevanto::Promises {

template <class T>
class Ref;

class IBasePromise {
public:
    // Unique among all promises in use, of every kind.
    virtual int32_t Id() const = 0;
    virtual PromiseState CurrentState() const = 0;

protected:
    IBasePromise() = default;
    IBasePromise(const IBasePromise&) = delete;
    IBasePromise& operator=(const IBasePromise&) = delete;
    // Promises are recycled, never deleted through an interface.
    ~IBasePromise() = default;

    // One holder more or less; the last release recycles the promise. Only Ref calls these.
    virtual void Retain() const noexcept = 0;
    virtual void Release() const noexcept = 0;

    template <class>
    friend class Ref;
};

}  // namespace Brevanto::Promises
