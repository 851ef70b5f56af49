#pragma once
// A refusal in the service's own error form: HTTP status, error name, numeric error code, message
// and optional per-field details. Thrown inside request handling and written as the error envelope.

#include <nlohmann/json.hpp>

#include <stdexcept>
#include <string>
#include <string_view>

namespace LocalBackend {

class ApiError : public std::runtime_error {
public:
    ApiError(int httpStatus, std::string error, int errorCode, std::string message,
             nlohmann::json details = nullptr);

    int HttpStatus() const { return httpStatus_; }
    const std::string& Error() const { return error_; }
    int ErrorCode() const { return errorCode_; }
    const nlohmann::json& Details() const { return details_; }

    // The envelope {"code","status","error","errorCode","errorMessage"[,"errorDetails"]}.
    nlohmann::json Envelope() const;

    // The refusals the back-end gives.
    static ApiError InvalidParams(std::string_view field, std::string_view problem);
    static ApiError InvalidRequestBody(std::string_view problem);
    static ApiError NotAuthenticated(std::string message);
    static ApiError AccountNotFound();
    static ApiError InvalidTitleId();
    static ApiError NotServed(std::string_view path);
    static ApiError BodyTooLarge(std::size_t limit);
    static ApiError Internal();

private:
    int httpStatus_;
    std::string error_;
    int errorCode_;
    nlohmann::json details_;
};

// The reason phrase the service writes in an envelope's "status" (no spaces): "OK", "BadRequest", ...
std::string HttpStatusName(int httpStatus);

}  // namespace LocalBackend
