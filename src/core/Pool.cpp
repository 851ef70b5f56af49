#include "core/Pool.h"

#include <algorithm>
#include <stdexcept>
#include <unordered_set>
#include <utility>

namespace Brevanto::Core::Pooling {

namespace {

struct Registry {
    std::mutex lock;
    std::vector<std::shared_ptr<Pool>> pools;
};

Registry& PoolRegistry() {
    static Registry registry;
    return registry;
}

}  // namespace

Pool::Pool(Factory createInstanceHandler) : createInstanceHandler_(std::move(createInstanceHandler)) {}

Pool::~Pool() = default;

std::shared_ptr<Pool> Pool::Create(Factory createInstanceHandler) {
    auto pool = std::make_shared<Pool>(std::move(createInstanceHandler));
    auto& registry = PoolRegistry();
    std::lock_guard guard(registry.lock);
    registry.pools.push_back(pool);
    return pool;
}

void Pool::AddNewItem() {
    if (!createInstanceHandler_) throw std::logic_error("Pool has no factory");
    std::unique_ptr<IPooled> made = createInstanceHandler_();
    if (!made) throw std::logic_error("Pool factory made no item");
    IPooled* item = made.get();
    owned_.emplace(item, std::move(made));
    item->Init(*this);
    item->ReturnToPool();
    // An item whose ReturnToPool does not come back to its pool still has to be free.
    if (std::find(poolStack_.rbegin(), poolStack_.rend(), item) == poolStack_.rend())
        poolStack_.push_back(item);
}

IPooled* Pool::Take() {
    std::lock_guard guard(lock_);
    if (poolStack_.empty()) AddNewItem();
    IPooled* item = poolStack_.back();
    poolStack_.pop_back();
    item->TakeFromPool();
    activeItems_.push_back(item);
    return item;
}

void Pool::Return(IPooled& item) {
    std::lock_guard guard(lock_);
    auto taken = std::find(activeItems_.begin(), activeItems_.end(), &item);
    if (taken != activeItems_.end()) {
        activeItems_.erase(taken);
    } else if (std::find(poolStack_.begin(), poolStack_.end(), &item) != poolStack_.end()) {
        return;
    }
    poolStack_.push_back(&item);
}

void Pool::ReturnAll() {
    std::lock_guard guard(lock_);
    for (std::size_t i = activeItems_.size(); i-- > 0;) {
        // A hook may have returned more than its own item.
        if (i >= activeItems_.size()) continue;
        activeItems_[i]->ReturnToPool();
    }
}

void Pool::WarmUp(int capacity) {
    if (capacity <= 0) return;
    std::lock_guard guard(lock_);
    const auto extra = static_cast<std::size_t>(capacity);
    activeItems_.reserve(activeItems_.size() + extra);
    poolStack_.reserve(poolStack_.size() + extra);
    for (int i = 0; i < capacity; ++i) AddNewItem();
}

void Pool::ForEachActiveItem(const std::function<void(IPooled&)>& handler) {
    std::lock_guard guard(lock_);
    for (std::size_t i = 0; i < activeItems_.size(); ++i) handler(*activeItems_[i]);
}

void Pool::Dispose() {
    std::lock_guard guard(lock_);
    std::vector<IPooled*> freeItems;
    freeItems.swap(poolStack_);
    for (auto it = freeItems.rbegin(); it != freeItems.rend(); ++it) (*it)->Dispose();
    const std::unordered_set<IPooled*> released(freeItems.begin(), freeItems.end());
    // A Dispose hook that returned its item must not leave a freed item on the stack.
    std::erase_if(poolStack_, [&](IPooled* item) { return released.count(item) != 0; });
    for (IPooled* item : freeItems) owned_.erase(item);
}

void Pool::DisposeAllPools() {
    std::vector<std::shared_ptr<Pool>> pools;
    {
        auto& registry = PoolRegistry();
        std::lock_guard guard(registry.lock);
        pools.swap(registry.pools);
    }
    for (auto& pool : pools) pool->Dispose();
}

int Pool::PoolsCount() {
    auto& registry = PoolRegistry();
    std::lock_guard guard(registry.lock);
    return static_cast<int>(registry.pools.size());
}

std::shared_ptr<Pool> Pool::GetPool(int index) {
    auto& registry = PoolRegistry();
    std::lock_guard guard(registry.lock);
    if (index < 0 || static_cast<std::size_t>(index) >= registry.pools.size())
        throw std::out_of_range("Pool index out of range");
    return registry.pools[static_cast<std::size_t>(index)];
}

int Pool::FreeCount() const {
    std::lock_guard guard(lock_);
    return static_cast<int>(poolStack_.size());
}

int Pool::ActiveCount() const {
    std::lock_guard guard(lock_);
    return static_cast<int>(activeItems_.size());
}

}  // namespace Brevanto::Core::Pooling
