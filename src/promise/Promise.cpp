#include "promise/Promise.h"

namespace Brevanto::Promises {

void Promise<void>::Init() {
    for (std::size_t i = 0; i < POOL_CAPACITY; ++i) Pool().PushShared(new Promise());
}

std::size_t Promise<void>::PoolSize() {
    return Pool().Size();
}

}  // namespace Brevanto::Promises
