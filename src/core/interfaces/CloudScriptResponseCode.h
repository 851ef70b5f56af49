#pragma once
// The transport result of a cloud-script call; a value's name is its text.

#include <cstdint>

namespace Brevanto::Core {

enum class CloudScriptResponseCode : std::int32_t {
    OK = 200,
    CloudFunctionNotFound = 405,
    ScriptException = 500,
    BadRequest = 400,
    EmptyResponse = 404,
    InvalidJson = 501,
    NotLoggedIn = 403,
    NoInternet = 502,
};

constexpr const char* CloudScriptResponseCodeName(CloudScriptResponseCode value) {
    switch (value) {
        case CloudScriptResponseCode::OK:
            return "OK";
        case CloudScriptResponseCode::CloudFunctionNotFound:
            return "CloudFunctionNotFound";
        case CloudScriptResponseCode::ScriptException:
            return "ScriptException";
        case CloudScriptResponseCode::BadRequest:
            return "BadRequest";
        case CloudScriptResponseCode::EmptyResponse:
            return "EmptyResponse";
        case CloudScriptResponseCode::InvalidJson:
            return "InvalidJson";
        case CloudScriptResponseCode::NotLoggedIn:
            return "NotLoggedIn";
        case CloudScriptResponseCode::NoInternet:
            return "NoInternet";
    }
    return "Unknown";
}

}  // namespace Brevanto::Core
