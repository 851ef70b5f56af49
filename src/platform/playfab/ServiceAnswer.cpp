#include "platform/playfab/ServiceAnswer.h"

#include <cstdint>
#include <utility>
#include <vector>

#include "platform/json/JsonParse.h"

namespace Engine::PlayFab {
namespace {

PlayFabError Unavailable(std::string message, const std::string& apiEndpoint, long httpCode) {
    PlayFabError e =
        PlayFabError::Local(PlayFabErrorCode::ServiceUnavailable, std::move(message), apiEndpoint);
    e.httpCode = static_cast<int>(httpCode);
    return e;
}

std::string StringOr(const nlohmann::json& object, const char* key, std::string fallback) {
    const auto it = object.find(key);
    if (it != object.end() && it->is_string()) return it->get<std::string>();
    return fallback;
}

// The service's error body: an object with an integer errorCode other than 0.
bool ReadErrorBody(const nlohmann::json& body, long httpStatus, const std::string& apiEndpoint,
                   PlayFabError& error) {
    if (!body.is_object()) return false;
    const auto code = body.find("errorCode");
    if (code == body.end() || !code->is_number_integer()) return false;
    const auto number = code->get<int64_t>();
    if (number == 0 || number < INT32_MIN || number > INT32_MAX) return false;

    error = PlayFabError{};
    error.apiEndpoint = apiEndpoint;
    error.error = static_cast<PlayFabErrorCode>(static_cast<int32_t>(number));
    const auto http = body.find("code");
    error.httpCode =
        http != body.end() && http->is_number_integer() ? http->get<int>() : static_cast<int>(httpStatus);
    error.httpStatus = StringOr(body, "status", "");
    error.errorName = StringOr(body, "error", std::string(ErrorCodeName(error.error)));
    error.errorMessage = StringOr(body, "errorMessage", "");
    // Details are advisory: malformed entries are skipped rather than failing the error.
    const auto details = body.find("errorDetails");
    if (details != body.end() && details->is_object()) {
        for (auto it = details->begin(); it != details->end(); ++it) {
            std::vector<std::string> problems;
            if (it->is_string()) {
                problems.push_back(it->get<std::string>());
            } else if (it->is_array()) {
                for (const auto& item : *it) {
                    if (item.is_string()) problems.push_back(item.get<std::string>());
                }
            }
            if (!problems.empty()) error.errorDetails.emplace(it.key(), std::move(problems));
        }
    }
    return true;
}

}  // namespace

bool ReadServiceAnswer(const Net::HttpResponse& response, const std::string& apiEndpoint,
                       nlohmann::json& data, PlayFabError& error) {
    if (response.networkError) {
        error = Unavailable("Cannot reach the service: " + response.error, apiEndpoint, 0);
        return false;
    }
    std::string why;
    const nlohmann::json body = Json::TryParse(response.body, &why);
    if (ReadErrorBody(body, response.status, apiEndpoint, error)) return false;
    if (response.serverError || response.status >= 300) {
        error = Unavailable(
            "The service answered HTTP " + std::to_string(response.status) + " without an error body",
            apiEndpoint, response.status);
        return false;
    }
    if (body.is_discarded()) {
        error = Unavailable("The service's answer is " + (why == Json::TooDeepMessage() ? why : "not JSON"),
                            apiEndpoint, response.status);
        return false;
    }
    const auto it = body.is_object() ? body.find("data") : body.end();
    if (!body.is_object() || it == body.end() || !it->is_object()) {
        error = Unavailable("The service's answer has no data object", apiEndpoint, response.status);
        return false;
    }
    data = *it;
    return true;
}

}  // namespace Engine::PlayFab
