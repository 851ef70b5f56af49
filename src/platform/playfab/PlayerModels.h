#pragma once
// Records of a player as the service describes one: the profile, the account info, the combined
// player info that logins can bring along, statistics and user data records, and the profile and
// display-name calls. Field names on the wire are those given to the visitor; a std::optional
// field is one the service may leave out.

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/playfab/ModelJson.h"

namespace Engine::PlayFab {

enum class UserDataPermission { Private = 0, Public = 1 };

template <>
struct EnumNames<UserDataPermission> {
    static constexpr std::pair<UserDataPermission, const char*> NAMES[] = {
        {UserDataPermission::Private, "Private"},
        {UserDataPermission::Public, "Public"},
    };
};

struct EntityKey {
    std::string id;
    std::optional<std::string> type;

    template <class S, class V>
    static void Fields(S& s, V& v) {
        v("Id", s.id);
        v("Type", s.type);
    }
};

// Which parts of a player profile an answer carries; the service wants every flag sent.
struct PlayerProfileViewConstraints {
    bool showAvatarUrl = false;
    bool showBannedUntil = false;
    bool showCampaignAttributions = false;
    bool showContactEmailAddresses = false;
    bool showCreated = false;
    bool showDisplayName = false;
    bool showExperimentVariants = false;
    bool showLastLogin = false;
    bool showLinkedAccounts = false;
    bool showLocations = false;
    bool showMemberships = false;
    bool showOrigination = false;
    bool showPushNotificationRegistrations = false;
    bool showStatistics = false;
    bool showTags = false;
    bool showTotalValueToDateInUsd = false;
    bool showValuesToDate = false;

    template <class S, class V>
    static void Fields(S& s, V& v) {
        v("ShowAvatarUrl", s.showAvatarUrl);
        v("ShowBannedUntil", s.showBannedUntil);
        v("ShowCampaignAttributions", s.showCampaignAttributions);
        v("ShowContactEmailAddresses", s.showContactEmailAddresses);
        v("ShowCreated", s.showCreated);
        v("ShowDisplayName", s.showDisplayName);
        v("ShowExperimentVariants", s.showExperimentVariants);
        v("ShowLastLogin", s.showLastLogin);
        v("ShowLinkedAccounts", s.showLinkedAccounts);
        v("ShowLocations", s.showLocations);
        v("ShowMemberships", s.showMemberships);
        v("ShowOrigination", s.showOrigination);
        v("ShowPushNotificationRegistrations", s.showPushNotificationRegistrations);
        v("ShowStatistics", s.showStatistics);
        v("ShowTags", s.showTags);
        v("ShowTotalValueToDateInUsd", s.showTotalValueToDateInUsd);
        v("ShowValuesToDate", s.showValuesToDate);
    }
};

struct LinkedPlatformAccountModel {
    std::optional<std::string> email;
    std::optional<std::string> platform;  // the service's identity-provider name, e.g. "Facebook"
    std::optional<std::string> platformUserId;
    std::optional<std::string> username;

    template <class S, class V>
    static void Fields(S& s, V& v) {
        v("Email", s.email);
        v("Platform", s.platform);
        v("PlatformUserId", s.platformUserId);
        v("Username", s.username);
    }
};

struct StatisticModel {
    std::optional<std::string> name;
    int32_t value = 0;
    int32_t version = 0;

    template <class S, class V>
    static void Fields(S& s, V& v) {
        v("Name", s.name);
        v("Value", s.value);
        v("Version", s.version);
    }
};

struct PlayerProfileModel {
    std::optional<std::string> avatarUrl;
    std::optional<std::string> bannedUntil;
    std::optional<std::string> created;
    std::optional<std::string> displayName;
    std::optional<std::string> lastLogin;
    std::optional<std::vector<LinkedPlatformAccountModel>> linkedAccounts;
    std::optional<std::string> origination;
    std::optional<std::string> playerId;
    std::optional<std::string> publisherId;
    std::optional<std::vector<StatisticModel>> statistics;
    std::optional<std::string> titleId;
    std::optional<uint32_t> totalValueToDateInUSD;

