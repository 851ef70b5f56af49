#pragma once
// Reads one HTTP answer of the service: the data object of a success envelope, or the error in
// the service's form. Everything that is neither (no answer, not JSON, an error status without
// the service's error body, a success without a data object) becomes ServiceUnavailable with
// the reason as message.

#include <string>

#include <nlohmann/json.hpp>

#include "platform/net/HttpResponse.h"
#include "platform/playfab/PlayFabError.h"

namespace Engine::PlayFab {

// True with `data` set for a success; false with `error` set otherwise.
bool ReadServiceAnswer(const Net::HttpResponse& response, const std::string& apiEndpoint,
                       nlohmann::json& data, PlayFabError& error);

}  // namespace Engine::PlayFab
