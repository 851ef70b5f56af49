#pragma once
// Reading helpers shared by the daily-lottery and slot-machine functions: numbers from kept or
// configured JSON (clamped to what the client reads as 32-bit), the "LotteryConfig" sections,
// and the environment's defaults.

#include <nlohmann/json.hpp>

#include <cstdint>
#include <optional>
#include <string>

#include "backend/LotteryFunctions.h"

namespace LocalBackend::LotteryJson {

// The integer at key, clamped to 32 bits; fallback when absent or not an integer.
std::int64_t Int(const nlohmann::json& object, const char* key, std::int64_t fallback = 0);
// A whole number as sent (64-bit), or none when it is not one.
std::optional<std::int64_t> Whole(const nlohmann::json& value);
// The named section of the "LotteryConfig" entry; an empty object when there is none.
nlohmann::json ConfigSection(const TitleData& titleData, const char* section);
// Fills the environment's empty members with the system clock and the cryptographic generator.
LotteryEnvironment WithDefaults(LotteryEnvironment environment);

}  // namespace LocalBackend::LotteryJson
