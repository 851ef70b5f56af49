#include "backend/ApiError.h"

namespace LocalBackend {

ApiError::ApiError(int httpStatus, std::string error, int errorCode, std::string message,
                   nlohmann::json details)
    : std::runtime_error(std::move(message)),
      httpStatus_(httpStatus),
      error_(std::move(error)),
      errorCode_(errorCode),
      details_(std::move(details)) {}

nlohmann::json ApiError::Envelope() const {
    nlohmann::json envelope = {{"code", httpStatus_},
                               {"status", HttpStatusName(httpStatus_)},
                               {"error", error_},
                               {"errorCode", errorCode_},
                               {"errorMessage", what()}};
    if (!details_.is_null()) envelope["errorDetails"] = details_;
    return envelope;
}

ApiError ApiError::InvalidParams(std::string_view field, std::string_view problem) {
    return ApiError(400, "InvalidParams", 1000, "Invalid input parameters",
                    {{std::string(field), nlohmann::json::array({std::string(problem)})}});
}

ApiError ApiError::InvalidRequestBody(std::string_view problem) {
    return ApiError(400, "InvalidParams", 1000, "Invalid input parameters",
                    {{"body", nlohmann::json::array({std::string(problem)})}});
}

ApiError ApiError::NotAuthenticated(std::string message) {
    return ApiError(401, "NotAuthenticated", 1074, std::move(message));
}

ApiError ApiError::AccountNotFound() {
    return ApiError(400, "AccountNotFound", 1001, "User not found");
}

ApiError ApiError::InvalidTitleId() {
    return ApiError(400, "InvalidTitleId", 1004, "Invalid title id for this server");
}

ApiError ApiError::NotServed(std::string_view path) {
    return ApiError(404, "NotImplemented", 1515,
                    "The local back-end does not serve " + std::string(path.substr(0, 200)));
}

ApiError ApiError::BodyTooLarge(std::size_t limit) {
    return ApiError(413, "BodyTooLarge", 1068,
                    "The request body is larger than " + std::to_string(limit) + " bytes");
}

ApiError ApiError::Internal() {
    return ApiError(500, "InternalServerError", 1110, "An internal server error occurred");
}

std::string HttpStatusName(int httpStatus) {
    switch (httpStatus) {
        case 200:
            return "OK";
        case 400:
            return "BadRequest";
        case 401:
            return "Unauthorized";
        case 403:
            return "Forbidden";
        case 404:
            return "NotFound";
        case 405:
            return "MethodNotAllowed";
        case 408:
            return "RequestTimeout";
        case 409:
            return "Conflict";
        case 413:
            return "RequestEntityTooLarge";
        case 429:
            return "TooManyRequests";
        case 500:
            return "InternalServerError";
        case 502:
            return "BadGateway";
        case 503:
            return "ServiceUnavailable";
        case 504:
            return "GatewayTimeout";
        default:
            return "Error";
    }
}

}  // namespace LocalBackend
