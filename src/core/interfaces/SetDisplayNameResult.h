#pragma once
// The answer of a display-name change.

#include <cstdint>

namespace Brevanto::Core {

enum class SetDisplayNameResult : std::int32_t {
    Success = 0,
    InvalidName = 1,
    UnknownError = 2,
    Timeout = 3,
};

constexpr const char* SetDisplayNameResultName(SetDisplayNameResult value) {
    switch (value) {
        case SetDisplayNameResult::Success:
            return "Success";
        case SetDisplayNameResult::InvalidName:
            return "InvalidName";
        case SetDisplayNameResult::UnknownError:
            return "UnknownError";
        case SetDisplayNameResult::Timeout:
            return "Timeout";
    }
    return "Unknown";
}

}  // namespace Brevanto::Core
