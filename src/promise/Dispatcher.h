#pragma once
// Hands work from any thread to the main thread. RunOnMainThread queues an action; once per
// frame the dispatcher's scene component drains everything queued since the previous frame, in
// the order the producers queued it. The main thread is the one that ran the first drain.
//
// One component on one persistent scene object, "Dispatcher", made by a start-up hook before
// the first scene loads (RegisterPromiseStartupHooks). All data and operations are class-wide;
// the component only supplies the per-frame step.

#include <any>
#include <functional>

#include "platform/engine/Behaviour.h"
#include "platform/engine/WeakHandle.h"
#include "promise/DispatchQueue.h"

namespace Brevanto::Promises {

class Dispatcher : public Engine::Behaviour {
public:
    using Action = DispatchQueue::Action;

    // Any thread. The action runs on the main thread in the next drain, never at once.
    static void RunOnMainThread(Action action);

    // True on the main thread once the first drain has recorded it and while the dispatcher
    // component is alive; false on every other thread and before the first drain.
    static bool IsOnMainThread();

    // Runs the action once on a worker thread. An action that throws is logged.
    static void RunAsync(std::function<void()> action);
    static void RunAsync(std::function<void(const std::any&)> action, std::any state);

    void Update() override;

private:
    friend void RegisterPromiseStartupHooks();

    // Start-up hook: makes the "Dispatcher" object unless a live one exists.
    static void Initialize();
    // The drain, once per frame on the main thread.
    static void Process();
    static DispatchQueue& Queue();
};

}  // namespace Brevanto::Promises
