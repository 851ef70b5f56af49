#pragma once
// The boot component as modules see it: the application's pause, resume, focus and start-up
// events, a way to let one pause pass unreported, and a restart.

#include "platform/engine/Event.h"
#include "promise/IPromise.h"

namespace Brevanto::Core {

class IBoot {
public:
    virtual ~IBoot() = default;

    // Pause and resume go unreported until 1.0 second of game time has passed or the frame
    // after the next resume has ended.
    virtual void IgnoreNextPauseEvent() = 0;
    virtual Promises::IPromisePtr<> Restart() = 0;
    virtual Engine::Event<>& OnPaused() = 0;
    virtual Engine::Event<>& OnResumed() = 0;
    virtual Engine::Event<>& OnInitialized() = 0;
    virtual Engine::Event<bool>& OnFocused() = 0;
};

}  // namespace Brevanto::Core
