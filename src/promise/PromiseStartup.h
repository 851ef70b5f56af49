#pragma once
// The promise library's start-up hooks: "Promise.Init" (fills the value-less pool) and
// "Dispatcher.Initialize" (makes the persistent "Dispatcher" object). Call once, before the
// runner starts; the runner runs them before the first scene loads.

namespace Brevanto::Promises {

void RegisterPromiseStartupHooks();

}  // namespace Brevanto::Promises
