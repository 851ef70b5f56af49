#pragma once
// An object that lives in a pool: made by the pool's factory, handed out and given back many times.

namespace Brevanto::Core::Pooling {

class IPool;

class IPooled {
public:
    virtual ~IPooled() = default;

    // Called once, right after the factory made the item.
    virtual void Init(IPool& pool) = 0;
    // The item is being handed out.
    virtual void TakeFromPool() = 0;
    // The item gives itself back to its pool.
    virtual void ReturnToPool() = 0;
    // Suggested number of items to create up front for a pool of this kind.
    virtual int InitialPoolCapacity() const = 0;
    // True while handed out.
    virtual bool Active() const = 0;
    // Releases what the item holds; called when its pool is disposed.
    virtual void Dispose() = 0;
};

}  // namespace Brevanto::Core::Pooling
