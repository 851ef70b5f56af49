/*
 * Builds the ad settings in layers: the caller's defaults, then the "ads" section of
 * settings.json, then environment variables, each writing over the one before. A value that fails
 * its check adds a warning and leaves the target as the earlier layer set it, so one bad entry
 * does not disturb the others. Both layers share the autoplay words and the range for seconds, but
 * the file needs properly typed JSON values where the environment parses text.
 */
#include "platform/ads/DesktopAdSettings.h"

#include <cmath>
#include <nlohmann/json.hpp>
#include <optional>

#include "platform/json/JsonParse.h"

namespace Engine::Ads {
namespace {

// Delays are capped: a typo must not hang a load for days.
constexpr double MAX_SECONDS = 600.0;

// The match is exact and case-sensitive: "Watch" gives nothing, and the caller then warns and
// keeps its value.
std::optional<Autoplay> ParseAutoplay(const std::string& text) {
    if (text == "watch") return Autoplay::Watch;
    if (text == "skip") return Autoplay::Skip;
    if (text == "off") return Autoplay::Off;
    return std::nullopt;
}

// Accepts a number only if it uses up the whole text and lies from 0 to 600, both ends included.
std::optional<double> ParseSeconds(const std::string& text) {
    try {
        std::size_t used = 0;
        const double value = std::stod(text, &used);
        // stod stops at the first character it cannot use: for "5s" it reads 5 with `used` 1 of 2,
        // so the text is refused. "1e9" parses whole but is over the cap.
        if (used != text.size() || !std::isfinite(value) || value < 0.0 || value > MAX_SECONDS)
            return std::nullopt;
        return value;
    } catch (const std::exception&) {
        // stod throws when the text holds no number, as with "abc", and when the number does not
        // fit a double.
        return std::nullopt;
    }
}

// A missing key is no error: the target keeps its value and nothing is reported.
void ReadSeconds(const nlohmann::json& ads, const char* key, double& target,
                 std::vector<std::string>& warnings) {
    if (!ads.contains(key)) return;
    const nlohmann::json& value = ads[key];
    // The type test must come first, since get<double> throws on a text or an object. A quoted "3"
    // is therefore refused here, though the same text is accepted from the environment.
    if (value.is_number() && std::isfinite(value.get<double>()) && value.get<double>() >= 0.0 &&
        value.get<double>() <= MAX_SECONDS) {
        target = value.get<double>();
        return;
    }
    warnings.push_back(std::string("settings.json: ads.") + key + " must be seconds from 0 to 600");
}

void ReadText(const nlohmann::json& ads, const char* key, std::string& target,
              std::vector<std::string>& warnings) {
    if (!ads.contains(key)) return;
    if (ads[key].is_string()) {
        target = ads[key].get<std::string>();
        return;
    }
    warnings.push_back(std::string("settings.json: ads.") + key + " must be a text");
}

void ReadFile(const std::string& dataFolder, DesktopAdSettings& settings,
              std::vector<std::string>& warnings) {
    const nlohmann::json ads = Engine::Json::SettingsSection(dataFolder, "ads", warnings);
    // The section must be an object before the key lookups below. Each of them also checks
    // contains first, because operator[] on a const JSON object must not be given a missing key.
    if (!ads.is_object()) return;
    if (ads.contains("noFill")) {
        if (ads["noFill"].is_boolean())
            settings.noFill = ads["noFill"].get<bool>();
        else
            warnings.push_back("settings.json: ads.noFill must be true or false");
    }
    ReadText(ads, "loadError", settings.loadError, warnings);
    ReadText(ads, "showError", settings.showError, warnings);
    ReadSeconds(ads, "loadDelay", settings.loadDelay, warnings);
    ReadSeconds(ads, "adLength", settings.adLength, warnings);
    if (ads.contains("autoplay")) {
        // A value that is no text takes the same path as an unknown word, so 1 and "always" give
        // the same warning.
        const auto parsed =
            ads["autoplay"].is_string() ? ParseAutoplay(ads["autoplay"].get<std::string>()) : std::nullopt;
        if (parsed)
            settings.autoplay = *parsed;
        else
            warnings.push_back("settings.json: ads.autoplay must be \"watch\", \"skip\" or \"off\"");
    }
}

}  // namespace

DesktopAdSettings DesktopAdSettings::Read(const std::string& dataFolder, const Getenv& getenv,
                                          DesktopAdSettings defaults, std::vector<std::string>& warnings) {
    DesktopAdSettings settings = std::move(defaults);
    ReadFile(dataFolder, settings, warnings);
    // An empty std::function throws when called, so a caller without an environment gets the
    // file's settings alone.
    if (!getenv) return settings;
    // A variable that is set decides either way: empty, "0" or "false" turns noFill off even if
    // the file turned it on. Other text, "no" included, turns it on.
    if (const char* v = getenv("BREVANTO_ADS_NO_FILL")) {
        const std::string text = v;
        settings.noFill = !(text.empty() || text == "0" || text == "false");
    }
    if (const char* v = getenv("BREVANTO_ADS_LOAD_ERROR")) settings.loadError = v;
    if (const char* v = getenv("BREVANTO_ADS_SHOW_ERROR")) settings.showError = v;
    // The pointers lead into the local `settings`, so the loop writes straight into the result. A
    // refused value leaves what the file or the defaults gave: with 0.25 in the file and "5s" in
    // the variable, 0.25 stays.
    const std::pair<const char*, double*> seconds[] = {{"BREVANTO_ADS_LOAD_DELAY", &settings.loadDelay},
                                                       {"BREVANTO_ADS_AD_LENGTH", &settings.adLength}};
    for (const auto& [name, target] : seconds) {
        const char* v = getenv(name);
        if (v == nullptr) continue;
        if (const auto parsed = ParseSeconds(v))
            *target = *parsed;
        else
            warnings.push_back(std::string(name) + " must be seconds from 0 to 600");
    }
    if (const char* v = getenv("BREVANTO_ADS_AUTOPLAY")) {
        if (const auto parsed = ParseAutoplay(v))
            settings.autoplay = *parsed;
        else
            warnings.push_back("BREVANTO_ADS_AUTOPLAY must be watch, skip or off");
    }
    return settings;
}

const char* DesktopAdSettings::AutoplayName(Autoplay autoplay) {
    switch (autoplay) {
        case Autoplay::Off:
            return "off";
        case Autoplay::Watch:
            return "watch";
        case Autoplay::Skip:
            return "skip";
    }
    // Reached only by a value outside the enum's three names.
    return "watch";
}

}  // namespace Engine::Ads
