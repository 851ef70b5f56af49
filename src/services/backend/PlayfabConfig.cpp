#include "services/backend/PlayfabConfig.h"

#include "core/InvalidOperationException.h"

namespace Brevanto::Playfab {

namespace {

std::string Trim(const std::string& text) {
    const char* space = " \t\r\n\f\v";
    const auto first = text.find_first_not_of(space);
    if (first == std::string::npos) return {};
    const auto last = text.find_last_not_of(space);
    return text.substr(first, last - first + 1);
}

}  // namespace

std::string PlayfabConfig::TitleId() const {
    std::string trimmed = Trim(titleId);
    if (trimmed.empty()) throw Core::InvalidOperationException(NO_TITLE_ID_MESSAGE);
    return trimmed;
}

bool PlayfabConfig::HasTitleId() const {
    return !Trim(titleId).empty();
}

}  // namespace Brevanto::Playfab
