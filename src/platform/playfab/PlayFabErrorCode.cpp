#include "platform/playfab/PlayFabErrorCode.h"

#include <algorithm>
#include <array>
#include <iterator>

namespace Engine::PlayFab {
namespace {

struct CodeName {
    int32_t code;
    std::string_view name;
};

// Sorted by code, so a lookup by number is a binary search.
constexpr CodeName CODE_NAMES[] = {
#define BREVANTO_PLAYFAB_ERROR_CODE(name, number) {(number), #name},
#include "platform/playfab/PlayFabErrorCodes.inc"
#undef BREVANTO_PLAYFAB_ERROR_CODE
};
static_assert(std::is_sorted(std::begin(CODE_NAMES), std::end(CODE_NAMES),
                             [](const CodeName& a, const CodeName& b) { return a.code < b.code; }),
              "the error code list must stay sorted by number");

}  // namespace

std::string_view ErrorCodeName(int32_t code) {
    const auto* end = std::end(CODE_NAMES);
    const auto* it = std::lower_bound(std::begin(CODE_NAMES), end, code,
                                      [](const CodeName& row, int32_t value) { return row.code < value; });
    if (it == end || it->code != code) return {};
    return it->name;
}

std::string_view ErrorCodeName(PlayFabErrorCode code) {
    return ErrorCodeName(static_cast<int32_t>(code));
}

std::optional<PlayFabErrorCode> ErrorCodeFromName(std::string_view name) {
    for (const CodeName& row : CODE_NAMES) {
        if (row.name == name) return static_cast<PlayFabErrorCode>(row.code);
    }
    return std::nullopt;
}

}  // namespace Engine::PlayFab
