#pragma once
// The answer of a back-end login; the names are used as text.

#include <cstdint>

namespace Brevanto::Core {

enum class CloudActionResult : std::int32_t {
    Success = 0,
    AccountNotFound = 1,
    ServiceUnavailable = 2,
    UnknownError = 3,
    Timeout = 4,
    NewAccountCreated = 5,
};

constexpr const char* CloudActionResultName(CloudActionResult value) {
    switch (value) {
        case CloudActionResult::Success:
            return "Success";
        case CloudActionResult::AccountNotFound:
            return "AccountNotFound";
        case CloudActionResult::ServiceUnavailable:
            return "ServiceUnavailable";
        case CloudActionResult::UnknownError:
            return "UnknownError";
        case CloudActionResult::Timeout:
            return "Timeout";
        case CloudActionResult::NewAccountCreated:
            return "NewAccountCreated";
    }
    return "Unknown";
}

}  // namespace Brevanto::Core
