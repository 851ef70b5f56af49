#include "core/BasePooled.h"

namespace Brevanto::Core::Pooling {

void BasePooled::Init(IPool& owner) {
    pool = &owner;
}

void BasePooled::TakeFromPool() {
    active_.store(true, std::memory_order_release);
    OnTakenFromPool();
}

void BasePooled::ReturnToPool() {
    active_.store(false, std::memory_order_release);
    // An item that never joined a pool has nowhere to go back to.
    if (pool) pool->Return(*this);
    OnReturnedToPool();
}

}  // namespace Brevanto::Core::Pooling
