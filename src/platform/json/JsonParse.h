#pragma once
// Parsing of outside JSON text: server requests, service answers, records, title data, caches and
// configuration files. Nesting is capped, so that no document can make a walk over it (copying,
// writing, comparing, reading into records) run out of stack: every recursive routine in the system
// that visits parsed JSON is bounded by MAX_DEPTH.

#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

namespace Engine::Json {

// The deepest nesting of arrays and objects accepted: `[[1]]` nests 2 deep. Far beyond any record,
// scene or message the system writes.
inline constexpr int MAX_DEPTH = 128;

// Whether `text` opens more than `limit` arrays or objects inside one another. Brackets inside
// strings do not count; the text need not be valid JSON.
bool NestsDeeperThan(std::string_view text, int limit = MAX_DEPTH);

// The parsed value; throws JsonError when the text is not JSON or nests deeper than MAX_DEPTH.
nlohmann::json ParseLimited(std::string_view text);
nlohmann::ordered_json ParseLimitedOrdered(std::string_view text);

// The parsed value, or a discarded one (`is_discarded()`) when the text is not JSON or nests too
// deep; `why`, when given, then says which.
nlohmann::json TryParse(std::string_view text, std::string* why = nullptr);
nlohmann::ordered_json TryParseOrdered(std::string_view text, std::string* why = nullptr);

// The message of a refusal for nesting.
std::string TooDeepMessage();

// The object `section` of `<dataFolder>/settings.json` (the player's settings file), parsed with
// the nesting cap; null when the folder, the file or the section is absent or the file is not JSON
// (the application reports a broken file itself). A section that is no object adds the warning
// "settings.json: <section> must be an object" and answers null.
nlohmann::json SettingsSection(const std::string& dataFolder, std::string_view section,
                               std::vector<std::string>& warnings);

}  // namespace Engine::Json
