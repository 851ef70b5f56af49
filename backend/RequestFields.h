#pragma once
// Readers of request body fields that refuse a missing or mistyped field with the service's
// InvalidParams error naming that field. A field sent as null counts as absent.

#include <nlohmann/json.hpp>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace LocalBackend::RequestFields {

const nlohmann::json* Find(const nlohmann::json& body, const char* name);

std::string RequireString(const nlohmann::json& body, const char* name);  // non-empty
std::optional<std::string> OptionalString(const nlohmann::json& body, const char* name);
bool OptionalBool(const nlohmann::json& body, const char* name, bool fallback);
int64_t RequireInteger(const nlohmann::json& body, const char* name, int64_t min, int64_t max);
std::optional<int64_t> OptionalInteger(const nlohmann::json& body, const char* name, int64_t min,
                                       int64_t max);
const nlohmann::json* OptionalObject(const nlohmann::json& body, const char* name);
const nlohmann::json& RequireObject(const nlohmann::json& body, const char* name);
std::vector<std::string> OptionalStringList(const nlohmann::json& body, const char* name);
const nlohmann::json& RequireArray(const nlohmann::json& body, const char* name);

// Length as the service counts it: UTF-16 code units of valid UTF-8 text.
std::size_t Utf16Length(const std::string& text);

}  // namespace LocalBackend::RequestFields
