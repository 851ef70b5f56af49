#include "services/servertime/ServerTimeManager.h"

#include <chrono>
#include <utility>

#include "platform/device/Calendar.h"
#include "promise/Promise.h"

namespace Brevanto::ServerTime {

std::int64_t ServerTimeManager::DeviceUnixSeconds() {
    return std::chrono::duration_cast<std::chrono::seconds>(
               std::chrono::system_clock::now().time_since_epoch())
        .count();
}

void ServerTimeManager::SetClock(Clock clock) {
    clock_ = std::move(clock);
}

Promises::IPromisePtr<std::int64_t> ServerTimeManager::GetUnixNow() {
    return Promises::Promise<std::int64_t>::Resolved(ReadClock());
}

Core::IStatefulEvent<std::int64_t>& ServerTimeManager::Now() {
    Tick();
    return now_;
}

Promises::IPromisePtr<Engine::Device::LocalDateTime> ServerTimeManager::GetNow() {
    return Promises::Promise<Engine::Device::LocalDateTime>::Resolved(Engine::Device::Calendar::Now());
}

std::int64_t ServerTimeManager::GetSecondsLeft(std::int64_t timeStamp) {
    Tick();
    const std::int64_t now = now_.Value();
    return timeStamp >= now ? timeStamp - now : 0;
}

Promises::IPromisePtr<> ServerTimeManager::GetInitPromise() {
    auto started = Promises::Promise<>::Create();
    GetUnixNow()->Done([started](const std::int64_t&) { started->Resolve(); });
    return started;
}

void ServerTimeManager::Tick() {
    if (!Initialized()) return;
    const std::int64_t seconds = ReadClock();
    if (seconds == prevNow_) return;
    prevNow_ = seconds;
    now_.SetValue(seconds);
}

}  // namespace Brevanto::ServerTime
