#pragma once
// Runs an action on the main thread: at once when called there, else in the next drain of the
// platform's main-thread queue. Answers of other modules that may come from a worker thread
// pass through here before they touch any module state.

#include <functional>

namespace Brevanto::Playfab {

void OnMainThread(std::function<void()> action);

}  // namespace Brevanto::Playfab
