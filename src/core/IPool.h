#pragma once
// A pool hands out free items, makes a new one whenever none is free (pools never refuse) and
// takes items back. Pools are shared between threads: every operation holds the pool's lock,
// and the items' hooks (TakeFromPool, ReturnToPool, Dispose) run under it.

#include "core/IPooled.h"

namespace Brevanto::Core::Pooling {

class IPool {
public:
    virtual ~IPool() = default;

    // Takes an item; nullptr when it is not a T (it still counts as taken).
    template <class T>
    T* Take() {
        return dynamic_cast<T*>(TakePooled());
    }
    virtual void Return(IPooled& item) = 0;
    virtual void WarmUp(int capacity) = 0;
    virtual void ReturnAll() = 0;

protected:
    // The untyped take behind Take<T>().
    virtual IPooled* TakePooled() = 0;
};

}  // namespace Brevanto::Core::Pooling