    template <class S, class V>
    static void Fields(S& s, V& v) {
        v("AvatarUrl", s.avatarUrl);
        v("BannedUntil", s.bannedUntil);
        v("Created", s.created);
        v("DisplayName", s.displayName);
        v("LastLogin", s.lastLogin);
        v("LinkedAccounts", s.linkedAccounts);
        v("Origination", s.origination);
        v("PlayerId", s.playerId);
        v("PublisherId", s.publisherId);
        v("Statistics", s.statistics);
        v("TitleId", s.titleId);
        v("TotalValueToDateInUSD", s.totalValueToDateInUSD);
    }
};

struct UserAndroidDeviceInfo {
    std::optional<std::string> androidDeviceId;

    template <class S, class V>
    static void Fields(S& s, V& v) {
        v("AndroidDeviceId", s.androidDeviceId);
    }
};

struct UserIosDeviceInfo {
    std::optional<std::string> iosDeviceId;

    template <class S, class V>
    static void Fields(S& s, V& v) {
        v("IosDeviceId", s.iosDeviceId);
    }
};

struct UserCustomIdInfo {
    std::optional<std::string> customId;

    template <class S, class V>
    static void Fields(S& s, V& v) {
        v("CustomId", s.customId);
    }
};

struct UserFacebookInfo {
    std::optional<std::string> facebookId;
    std::optional<std::string> fullName;

    template <class S, class V>
    static void Fields(S& s, V& v) {
        v("FacebookId", s.facebookId);
        v("FullName", s.fullName);
    }
};

struct UserPrivateAccountInfo {
    std::optional<std::string> email;

    template <class S, class V>
    static void Fields(S& s, V& v) {
        v("Email", s.email);
    }
};

struct UserTitleInfo {
    std::optional<std::string> avatarUrl;
    std::string created;
    std::optional<std::string> displayName;
    std::optional<std::string> firstLogin;
    std::optional<bool> isBanned;
    std::optional<std::string> lastLogin;
    std::optional<std::string> origination;
    std::optional<EntityKey> titlePlayerAccount;

    template <class S, class V>
    static void Fields(S& s, V& v) {
        v("AvatarUrl", s.avatarUrl);
        v("Created", s.created);
        v("DisplayName", s.displayName);
        v("FirstLogin", s.firstLogin);
        v("isBanned", s.isBanned);
        v("LastLogin", s.lastLogin);
        v("Origination", s.origination);
        v("TitlePlayerAccount", s.titlePlayerAccount);
    }
};

struct UserAccountInfo {
    std::optional<UserAndroidDeviceInfo> androidDeviceInfo;
    std::string created;
    std::optional<UserCustomIdInfo> customIdInfo;
    std::optional<UserFacebookInfo> facebookInfo;
    std::optional<UserIosDeviceInfo> iosDeviceInfo;
    std::optional<std::string> playFabId;
    std::optional<UserPrivateAccountInfo> privateInfo;
    std::optional<UserTitleInfo> titleInfo;
    std::optional<std::string> username;

    template <class S, class V>
    static void Fields(S& s, V& v) {
        v("AndroidDeviceInfo", s.androidDeviceInfo);
        v("Created", s.created);
        v("CustomIdInfo", s.customIdInfo);
        v("FacebookInfo", s.facebookInfo);
        v("IosDeviceInfo", s.iosDeviceInfo);
        v("PlayFabId", s.playFabId);
        v("PrivateInfo", s.privateInfo);
        v("TitleInfo", s.titleInfo);
        v("Username", s.username);
    }
};

struct UserDataRecord {
    std::string lastUpdated;
    std::optional<UserDataPermission> permission;
    std::optional<std::string> value;

    template <class S, class V>
    static void Fields(S& s, V& v) {
        v("LastUpdated", s.lastUpdated);
        v("Permission", s.permission);
        v("Value", s.value);
    }
};

struct StatisticValue {
    std::optional<std::string> statisticName;
    int32_t value = 0;
    uint32_t version = 0;

