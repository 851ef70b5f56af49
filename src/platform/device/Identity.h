#pragma once
// The device's identifiers: the device unique identifier and the advertising identifier, each a
// random UUID (version 4, lower-case) made on first use and kept in the default preferences
// store, so they survive restarts. The advertising identifier can be reset, as a user can on a
// phone. Main thread only.
//
// Either identifier can be the account's credential (the login uses the advertising identifier
// when configured to, else the device identifier): each is also kept in its own small file
// (DEVICE_ID_FILE_NAME, ADVERTISING_ID_FILE_NAME; owner-only, replaced atomically) beside the
// preferences file, and taken back from there when the preferences are damaged, emptied or lose
// it. Only when both are gone is a new one made, logged as an error when the device shows signs
// of earlier use. Resetting the advertising identifier replaces it in both places.

#include <functional>
#include <string>

namespace Engine::Device {

class Identity {
public:
    static constexpr const char* DEVICE_ID_KEY = "Engine.DeviceUniqueIdentifier";
    static constexpr const char* ADVERTISING_ID_KEY = "Engine.AdvertisingIdentifier";
    static constexpr const char* DEVICE_ID_FILE_NAME = "device-identity";
    static constexpr const char* ADVERTISING_ID_FILE_NAME = "advertising-identity";

    static std::string DeviceUniqueIdentifier();
    static std::string AdvertisingIdentifier();
    // Replaces the advertising identifier with a new one and answers it.
    static std::string ResetAdvertisingIdentifier();

    // The user's "limit ad tracking" choice, reported to advertising-id requests; on by default.
    static bool TrackingEnabled();
    static void SetTrackingEnabled(bool enabled);

    // The platform's asynchronous look-up: (identifier, tracking enabled, error text). On success
    // the error is empty; on failure the identifier is empty and the error says why.
    using AdvertisingIdCallback =
        std::function<void(const std::string& id, bool trackingEnabled, const std::string& error)>;

    // How requests are answered. Immediate (the default): inside the call. Deferred: held until
    // DeliverAdvertisingIdRequests. Never: held and never answered, like a platform that hangs.
    // Failing: answered at once with an empty identifier and the failure text.
    enum class AdvertisingIdMode { Immediate, Deferred, Never, Failing };
    static void SetAdvertisingIdMode(AdvertisingIdMode mode, std::string failureText = "not available");

    // Answers whether the request was accepted (a null callback is not).
    static bool RequestAdvertisingIdentifier(AdvertisingIdCallback callback);
    // Answers the held requests (Deferred mode), in request order; answers how many.
    static int DeliverAdvertisingIdRequests();
    static int PendingAdvertisingIdRequests();

    // A new random UUID version 4 text ("xxxxxxxx-xxxx-4xxx-yxxx-xxxxxxxxxxxx").
    static std::string NewUuid();
    static bool IsUuid(const std::string& text);

    // Back to start-up behaviour (tests). Stored identifiers stay in the store.
    static void Reset();
};

}  // namespace Engine::Device
