#pragma once
// A pool of one IPooled type without registry or disposal, which tells its listeners of every
// item given back (including the returns made while new items are added).

#include <algorithm>
#include <functional>
#include <memory>
#include <mutex>
#include <stdexcept>
#include <type_traits>
#include <utility>
#include <vector>

#include "core/IPool.h"
#include "core/IPooled.h"
#include "platform/engine/Event.h"

namespace Brevanto::Core::Pooling {

template <class P>
class SimplePool : public IPool {
    static_assert(std::is_base_of_v<IPooled, P>, "SimplePool items must be IPooled");

public:
    using Factory = std::function<std::unique_ptr<P>()>;

    explicit SimplePool(Factory instanceHadnler) : instanceHadnler_(std::move(instanceHadnler)) {
        OnItemReturnedToPool.AllowRaisesFromAnyThread();  // raised under lock_ by any thread
    }
    SimplePool(const SimplePool&) = delete;
    SimplePool& operator=(const SimplePool&) = delete;

    P* Take() {
        std::lock_guard guard(lock_);
        if (instances_.empty()) AddNewItem();
        P* item = instances_.back();
        instances_.pop_back();
        item->TakeFromPool();
        activeObjects_.push_back(item);
        return item;
    }
    template <class T>
    T* Take() {
        return dynamic_cast<T*>(Take());
    }

    // As Pool::Return; then raises OnItemReturnedToPool. A second return of a free item is
    // ignored and raises nothing. An item that is not a P is refused (std::invalid_argument).
    void Return(IPooled& pooled) override {
        P* item = dynamic_cast<P*>(&pooled);
        if (!item) throw std::invalid_argument("Item is not of this pool's type");
        std::lock_guard guard(lock_);
        auto taken = std::find(activeObjects_.begin(), activeObjects_.end(), item);
        if (taken != activeObjects_.end()) {
            activeObjects_.erase(taken);
        } else if (std::find(instances_.begin(), instances_.end(), item) != instances_.end()) {
            return;
        }
        instances_.push_back(item);
        OnItemReturnedToPool.Raise(*item);
    }

    void ReturnAll() override {
        std::lock_guard guard(lock_);
        for (std::size_t i = activeObjects_.size(); i-- > 0;) {
            if (i >= activeObjects_.size()) continue;
            activeObjects_[i]->ReturnToPool();
        }
    }

    void WarmUp(int capacity) override {
        std::lock_guard guard(lock_);
        for (int i = 0; i < capacity; ++i) AddNewItem();
    }

    // Raised under the pool's lock for every item put back. Like every event it is subscribed
    // to on the main thread; subscribe before the pool is shared with other threads.
    Engine::Event<P&> OnItemReturnedToPool;

    int FreeCount() const {
        std::lock_guard guard(lock_);
        return static_cast<int>(instances_.size());
    }
    int ActiveCount() const {
        std::lock_guard guard(lock_);
        return static_cast<int>(activeObjects_.size());
    }

protected:
    IPooled* TakePooled() override { return Take(); }

private:
    void AddNewItem() {
        if (!instanceHadnler_) throw std::logic_error("Pool has no factory");
        std::unique_ptr<P> made = instanceHadnler_();
        if (!made) throw std::logic_error("Pool factory made no item");
        P* item = made.get();
        owned_.push_back(std::move(made));
        item->Init(*this);
        item->ReturnToPool();
        if (std::find(instances_.rbegin(), instances_.rend(), item) == instances_.rend())
            instances_.push_back(item);
    }

    mutable std::recursive_mutex lock_;
    Factory instanceHadnler_;
    std::vector<P*> instances_;
    std::vector<P*> activeObjects_;
    std::vector<std::unique_ptr<P>> owned_;
};

}  // namespace Brevanto::Core::Pooling
