/*
 * Builds and tears down the HTTP client and the REST client over it. Both factories pass through
 * MakeSettings, so a bad title id or address throws before any client exists. The constructor
 * installs the REST client as the shared instance, and the destructor undoes this in a fixed
 * order.
 */
#include "rewards/sdk/BackendLink.h"

#include <stdexcept>

#include "platform/device/Identity.h"

namespace QuarvexSDK {

namespace {

Engine::PlayFab::Settings MakeSettings(const std::string& titleId, const std::string& baseUrl, double limit) {
    if (!Engine::PlayFab::Settings::IsValidTitleId(titleId))
        throw std::invalid_argument("Invalid back-end title id \"" + titleId + "\"");
    std::string why;
    // An empty address skips the check and leaves the client on its own address for the title.
    if (!baseUrl.empty() && !Engine::PlayFab::Settings::IsAllowedBaseUrl(baseUrl, &why))
        throw std::invalid_argument("Back-end address \"" + baseUrl + "\" refused: " + why);
    Engine::PlayFab::Settings settings;
    settings.titleId = titleId;
    settings.baseUrl = baseUrl;
    settings.requestTimeLimitSeconds = limit;
    settings.deviceUniqueIdentifier = Engine::Device::Identity::DeviceUniqueIdentifier();
    return settings;
}

}  // namespace

std::unique_ptr<BackendLink> BackendLink::ForTitle(const std::string& titleId,
                                                   double requestTimeLimitSeconds) {
    return std::unique_ptr<BackendLink>(new BackendLink(MakeSettings(titleId, {}, requestTimeLimitSeconds)));
}

std::unique_ptr<BackendLink> BackendLink::ForAddress(const std::string& titleId, const std::string& baseUrl,
                                                     double requestTimeLimitSeconds) {
    // Refused here because MakeSettings would take an empty address as the title's default one.
    if (baseUrl.empty()) throw std::invalid_argument("Back-end address is empty");
    return std::unique_ptr<BackendLink>(
        new BackendLink(MakeSettings(titleId, baseUrl, requestTimeLimitSeconds)));
}

// The REST client keeps to *http_, so http_ is declared, and therefore built, first.
BackendLink::BackendLink(Engine::PlayFab::Settings settings)
    : http_(std::make_unique<Engine::Net::HttpClient>()),
      client_(std::make_unique<Engine::PlayFab::ClientApi>(*http_, std::move(settings))) {
    Engine::PlayFab::ClientApi::SetInstance(client_.get());
}

BackendLink::~BackendLink() {
    // Comes first so that requests completed by the shutdown still find the REST client alive.
    http_->Shutdown();
    // A later link may have installed its own client; that one is left in place.
    if (Engine::PlayFab::ClientApi::Instance() == client_.get())
        Engine::PlayFab::ClientApi::SetInstance(nullptr);
    client_.reset();
    http_.reset();
}

void BackendLink::SetBaseUrl(const std::string& baseUrl) {
    // Works on a copy, so a refused address throws with the current settings untouched.
    Engine::PlayFab::Settings settings = client_->GetSettings();
    std::string why;
    if (!baseUrl.empty() && !Engine::PlayFab::Settings::IsAllowedBaseUrl(baseUrl, &why))
        throw std::invalid_argument("Back-end address \"" + baseUrl + "\" refused: " + why);
    settings.baseUrl = baseUrl;
    client_->SetSettings(std::move(settings));
}

}  // namespace QuarvexSDK
