#include "backend/RequestFields.h"

#include <cmath>

#include "backend/ApiError.h"

namespace LocalBackend::RequestFields {

namespace {

[[noreturn]] void Refuse(const char* name, const std::string& problem) {
    throw ApiError::InvalidParams(name, "The " + std::string(name) + " field " + problem + ".");
}

}  // namespace

const nlohmann::json* Find(const nlohmann::json& body, const char* name) {
    if (!body.is_object()) return nullptr;
    auto it = body.find(name);
    if (it == body.end() || it->is_null()) return nullptr;
    return &*it;
}

std::string RequireString(const nlohmann::json& body, const char* name) {
    const auto* value = Find(body, name);
    if (!value) Refuse(name, "is required");
    if (!value->is_string()) Refuse(name, "must be a string");
    auto text = value->get<std::string>();
    if (text.empty()) Refuse(name, "must not be empty");
    return text;
}

std::optional<std::string> OptionalString(const nlohmann::json& body, const char* name) {
    const auto* value = Find(body, name);
    if (!value) return std::nullopt;
    if (!value->is_string()) Refuse(name, "must be a string");
    return value->get<std::string>();
}

bool OptionalBool(const nlohmann::json& body, const char* name, bool fallback) {
    const auto* value = Find(body, name);
    if (!value) return fallback;
    if (!value->is_boolean()) Refuse(name, "must be true or false");
    return value->get<bool>();
}

std::optional<int64_t> OptionalInteger(const nlohmann::json& body, const char* name, int64_t min,
                                       int64_t max) {
    const auto* value = Find(body, name);
    if (!value) return std::nullopt;
    // Whole numbers written with a fraction part (3.0) are accepted, as the service does.
    if (value->is_number_unsigned()) {
        const auto whole = value->get<uint64_t>();
        if (max < 0 || whole > static_cast<uint64_t>(max) || static_cast<int64_t>(whole) < min)
            Refuse(name, "is out of range");
        return static_cast<int64_t>(whole);
    }
    if (value->is_number_integer()) {
        const auto whole = value->get<int64_t>();
        if (whole < min || whole > max) Refuse(name, "is out of range");
        return whole;
    }
    if (!value->is_number_float()) Refuse(name, "must be a number");
    const double number = value->get<double>();
    if (!std::isfinite(number) || std::floor(number) != number) Refuse(name, "must be a whole number");
    if (number < static_cast<double>(min) || number > static_cast<double>(max))
        Refuse(name, "is out of range");
    return static_cast<int64_t>(number);
}

int64_t RequireInteger(const nlohmann::json& body, const char* name, int64_t min, int64_t max) {
    auto value = OptionalInteger(body, name, min, max);
    if (!value) Refuse(name, "is required");
    return *value;
}

const nlohmann::json* OptionalObject(const nlohmann::json& body, const char* name) {
    const auto* value = Find(body, name);
    if (value && !value->is_object()) Refuse(name, "must be an object");
    return value;
}

const nlohmann::json& RequireObject(const nlohmann::json& body, const char* name) {
    const auto* value = OptionalObject(body, name);
    if (!value) Refuse(name, "is required");
    return *value;
}

std::vector<std::string> OptionalStringList(const nlohmann::json& body, const char* name) {
    std::vector<std::string> items;
    const auto* value = Find(body, name);
    if (!value) return items;
    if (!value->is_array()) Refuse(name, "must be a list of strings");
    for (const auto& item : *value) {
        if (!item.is_string()) Refuse(name, "must be a list of strings");
        items.push_back(item.get<std::string>());
    }
    return items;
}

const nlohmann::json& RequireArray(const nlohmann::json& body, const char* name) {
    const auto* value = Find(body, name);
    if (!value) Refuse(name, "is required");
    if (!value->is_array()) Refuse(name, "must be a list");
    return *value;
}

std::size_t Utf16Length(const std::string& text) {
    std::size_t units = 0;
    for (std::size_t i = 0; i < text.size();) {
        auto lead = static_cast<unsigned char>(text[i]);
        std::size_t width = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
        units += width == 4 ? 2 : 1;  // code points past the BMP take a surrogate pair
        i += width;
    }
    return units;
}

}  // namespace LocalBackend::RequestFields
