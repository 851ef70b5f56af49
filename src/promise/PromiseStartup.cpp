#include "promise/PromiseStartup.h"

#include "platform/engine/StartupHooks.h"
#include "promise/Dispatcher.h"
#include "promise/Promise.h"

namespace Brevanto::Promises {

void RegisterPromiseStartupHooks() {
    Engine::StartupHooks::Add("Promise.Init", [] { Promise<>::Init(); });
    Engine::StartupHooks::Add("Dispatcher.Initialize", [] { Dispatcher::Initialize(); });
}

}  // namespace Brevanto::Promises
