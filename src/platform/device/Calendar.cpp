#include "platform/device/Calendar.h"

#include <chrono>
#include <ctime>

namespace Engine::Device {
namespace {

std::optional<LocalDateTime>& Fixed() {
    static std::optional<LocalDateTime> fixed;
    return fixed;
}

std::optional<std::int64_t>& FixedUtc() {
    static std::optional<std::int64_t> fixed;
    return fixed;
}

}  // namespace

LocalDateTime Calendar::Now() {
    if (Fixed()) return *Fixed();
    auto now = std::chrono::system_clock::now();
    std::time_t seconds = std::chrono::system_clock::to_time_t(now);
    auto millis =
        std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count() % 1000;
    std::tm local{};
    localtime_r(&seconds, &local);
    return {local.tm_year + 1900,
            local.tm_mon + 1,
            local.tm_mday,
            local.tm_hour,
            local.tm_min,
            local.tm_sec,
            static_cast<int>(millis < 0 ? millis + 1000 : millis)};
}

LocalDate Calendar::Today() {
    LocalDateTime now = Now();
    return {now.year, now.month, now.day};
}

std::int64_t Calendar::UtcSeconds() {
    if (FixedUtc()) return *FixedUtc();
    return std::chrono::duration_cast<std::chrono::seconds>(
               std::chrono::system_clock::now().time_since_epoch())
        .count();
}

void Calendar::SetFixedUtcSeconds(std::optional<std::int64_t> seconds) {
    FixedUtc() = seconds;
}

void Calendar::SetFixedNow(std::optional<LocalDateTime> now) {
    Fixed() = now;
}

}  // namespace Engine::Device
