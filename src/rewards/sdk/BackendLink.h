#pragma once
// The process's link to the back-end: one HTTP client and the REST client over it, installed as
// the REST client's instance for the login, cloud-script and configuration modules. Make it
// before the SDK starts and keep it until the application is unloaded; the destructor stops the
// HTTP client (completing every request still under way) and uninstalls the REST client.
// Main thread only.

#include <memory>
#include <string>

#include "platform/net/HttpClient.h"
#include "platform/playfab/ClientApi.h"

namespace QuarvexSDK {

class BackendLink {
public:
    static constexpr double DEFAULT_REQUEST_TIME_LIMIT = 10.0;

    // The back-end service of a title, at the client's own address for that title.
    static std::unique_ptr<BackendLink> ForTitle(const std::string& titleId,
                                                 double requestTimeLimitSeconds = DEFAULT_REQUEST_TIME_LIMIT);
    // A back-end at an address: https anywhere, http only to a loopback host. Throws
    // std::invalid_argument for a title id or address the client would refuse.
    static std::unique_ptr<BackendLink> ForAddress(
        const std::string& titleId, const std::string& baseUrl,
        double requestTimeLimitSeconds = DEFAULT_REQUEST_TIME_LIMIT);

    ~BackendLink();
    BackendLink(const BackendLink&) = delete;
    BackendLink& operator=(const BackendLink&) = delete;

    Engine::PlayFab::ClientApi& Client() { return *client_; }
    Engine::Net::HttpClient& Http() { return *http_; }
    // Points later calls at another address (checked as in ForAddress).
    void SetBaseUrl(const std::string& baseUrl);

private:
    explicit BackendLink(Engine::PlayFab::Settings settings);

    std::unique_ptr<Engine::Net::HttpClient> http_;
    std::unique_ptr<Engine::PlayFab::ClientApi> client_;
};

}  // namespace QuarvexSDK
