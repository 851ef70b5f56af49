#pragma once
// The pool of any IPooled items. Items are made by the owner's factory and owned by the pool
// until it is disposed or destroyed; a taker holds a plain pointer to a taken item until it
// gives it back, and the pool must outlive its items' use.
//
// Only pools made by Create are registered; DisposeAllPools (the application's unload)
// disposes and forgets them. Every operation is guarded by the pool's own lock.

#include <functional>
#include <memory>
#include <mutex>
#include <typeinfo>
#include <unordered_map>
#include <vector>

#include "core/IPool.h"
#include "core/IPooled.h"

namespace Brevanto::Core::Pooling {

class Pool : public IPool {
public:
    using Factory = std::function<std::unique_ptr<IPooled>()>;

    // An unregistered pool.
    explicit Pool(Factory createInstanceHandler);
    ~Pool() override;
    Pool(const Pool&) = delete;
    Pool& operator=(const Pool&) = delete;

    // A new pool, added to the registry.
    static std::shared_ptr<Pool> Create(Factory createInstanceHandler);

    // Hands out the top free item, making one when none is free.
    IPooled* Take();
    template <class T>
    T* Take() {
        return dynamic_cast<T*>(Take());
    }
    // Puts the item back among the free ones. An item that is already free stays there once,
    // so a second return never lets two takers share it. An item that was not taken from this
    // pool joins the free items (it is not owned: its maker keeps it alive).
    void Return(IPooled& item) override;
    // Every taken item returns itself, the last taken first.
    void ReturnAll() override;
    // Makes capacity free items and room to take them without growing the taken list.
    void WarmUp(int capacity) override;

    // The handler sees each taken item from the first; it may return items as it goes.
    void ForEachActiveItem(const std::function<void(IPooled&)>& handler);
    // The taken items from the first, each as a T; std::bad_cast when one is not a T.
    template <class T>
    std::vector<T*> GetActiveItems() const;

    // Disposes and frees the free items, top of the stack first; taken items stay as they are.
    void Dispose();

    static void DisposeAllPools();
    static int PoolsCount();
    // std::out_of_range outside the registry.
    static std::shared_ptr<Pool> GetPool(int index);

    int FreeCount() const;
    int ActiveCount() const;

protected:
    IPooled* TakePooled() override { return Take(); }

private:
    void AddNewItem();

    // Recursive: the items' hooks call back into the pool (ReturnToPool calls Return).
    mutable std::recursive_mutex lock_;
    Factory createInstanceHandler_;
    std::vector<IPooled*> poolStack_;
    std::vector<IPooled*> activeItems_;
    std::unordered_map<const IPooled*, std::unique_ptr<IPooled>> owned_;
};

template <class T>
std::vector<T*> Pool::GetActiveItems() const {
    std::lock_guard guard(lock_);
    std::vector<T*> items;
    items.reserve(activeItems_.size());
    for (IPooled* item : activeItems_) {
        T* converted = dynamic_cast<T*>(item);
        if (!converted) throw std::bad_cast();
        items.push_back(converted);
    }
    return items;
}

}  // namespace Brevanto::Core::Pooling
