#pragma once
// Where and how the client reaches the service.

#include <string>
#include <string_view>

namespace Engine::PlayFab {

struct Settings {
    std::string titleId;
    // Empty: "https://<titleId>.playfabapi.com". Any other value must be https, or http to a
    // loopback host (the local back-end), so a session ticket never travels in the clear.
    std::string baseUrl;
    // Whole-request limit in seconds; 0 or less: none.
    double requestTimeLimitSeconds = 10.0;
    // The library's identifier of this device. Empty: one made at random for each client.
    // Apps set the device's persisted id here.
    std::string deviceUniqueIdentifier;

    // The address calls go to, without a trailing '/'; empty (with the reason in `why`) when
    // neither setting gives a usable one.
    std::string EffectiveBaseUrl(std::string* why = nullptr) const;

    // Whether a base URL may carry session tickets: https anywhere, http only to a loopback host.
    static bool IsAllowedBaseUrl(std::string_view url, std::string* why = nullptr);
    // Title ids become part of a host name, so only letters and digits are taken.
    static bool IsValidTitleId(std::string_view titleId);
};

}  // namespace Engine::PlayFab
