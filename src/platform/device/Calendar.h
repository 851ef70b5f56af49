#pragma once
// The device's local calendar date and time of day. Tests fix "now" instead of waiting on the
// real clock.

#include <cstdint>
#include <optional>

namespace Engine::Device {

struct LocalDateTime {
    int year = 1970;
    int month = 1;  // 1..12
    int day = 1;    // 1..31
    int hour = 0;
    int minute = 0;
    int second = 0;
    int millisecond = 0;
    bool operator==(const LocalDateTime&) const = default;
};

struct LocalDate {
    int year = 1970;
    int month = 1;
    int day = 1;
    bool operator==(const LocalDate&) const = default;
};

class Calendar {
public:
    // The fixed time when one is set, else the real clock in the local time zone.
    static LocalDateTime Now();
    static LocalDate Today();

    // Whole seconds since 1970-01-01 UTC: the fixed value when one is set, else the real clock.
    static std::int64_t UtcSeconds();

    static void SetFixedNow(std::optional<LocalDateTime> now);
    static void SetFixedUtcSeconds(std::optional<std::int64_t> seconds);
    static void Reset() {
        SetFixedNow(std::nullopt);
        SetFixedUtcSeconds(std::nullopt);
    }
};

}  // namespace Engine::Device
