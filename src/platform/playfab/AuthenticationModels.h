#pragma once
// Login, linking and unlinking records. The session ticket and the entity token that a login
// answers are kept by the client alone and are not part of LoginResult, so no record that
// callers hold, copy or log can carry them.

#include <optional>
#include <string>

#include "platform/playfab/ModelJson.h"
#include "platform/playfab/PlayerModels.h"

namespace Engine::PlayFab {

struct LoginWithCustomIDRequest {
    std::optional<bool> createAccount;
    std::optional<std::string> customId;
    std::optional<GetPlayerCombinedInfoRequestParams> infoRequestParameters;
    std::optional<std::string> playerSecret;
    std::string titleId;  // empty: the client's title-id setting

    template <class S, class V>
    static void Fields(S& s, V& v) {
        v("CreateAccount", s.createAccount);
        v("CustomId", s.customId);
        v("InfoRequestParameters", s.infoRequestParameters);
        v("PlayerSecret", s.playerSecret);
        v("TitleId", s.titleId);
    }
};

struct LoginWithFacebookRequest {
    std::optional<std::string> accessToken;
    std::optional<std::string> authenticationToken;
    std::optional<bool> createAccount;
    std::optional<GetPlayerCombinedInfoRequestParams> infoRequestParameters;
    std::optional<std::string> playerSecret;
    std::string titleId;  // empty: the client's title-id setting

    template <class S, class V>
    static void Fields(S& s, V& v) {
        v("AccessToken", s.accessToken);
        v("AuthenticationToken", s.authenticationToken);
        v("CreateAccount", s.createAccount);
        v("InfoRequestParameters", s.infoRequestParameters);
        v("PlayerSecret", s.playerSecret);
        v("TitleId", s.titleId);
    }
};

// The entity part of a login answer, without the token itself.
struct EntityTokenResponse {
    std::optional<EntityKey> entity;
    std::optional<std::string> tokenExpiration;

    template <class S, class V>
    static void Fields(S& s, V& v) {
        v("Entity", s.entity);
        v("TokenExpiration", s.tokenExpiration);
    }
};

struct UserSettings {
    bool gatherDeviceInfo = false;
    bool gatherFocusInfo = false;
    bool needsAttribution = false;

    template <class S, class V>
    static void Fields(S& s, V& v) {
        v("GatherDeviceInfo", s.gatherDeviceInfo);
        v("GatherFocusInfo", s.gatherFocusInfo);
        v("NeedsAttribution", s.needsAttribution);
    }
};

struct LoginResult {
    std::optional<EntityTokenResponse> entityToken;
    std::optional<GetPlayerCombinedInfoResultPayload> infoResultPayload;
    std::optional<std::string> lastLoginTime;
    bool newlyCreated = false;
    std::optional<std::string> playFabId;
    std::optional<UserSettings> settingsForUser;

    template <class S, class V>
    static void Fields(S& s, V& v) {
        v("EntityToken", s.entityToken);
        v("InfoResultPayload", s.infoResultPayload);
        v("LastLoginTime", s.lastLoginTime);
        v("NewlyCreated", s.newlyCreated);
        v("PlayFabId", s.playFabId);
        v("SettingsForUser", s.settingsForUser);
    }
};

struct LinkCustomIDRequest {
    std::string customId;
    std::optional<bool> forceLink;

    template <class S, class V>
    static void Fields(S& s, V& v) {
        v("CustomId", s.customId);
        v("ForceLink", s.forceLink);
    }
};

struct LinkAndroidDeviceIDRequest {
    std::optional<std::string> androidDevice;  // the device model
    std::string androidDeviceId;
    std::optional<bool> forceLink;
    std::optional<std::string> os;

    template <class S, class V>
    static void Fields(S& s, V& v) {
        v("AndroidDevice", s.androidDevice);
        v("AndroidDeviceId", s.androidDeviceId);
        v("ForceLink", s.forceLink);
        v("OS", s.os);
    }
};

struct UnlinkAndroidDeviceIDRequest {
    std::optional<std::string> androidDeviceId;

    template <class S, class V>
    static void Fields(S& s, V& v) {
        v("AndroidDeviceId", s.androidDeviceId);
    }
};

struct LinkIOSDeviceIDRequest {
    std::string deviceId;
    std::optional<std::string> deviceModel;
    std::optional<bool> forceLink;
    std::optional<std::string> os;

    template <class S, class V>
    static void Fields(S& s, V& v) {
        v("DeviceId", s.deviceId);
        v("DeviceModel", s.deviceModel);
        v("ForceLink", s.forceLink);
        v("OS", s.os);
    }
};

struct UnlinkIOSDeviceIDRequest {
    std::optional<std::string> deviceId;

    template <class S, class V>
    static void Fields(S& s, V& v) {
        v("DeviceId", s.deviceId);
    }
};

struct LinkFacebookAccountRequest {
    std::optional<std::string> accessToken;
    std::optional<std::string> authenticationToken;
    std::optional<bool> forceLink;

    template <class S, class V>
    static void Fields(S& s, V& v) {
        v("AccessToken", s.accessToken);
        v("AuthenticationToken", s.authenticationToken);
        v("ForceLink", s.forceLink);
    }
};

struct UnlinkFacebookAccountRequest : EmptyRecord {};
struct LinkCustomIDResult : EmptyRecord {};
struct LinkAndroidDeviceIDResult : EmptyRecord {};
struct UnlinkAndroidDeviceIDResult : EmptyRecord {};
struct LinkIOSDeviceIDResult : EmptyRecord {};
struct UnlinkIOSDeviceIDResult : EmptyRecord {};
struct LinkFacebookAccountResult : EmptyRecord {};
struct UnlinkFacebookAccountResult : EmptyRecord {};

}  // namespace Engine::PlayFab
