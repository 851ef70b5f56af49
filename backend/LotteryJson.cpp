/*
 * Reads numbers and sections out of lottery JSON without throwing on absent or wrongly typed
 * values, and completes a LotteryEnvironment. Int builds on Whole, which settles the 64-bit range
 * before Int narrows the result to 32 bits.
 */
#include "backend/LotteryJson.h"

#include <algorithm>
#include <chrono>
#include <limits>
#include <string>

#include "backend/Random.h"
#include "backend/TitleData.h"
#include "platform/json/JsonParse.h"

namespace LocalBackend::LotteryJson {

using nlohmann::json;

std::optional<std::int64_t> Whole(const json& value) {
    if (!value.is_number_integer()) return std::nullopt;
    if (value.is_number_unsigned()) {
        const auto unsignedValue = value.get<std::uint64_t>();
        // Values beyond the signed range are pinned to its maximum instead of turning negative in
        // the cast.
        if (unsignedValue > static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max()))
            return std::numeric_limits<std::int64_t>::max();
        return static_cast<std::int64_t>(unsignedValue);
    }
    return value.get<std::int64_t>();
}

std::int64_t Int(const json& object, const char* key, std::int64_t fallback) {
    if (!object.is_object()) return fallback;
    auto it = object.find(key);
    if (it == object.end()) return fallback;
    const std::optional<std::int64_t> value = Whole(*it);
    if (!value) return fallback;
    return std::clamp<std::int64_t>(*value, std::numeric_limits<std::int32_t>::min(),
                                    std::numeric_limits<std::int32_t>::max());
}

// Parses the entry again at each call and returns a copy, so the result does not depend on the
// local config.
json ConfigSection(const TitleData& titleData, const char* section) {
    auto entries = titleData.Get({"LotteryConfig"});
    if (entries.empty()) return json::object();
    const json config = Engine::Json::TryParse(entries.begin()->second);
    if (!config.is_object()) return json::object();
    auto it = config.find(section);
    return it != config.end() && it->is_object() ? *it : json::object();
}

namespace {

// The bound must be above 0, as it is a divisor. The limit is a multiple of the bound: for 100 it
// ends in 600 where the 64-bit maximum ends in 615, and numbers from the limit up are drawn again,
// since they would favour the low remainders.
std::uint64_t SecureUniform(std::uint64_t bound) {
    // Rejection sampling keeps every value equally likely.
    const std::uint64_t limit =
        std::numeric_limits<std::uint64_t>::max() - std::numeric_limits<std::uint64_t>::max() % bound;
    for (;;) {
        const std::uint64_t value = std::stoull(RandomHex(8), nullptr, 16);
        if (value < limit) return value % bound;
    }
}

}  // namespace

// Members that are already set stay, so a test can supply its own clock and generator.
LotteryEnvironment WithDefaults(LotteryEnvironment environment) {
    if (!environment.now) {
        environment.now = [] {
            return std::chrono::duration_cast<std::chrono::seconds>(
                       std::chrono::system_clock::now().time_since_epoch())
                .count();
        };
    }
    if (!environment.uniform) environment.uniform = SecureUniform;
    return environment;
}

}  // namespace LocalBackend::LotteryJson
