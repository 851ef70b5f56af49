#pragma once
// A background scene load or unload. Progress climbs to 0.9 while the scene loads; with
// activation held (SetAllowSceneActivation(false)) it stays there; once activation is
// allowed the scene activates in a following frame, Progress becomes 1, IsDone true, and
// Completed is raised. The scene manager owns every operation until the world is reset.

#include <functional>

#include "platform/engine/Connection.h"
#include "platform/engine/Event.h"

namespace Engine {

namespace Detail {
struct World;
}

class AsyncOperation {
public:
    float Progress() const { return progress_; }
    bool IsDone() const { return done_; }
    bool AllowSceneActivation() const { return allowActivation_; }
    void SetAllowSceneActivation(bool allow) { allowActivation_ = allow; }
    int Priority() const { return priority_; }
    void SetPriority(int priority) { priority_ = priority; }

    Event<AsyncOperation*>& Completed() { return completed_; }
    // Runs `handler` at once when already done, else when done.
    [[nodiscard]] Connection OnCompleted(std::function<void(AsyncOperation*)> handler);

    AsyncOperation() = default;
    AsyncOperation(const AsyncOperation&) = delete;
    AsyncOperation& operator=(const AsyncOperation&) = delete;

private:
    friend struct Detail::World;
    float progress_ = 0.0f;
    bool done_ = false;
    bool allowActivation_ = true;
    int priority_ = 0;
    Event<AsyncOperation*> completed_;
};

}  // namespace Engine
