#include "platform/json/JsonParse.h"

#include <filesystem>
#include <fstream>
#include <iterator>

#include "platform/json/JsonError.h"

namespace Engine::Json {

namespace {

// The library's messages start with a tag such as "[json.exception.parse_error.101] ".
std::string WithoutTag(std::string message) {
    if (size_t tag = message.find("] "); message.rfind("[json.exception", 0) == 0 && tag != std::string::npos)
        message.erase(0, tag + 2);
    return message;
}

template <class Json>
Json Parse(std::string_view text) {
    if (NestsDeeperThan(text)) throw JsonError(TooDeepMessage());
    try {
        return Json::parse(text.begin(), text.end());
    } catch (const nlohmann::json::exception& error) {
        throw JsonError(WithoutTag(error.what()));
    }
}

template <class Json>
Json Try(std::string_view text, std::string* why) {
    if (NestsDeeperThan(text)) {
        if (why) *why = TooDeepMessage();
        return Json(nlohmann::json::value_t::discarded);
    }
    Json value = Json::parse(text.begin(), text.end(), nullptr, false);
    if (value.is_discarded() && why) *why = "not valid JSON";
    return value;
}

}  // namespace

bool NestsDeeperThan(std::string_view text, int limit) {
    int depth = 0;
    bool inString = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (inString) {
            if (c == '\\') {
                ++i;  // the escaped character, a quote included
            } else if (c == '"') {
                inString = false;
            }
            continue;
        }
        switch (c) {
            case '"':
                inString = true;
                break;
            case '[':
            case '{':
                if (++depth > limit) return true;
                break;
            case ']':
            case '}':
                if (depth > 0) --depth;
                break;
            default:
                break;
        }
    }
    return false;
}

std::string TooDeepMessage() {
    return "nested deeper than " + std::to_string(MAX_DEPTH) + " levels";
}

nlohmann::json ParseLimited(std::string_view text) {
    return Parse<nlohmann::json>(text);
}

nlohmann::ordered_json ParseLimitedOrdered(std::string_view text) {
    return Parse<nlohmann::ordered_json>(text);
}

nlohmann::json TryParse(std::string_view text, std::string* why) {
    return Try<nlohmann::json>(text, why);
}

nlohmann::ordered_json TryParseOrdered(std::string_view text, std::string* why) {
    return Try<nlohmann::ordered_json>(text, why);
}

nlohmann::json SettingsSection(const std::string& dataFolder, std::string_view section,
                               std::vector<std::string>& warnings) {
    if (dataFolder.empty()) return nullptr;
    const std::filesystem::path path = std::filesystem::path(dataFolder) / "settings.json";
    std::ifstream in(path, std::ios::binary);
    if (!in) return nullptr;
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const nlohmann::json root = TryParse(text);
    if (root.is_discarded() || !root.is_object()) return nullptr;
    const auto it = root.find(section);
    if (it == root.end()) return nullptr;
    if (!it->is_object()) {
        warnings.push_back("settings.json: " + std::string(section) + " must be an object");
        return nullptr;
    }
    return *it;
}

}  // namespace Engine::Json
