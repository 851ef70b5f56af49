#pragma once
// Error codes of the back-end service, with their numbers as the service sends them in "errorCode"
// and their names as it sends them in "error".

#include <cstdint>
#include <optional>
#include <string_view>

namespace Engine::PlayFab {

enum class PlayFabErrorCode : int32_t {
#define BREVANTO_PLAYFAB_ERROR_CODE(name, number) name = (number),
#include "platform/playfab/PlayFabErrorCodes.inc"
#undef BREVANTO_PLAYFAB_ERROR_CODE
};

// The numbers are the service's own: a slip in the list must not build.
static_assert(static_cast<int32_t>(PlayFabErrorCode::Success) == 0);
static_assert(static_cast<int32_t>(PlayFabErrorCode::AccountNotFound) == 1001);
static_assert(static_cast<int32_t>(PlayFabErrorCode::ServiceUnavailable) == 1123);
static_assert(static_cast<int32_t>(PlayFabErrorCode::NotAuthorized) == 1089);

// The service's name of a code ("ServiceUnavailable"); empty for a number it does not define.
std::string_view ErrorCodeName(PlayFabErrorCode code);
std::string_view ErrorCodeName(int32_t code);
// The code of a name, when the service defines it.
std::optional<PlayFabErrorCode> ErrorCodeFromName(std::string_view name);

}  // namespace Engine::PlayFab
