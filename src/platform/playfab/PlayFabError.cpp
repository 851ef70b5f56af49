#include "platform/playfab/PlayFabError.h"

#include <utility>

namespace Engine::PlayFab {

std::string PlayFabError::GenerateErrorReport() const {
    std::string report;
    if (!apiEndpoint.empty()) report += apiEndpoint + ": ";
    report += errorMessage.empty() ? errorName : errorMessage;
    for (const auto& [field, problems] : errorDetails) {
        report += "\n" + field + ":";
        for (const auto& problem : problems) report += " " + problem;
    }
    return report;
}

PlayFabError PlayFabError::Local(PlayFabErrorCode code, std::string message, std::string apiEndpoint) {
    PlayFabError e;
    e.error = code;
    e.errorName = std::string(ErrorCodeName(code));
    e.errorMessage = std::move(message);
    e.apiEndpoint = std::move(apiEndpoint);
    return e;
}

}  // namespace Engine::PlayFab
