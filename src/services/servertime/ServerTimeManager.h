#pragma once
// ServerTimeManager: the system's clock in Unix seconds. Despite the name it reads the device's
// clock; nothing is asked of the back-end. `Now` changes at most once a second (also backwards,
// when the device's clock is set back), so its subscribers hear each second once, not each frame.
// Main thread only.

#include <cstdint>
#include <functional>

#include "core/BehaviourModule.h"
#include "core/interfaces/IServerTime.h"
#include "promise/StatefulEvent.h"

namespace Brevanto::ServerTime {

class ServerTimeManager : public Core::BehaviourModule, public Core::IServerTime {
public:
    using Clock = std::function<std::int64_t()>;

    Promises::IPromisePtr<std::int64_t> GetUnixNow() override;
    Core::IStatefulEvent<std::int64_t>& Now() override;
    Promises::IPromisePtr<Engine::Device::LocalDateTime> GetNow() override;
    std::int64_t GetSecondsLeft(std::int64_t timeStamp) override;

    // The device's Unix seconds; tests set a clock of their own (empty: the device's again).
    void SetClock(Clock clock);
    static std::int64_t DeviceUnixSeconds();

    void Update() override { Tick(); }

protected:
    Promises::IPromisePtr<> GetInitPromise() override;

private:
    void Tick();
    std::int64_t ReadClock() const { return clock_ ? clock_() : DeviceUnixSeconds(); }

    Core::StatefulEvent<std::int64_t> now_{0};
    std::int64_t prevNow_ = 0;
    Clock clock_;
};

}  // namespace Brevanto::ServerTime
