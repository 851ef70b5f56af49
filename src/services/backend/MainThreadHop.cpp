/*
 * Runs the action before returning when already on the main thread, else queues it; drops empty
 * actions.
 */
#include "services/backend/MainThreadHop.h"

#include "platform/engine/MainThread.h"

namespace Brevanto::Playfab {

void OnMainThread(std::function<void()> action) {
    if (!action) return;
    if (Engine::MainThread::IsMainThread()) {
        action();
    } else {
        Engine::MainThread::Post(std::move(action));
    }
}

}  // namespace Brevanto::Playfab
