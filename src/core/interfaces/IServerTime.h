#pragma once
// The clock: the device's current time in Unix seconds, published as an observable value.

#include <cstdint>

#include "core/IModule.h"
#include "platform/device/Calendar.h"
#include "promise/IPromise.h"
#include "promise/IStatefulEvent.h"

namespace Brevanto::Core {

class IServerTime : public virtual IModule {
public:
    // Resolved at once with the current Unix seconds.
    virtual Promises::IPromisePtr<std::int64_t> GetUnixNow() = 0;
    // Brought up to date when read; changes at most once a second.
    virtual IStatefulEvent<std::int64_t>& Now() = 0;
    // Resolved at once with the device's local date and time.
    virtual Promises::IPromisePtr<Engine::Device::LocalDateTime> GetNow() = 0;
    // Seconds from now until the timestamp, never negative.
    virtual std::int64_t GetSecondsLeft(std::int64_t timeStamp) = 0;
};

}  // namespace Brevanto::Core
