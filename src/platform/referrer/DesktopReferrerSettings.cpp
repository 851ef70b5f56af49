/*
 * Builds the desktop referrer settings in layers: the caller's defaults, then the "referrer"
 * section of the settings in the data folder, then environment variables. Each layer replaces only
 * the values it gives. A value of the wrong type or outside its range leaves the one beneath it in
 * place and adds a line to warnings, which the caller is left to report.
 */
#include "platform/referrer/DesktopReferrerSettings.h"

#include <cmath>
#include <limits>
#include <nlohmann/json.hpp>
#include <optional>

#include "platform/json/JsonParse.h"

namespace Engine::Referrer {
namespace {

// A typo must not hold a fetch for days.
constexpr double MAX_DELAY = 600.0;
// Joined with a key, it makes warnings such as "settings.json: referrer.delay must be seconds from
// 0 to 600".
constexpr const char* FILE_PREFIX = "settings.json: referrer.";

std::optional<double> ParseSeconds(const std::string& text) {
    try {
        std::size_t used = 0;
        const double value = std::stod(text, &used);
        // stod stops at the first character it cannot use, so "2.5s" uses 3 of 4 characters and is
        // refused. It also accepts "inf" and "nan", hence the finite check. Both 0 and 600 are
        // allowed.
        if (used != text.size() || !std::isfinite(value) || value < 0.0 || value > MAX_DELAY)
            return std::nullopt;
        return value;
    } catch (const std::exception&) {
        // stod throws when the text holds no number or one too large for a double; both count as
        // invalid.
        return std::nullopt;
    }
}

std::optional<std::int64_t> ParseTime(const std::string& text) {
    try {
        std::size_t used = 0;
        const long long value = std::stoll(text, &used);
        // "12.5" is refused because stoll stops at the point, after 2 of 4 characters. 0 is
        // accepted.
        if (used != text.size() || value < 0) return std::nullopt;
        return static_cast<std::int64_t>(value);
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

bool Flag(const std::string& text) {
    // Anything but an empty text, "0" or "false" counts as true. The comparison is exact, so "no"
    // and "False" are true as well.
    return !(text.empty() || text == "0" || text == "false");
}

void ReadText(const nlohmann::json& object, const char* key, std::string& target,
              std::vector<std::string>& warnings) {
    // A missing key is normal and keeps the target without a warning. A key that is present but
    // null is not a text, so it does warn.
    if (!object.contains(key)) return;
    if (object[key].is_string())
        target = object[key].get<std::string>();
    else
        warnings.push_back(std::string(FILE_PREFIX) + key + " must be a text");
}

void ReadBool(const nlohmann::json& object, const char* key, bool& target,
              std::vector<std::string>& warnings) {
    if (!object.contains(key)) return;
    // The numbers 0 and 1 are not taken as booleans here, unlike the text flags from the
    // environment.
    if (object[key].is_boolean())
        target = object[key].get<bool>();
    else
        warnings.push_back(std::string(FILE_PREFIX) + key + " must be true or false");
}

void ReadTime(const nlohmann::json& object, const char* key, std::int64_t& target,
              std::vector<std::string>& warnings) {
    if (!object.contains(key)) return;
    const nlohmann::json& value = object[key];
    // The type is checked first, because get on a text would throw. 5.0 is stored as a
    // floating-point number, so it is refused although it is whole.
    if (value.is_number_integer() && value.get<std::int64_t>() >= 0) {
        target = value.get<std::int64_t>();
        return;
    }
    warnings.push_back(std::string(FILE_PREFIX) + key + " must be Unix seconds (a whole number, 0 or more)");
}

void ReadFile(const std::string& dataFolder, DesktopReferrerSettings& settings,
              std::vector<std::string>& warnings) {
    const nlohmann::json object = Engine::Json::SettingsSection(dataFolder, "referrer", warnings);
    // Without a usable section the defaults stay as they are.
    if (!object.is_object()) return;
    ReadText(object, "referrer", settings.referrer, warnings);
    ReadText(object, "error", settings.error, warnings);
    ReadBool(object, "isException", settings.isException, warnings);
    ReadBool(object, "noAnswer", settings.noAnswer, warnings);
    if (object.contains("delay")) {
        const nlohmann::json& value = object["delay"];
        // Whole numbers pass as well as fractions. The type check has to come first, since the
        // later conditions read the value as a double.
        if (value.is_number() && std::isfinite(value.get<double>()) && value.get<double>() >= 0.0 &&
            value.get<double>() <= MAX_DELAY)
            settings.delay = value.get<double>();
        else
            warnings.push_back(std::string(FILE_PREFIX) + "delay must be seconds from 0 to 600");
    }
    ReadTime(object, "clickTime", settings.clickTime, warnings);
    ReadTime(object, "installTime", settings.installTime, warnings);
}

}  // namespace

DesktopReferrerSettings DesktopReferrerSettings::Read(const std::string& dataFolder, const Getenv& getenv,
                                                      DesktopReferrerSettings defaults,
                                                      std::vector<std::string>& warnings) {
    DesktopReferrerSettings settings = std::move(defaults);
    ReadFile(dataFolder, settings, warnings);
    // An empty function object means that no environment is consulted; calling it would throw.
    if (!getenv) return settings;
    // A variable that is set but empty is not null, so it replaces the text from the file with an
    // empty one. The error below works the same way.
    if (const char* v = getenv("BREVANTO_REFERRER")) settings.referrer = v;
    if (const char* v = getenv("BREVANTO_REFERRER_ERROR")) settings.error = v;
    // Works in both directions: "0" turns off a flag that the file turned on.
    if (const char* v = getenv("BREVANTO_REFERRER_EXCEPTION")) settings.isException = Flag(v);
    if (const char* v = getenv("BREVANTO_REFERRER_NO_ANSWER")) settings.noAnswer = Flag(v);
    if (const char* v = getenv("BREVANTO_REFERRER_DELAY")) {
        if (const auto parsed = ParseSeconds(v))
            settings.delay = *parsed;
        else
            warnings.push_back("BREVANTO_REFERRER_DELAY must be seconds from 0 to 600");
    }
    // Pairs each name with the field it fills, so both times share one parse and one warning text.
    // The pointers lead into the local settings, so the loop must finish before these are
    // returned.
    const std::pair<const char*, std::int64_t*> times[] = {
        {"BREVANTO_REFERRER_CLICK_TIME", &settings.clickTime},
        {"BREVANTO_REFERRER_INSTALL_TIME", &settings.installTime}};
    for (const auto& [name, target] : times) {
        const char* v = getenv(name);
        if (v == nullptr) continue;
        if (const auto parsed = ParseTime(v))
            *target = *parsed;
        else
            warnings.push_back(std::string(name) + " must be Unix seconds (a whole number, 0 or more)");
    }
    return settings;
}

}  // namespace Engine::Referrer