    template <class S, class V>
    static void Fields(S& s, V& v) {
        v("StatisticName", s.statisticName);
        v("Value", s.value);
        v("Version", s.version);
    }
};

// What a login (or the combined-info call) is asked to bring along with it.
struct GetPlayerCombinedInfoRequestParams {
    bool getCharacterInventories = false;
    bool getCharacterList = false;
    bool getPlayerProfile = false;
    bool getPlayerStatistics = false;
    bool getTitleData = false;
    bool getUserAccountInfo = false;
    bool getUserData = false;
    bool getUserInventory = false;
    bool getUserReadOnlyData = false;
    bool getUserVirtualCurrency = false;
    std::optional<std::vector<std::string>> playerStatisticNames;
    std::optional<PlayerProfileViewConstraints> profileConstraints;
    std::optional<std::vector<std::string>> titleDataKeys;
    std::optional<std::vector<std::string>> userDataKeys;
    std::optional<std::vector<std::string>> userReadOnlyDataKeys;

    template <class S, class V>
    static void Fields(S& s, V& v) {
        v("GetCharacterInventories", s.getCharacterInventories);
        v("GetCharacterList", s.getCharacterList);
        v("GetPlayerProfile", s.getPlayerProfile);
        v("GetPlayerStatistics", s.getPlayerStatistics);
        v("GetTitleData", s.getTitleData);
        v("GetUserAccountInfo", s.getUserAccountInfo);
        v("GetUserData", s.getUserData);
        v("GetUserInventory", s.getUserInventory);
        v("GetUserReadOnlyData", s.getUserReadOnlyData);
        v("GetUserVirtualCurrency", s.getUserVirtualCurrency);
        v("PlayerStatisticNames", s.playerStatisticNames);
        v("ProfileConstraints", s.profileConstraints);
        v("TitleDataKeys", s.titleDataKeys);
        v("UserDataKeys", s.userDataKeys);
        v("UserReadOnlyDataKeys", s.userReadOnlyDataKeys);
    }
};

// The combined player info. Inventories, characters and recharge times are not modelled: this
// client never asks for them, and an answer that carries them anyway reads fine without them.
struct GetPlayerCombinedInfoResultPayload {
    std::optional<UserAccountInfo> accountInfo;
    std::optional<PlayerProfileModel> playerProfile;
    std::optional<std::vector<StatisticValue>> playerStatistics;
    std::optional<std::map<std::string, std::string>> titleData;
    std::optional<std::map<std::string, UserDataRecord>> userData;
    uint32_t userDataVersion = 0;
    std::optional<std::map<std::string, UserDataRecord>> userReadOnlyData;
    uint32_t userReadOnlyDataVersion = 0;
    std::optional<std::map<std::string, int32_t>> userVirtualCurrency;

    template <class S, class V>
    static void Fields(S& s, V& v) {
        v("AccountInfo", s.accountInfo);
        v("PlayerProfile", s.playerProfile);
        v("PlayerStatistics", s.playerStatistics);
        v("TitleData", s.titleData);
        v("UserData", s.userData);
        v("UserDataVersion", s.userDataVersion);
        v("UserReadOnlyData", s.userReadOnlyData);
        v("UserReadOnlyDataVersion", s.userReadOnlyDataVersion);
        v("UserVirtualCurrency", s.userVirtualCurrency);
    }
};

struct GetPlayerProfileRequest {
    std::optional<std::string> playFabId;  // absent: the logged-in player
    std::optional<PlayerProfileViewConstraints> profileConstraints;

    template <class S, class V>
    static void Fields(S& s, V& v) {
        v("PlayFabId", s.playFabId);
        v("ProfileConstraints", s.profileConstraints);
    }
};

struct GetPlayerProfileResult {
    std::optional<PlayerProfileModel> playerProfile;

    template <class S, class V>
    static void Fields(S& s, V& v) {
        v("PlayerProfile", s.playerProfile);
    }
};

struct UpdateUserTitleDisplayNameRequest {
    std::string displayName;

    template <class S, class V>
    static void Fields(S& s, V& v) {
        v("DisplayName", s.displayName);
    }
};

struct UpdateUserTitleDisplayNameResult {
    std::optional<std::string> displayName;

    template <class S, class V>
    static void Fields(S& s, V& v) {
        v("DisplayName", s.displayName);
    }
};

}  // namespace Engine::PlayFab
