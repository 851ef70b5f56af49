#pragma once
// A failed call, in the service's own error form. Errors the service sends keep its code, name,
// message and details; failures on this side (no connection, time-out, an answer that is not the
// service's) are reported as the service's ServiceUnavailable with the local reason as message,
// and a call refused before sending (no login, no title id) with the matching service code.

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "platform/playfab/PlayFabErrorCode.h"

namespace Engine::PlayFab {

struct PlayFabError {
    int httpCode = 0;        // 0 when no HTTP answer was received
    std::string httpStatus;  // "BadRequest", ...; empty without an answer
    PlayFabErrorCode error = PlayFabErrorCode::Success;
    std::string errorName;  // the service's name of the code, "ServiceUnavailable"
    std::string errorMessage;
    std::map<std::string, std::vector<std::string>> errorDetails;  // field -> problems
    std::string apiEndpoint;                                       // "/Client/LoginWithCustomID"

    int32_t ErrorCode() const { return static_cast<int32_t>(error); }

    // One readable text: the endpoint, the message and each detail on its own line.
    std::string GenerateErrorReport() const;

    // An error made on this side with the service's code and name.
    static PlayFabError Local(PlayFabErrorCode code, std::string message, std::string apiEndpoint);
};

}  // namespace Engine::PlayFab
