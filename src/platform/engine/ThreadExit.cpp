#include "platform/engine/ThreadExit.h"

#include <pthread.h>

namespace Engine {
namespace {

thread_local ThreadExitHook* t_hooks = nullptr;

void RunHooks(void*) {
    while (ThreadExitHook* hook = t_hooks) {
        t_hooks = hook->next;
        hook->next = nullptr;
        hook->run();
    }
}

struct Key {
    pthread_key_t key{};
    bool made = false;
};

const Key& TheKey() {
    static const Key key = [] {
        Key k;
        k.made = pthread_key_create(&k.key, &RunHooks) == 0;
        return k;
    }();
    return key;
}

}  // namespace

void AtThreadExit(ThreadExitHook& hook) noexcept {
    hook.next = t_hooks;
    t_hooks = &hook;
    // Any value but null makes the key's destructor run when the thread ends. Without a key (the
    // process has used them all up) the hooks never run: what they would hand on stays with the
    // thread's data.
    if (const Key& key = TheKey(); key.made) pthread_setspecific(key.key, &t_hooks);
}

}  // namespace Engine
