#pragma once
// Base of pooled objects: tracks Active and forwards to the owning pool, with hooks for the
// moments an item is handed out and given back.

#include <atomic>

#include "core/IPool.h"
#include "core/IPooled.h"

namespace Brevanto::Core::Pooling {

class BasePooled : public IPooled {
public:
    void Init(IPool& pool) override;
    void TakeFromPool() override;
    // Clears Active, gives the item to its pool, then runs OnReturnedToPool.
    void ReturnToPool() override;
    bool Active() const override { return active_.load(std::memory_order_acquire); }

    int InitialPoolCapacity() const override { return 100; }
    virtual void OnTakenFromPool() {}
    virtual void OnReturnedToPool() {}
    void Dispose() override = 0;

protected:
    IPool* pool = nullptr;

private:
    // Read by any thread that walks a pool's taken items.
    std::atomic<bool> active_{false};
};

}  // namespace Brevanto::Core::Pooling
