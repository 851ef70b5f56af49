#pragma once
// Compact JSON text for the back-end's answers, the same bytes as the library's
// dump(-1, ' ', false, error_handler_t::replace) gives, written straight into the answer. Strings
// of plain printable ASCII (nearly all of them) go out in one piece; any other string, and the
// rare value kinds, go through the library's own writer, so nothing is escaped differently.

#include <nlohmann/json.hpp>

#include <string>

namespace LocalBackend {

// Appends value's text to out.
void AppendJson(std::string& out, const nlohmann::json& value);
// Appends text as a JSON string.
void AppendJsonString(std::string& out, const std::string& text);
std::string JsonText(const nlohmann::json& value);

}  // namespace LocalBackend
