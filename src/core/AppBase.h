#pragma once
// App<void>: see App.h. Kept apart so that AppInstance can derive from it.

#include <cstdint>
#include <functional>

#include "core/AppState.h"
#include "core/IApp.h"
#include "promise/Promise.h"

namespace Brevanto::Core {

template <class M = void>
class App;

template <>
class App<void> : public IApp {
public:
    ~App() override;

    // The current start-up state.
    static AppState State();
    // The start-up promise: resolved once every module of the manifest has settled.
    static Promises::IPromisePtr<> InitPromise();
    // The start-up promise has resolved.
    static bool Initialized();
    // The current application object; null before the first one and after Unload.
    static IApp* Core();
    // Calls back at once (on the caller's stack) when `state` has been reached, else when it is
    // entered. A callback queued for a state runs once.
    static void WaitForState(AppState state, std::function<void()> callback);
    // Changes whenever an application object is made or dropped; a cache keyed by it sees
    // another application.
    static std::uint64_t Generation();

    Promises::IPromisePtr<> Ready() override { return InitPromise(); }

protected:
    // Sets Core to the new object and State to Loading (no queue runs).
    App();

    // Enters a state and runs the callbacks queued for exactly that state, in queuing order; a
    // callback that throws is written to the engine's log and the next one runs.
    static void SetState(AppState state);
    // The start-up promise, for the start-up that settles it.
    static Promises::PromisePtr<> InitPromiseSource();
    // After an unload: no application object, a new pending start-up promise, State Loading.
    static void ForgetCore();
    static void RenewInitPromise();
};

}  // namespace Brevanto::Core
