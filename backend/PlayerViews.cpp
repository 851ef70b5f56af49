/*
 * Turns stored player records, leaderboard rows and title data into the JSON objects that answers
 * carry, without changing any of them. The self argument says whether players are looking at their
 * own data; when it is false, linked ids and private entries are left out. CombinedInfo gathers
 * the other views into one payload as its request flags ask, and passes self on to them. Optional
 * values that are not set mostly leave their key out instead of giving null.
 */
#include "backend/PlayerViews.h"

#include <cstdio>
#include <ctime>

#include "backend/RequestFields.h"
#include "backend/TitleData.h"

namespace LocalBackend {

using nlohmann::json;

// Gives UTC with milliseconds in ISO 8601 form: 1700000000123 splits into 1700000000 seconds and
// 123 ms and becomes "2023-11-14T22:13:20.123Z".
std::string FormatTime(int64_t unixMs) {
    std::time_t seconds = static_cast<std::time_t>(unixMs / 1000);
    std::tm utc{};
    // Fills the local struct, where gmtime would use a static buffer shared between threads.
    gmtime_r(&seconds, &utc);
    char text[64];
    // tm counts years from 1900 and months from 0, hence the two additions.
    std::snprintf(text, sizeof text, "%04d-%02d-%02dT%02d:%02d:%02d.%03dZ", utc.tm_year + 1900,
                  utc.tm_mon + 1, utc.tm_mday, utc.tm_hour, utc.tm_min, utc.tm_sec,
                  static_cast<int>(unixMs % 1000));
    return text;
}

namespace {

// Only a real boolean true counts: a missing name, null, 1 or "true" all read as false. The object
// itself may be null too, which CombinedInfo relies on when a request has no constraints.
bool Flag(const json& object, const char* name) {
    if (!object.is_object()) return false;
    auto it = object.find(name);
    return it != object.end() && it->is_boolean() && it->get<bool>();
}

// The profile's origination (LoginIdentityProvider) for the account's (UserOrigination).
const char* ProviderName(const std::string& origination) {
    if (origination == "Facebook") return "Facebook";
    if (origination == "Android") return "AndroidDevice";
    if (origination == "IOS") return "IOSDevice";
    // Any other origination, an empty one included, is reported as "Custom".
    return "Custom";
}

}  // namespace

// Origination is given here as stored, while PlayerProfile maps it: "IOS" stays "IOS" here and
// becomes "IOSDevice" there.
json PlayerViews::AccountInfo(const PlayerRecord& player, bool self) const {
    json titleInfo = {{"Created", FormatTime(player.createdMs)},
                      {"Origination", player.origination},
                      {"isBanned", false},
                      {"TitlePlayerAccount", {{"Id", player.id}, {"Type", "title_player_account"}}}};
    if (player.displayName) titleInfo["DisplayName"] = *player.displayName;
    if (player.firstLoginMs) titleInfo["FirstLogin"] = FormatTime(*player.firstLoginMs);
    if (player.lastLoginMs) titleInfo["LastLogin"] = FormatTime(*player.lastLoginMs);
    json info = {
        {"PlayFabId", player.id}, {"Created", FormatTime(player.createdMs)}, {"TitleInfo", titleInfo}};
    // The border between public and private: device, custom and Facebook ids must be added below
    // this line, or other players would receive them.
    if (!self) return info;
    info["PrivateInfo"] = json::object();
    if (player.customId) info["CustomIdInfo"] = {{"CustomId", *player.customId}};
    if (player.androidDeviceId) info["AndroidDeviceInfo"] = {{"AndroidDeviceId", *player.androidDeviceId}};
    if (player.iosDeviceId) info["IosDeviceInfo"] = {{"IosDeviceId", *player.iosDeviceId}};
    if (player.facebookId)
        info["FacebookInfo"] = {{"FacebookId", *player.facebookId},
                                {"FullName", player.facebookName.value_or("")}};
    return info;
}

// The id, title and display name need no flag; every other field appears only if its constraint is
// true.
json PlayerViews::PlayerProfile(const PlayerRecord& player, const json& constraints, bool self) const {
    json profile = {{"PlayerId", player.id}, {"TitleId", titleId_}};
    if (player.displayName) profile["DisplayName"] = *player.displayName;
    if (Flag(constraints, "ShowCreated")) profile["Created"] = FormatTime(player.createdMs);
    // A player without a recorded login gets no "LastLogin" even when it is asked for.
    if (Flag(constraints, "ShowLastLogin") && player.lastLoginMs)
        profile["LastLogin"] = FormatTime(*player.lastLoginMs);
    if (Flag(constraints, "ShowOrigination")) profile["Origination"] = ProviderName(player.origination);
    if (Flag(constraints, "ShowStatistics")) {
        json statistics = json::array();
        for (const auto& s : store_.GetStatistics(player.id))
            statistics.push_back({{"Name", s.name}, {"Value", s.value}, {"Version", 0}});
        profile["Statistics"] = statistics;
    }
    // The flag alone is not enough: for another player's profile it is ignored without an error,
    // as these entries carry login ids. A player with no links gets an empty array.
    if (Flag(constraints, "ShowLinkedAccounts") && self) {
        json linked = json::array();
        if (player.customId) linked.push_back({{"Platform", "Custom"}, {"PlatformUserId", *player.customId}});
        if (player.facebookId)
            linked.push_back({{"Platform", "Facebook"},
                              {"PlatformUserId", *player.facebookId},
                              {"Username", player.facebookName.value_or("")}});
        if (player.androidDeviceId)
            linked.push_back({{"Platform", "AndroidDevice"}, {"PlatformUserId", *player.androidDeviceId}});
        if (player.iosDeviceId)
            linked.push_back({{"Platform", "IOSDevice"}, {"PlatformUserId", *player.iosDeviceId}});
        profile["LinkedAccounts"] = linked;
    }
    return profile;
}

// Built from the row alone, with no store lookup per entry. The name goes both beside and inside
// "Profile", and is missing from both when the player has none.
json PlayerViews::LeaderboardEntry(const LeaderboardRow& row) const {
    json entry = {{"PlayFabId", row.playerId}, {"StatValue", row.value}, {"Position", row.position}};
    json profile = {{"PlayerId", row.playerId}, {"TitleId", titleId_}};
    if (row.displayName) {
        entry["DisplayName"] = *row.displayName;
        profile["DisplayName"] = *row.displayName;
    }
    entry["Profile"] = profile;
    return entry;
}

// Only labels the entry's permission; holding back private entries is left to the caller, as
// CombinedInfo does.
json PlayerViews::UserDataRecord(const UserDataEntry& entry) const {
    return {{"Value", entry.value},
            {"LastUpdated", FormatTime(entry.updatedMs)},
            {"Permission", entry.isPublic ? "Public" : "Private"}};
}

json PlayerViews::CombinedInfo(const PlayerRecord& player, const json& params, bool self,
                               bool withProfile) const {
    json payload = {{"UserDataVersion", store_.UserDataVersion(player.id)}, {"UserReadOnlyDataVersion", 0}};
    if (Flag(params, "GetUserAccountInfo")) payload["AccountInfo"] = AccountInfo(player, self);
    // Needs the caller's consent as well as the request's flag, so a caller can rule the profile
    // out whatever the client asks.
    if (withProfile && Flag(params, "GetPlayerProfile")) {
        const json* constraints = RequestFields::OptionalObject(params, "ProfileConstraints");
        // Without constraints a null value is passed, every flag reads as false, and the profile
        // shrinks to id, title and any display name.
        payload["PlayerProfile"] = PlayerProfile(player, constraints ? *constraints : json(), self);
    }
    if (Flag(params, "GetUserData")) {
        json data = json::object();
        // Another player's private entries are skipped silently, even when the request names their
        // keys.
        for (const auto& entry :
             store_.GetUserData(player.id, RequestFields::OptionalStringList(params, "UserDataKeys")))
            if (self || entry.isPublic) data[entry.key] = UserDataRecord(entry);
        payload["UserData"] = data;
    }
    // Sections with no data behind them, here and at the end, still answer with an empty object or
    // array when requested, so the key is present in the expected type.
    if (Flag(params, "GetUserReadOnlyData")) payload["UserReadOnlyData"] = json::object();
    if (Flag(params, "GetTitleData")) {
        json data = json::object();
        for (const auto& [key, value] :
             titleData_.Get(RequestFields::OptionalStringList(params, "TitleDataKeys")))
            data[key] = value;
        payload["TitleData"] = data;
    }
    if (Flag(params, "GetPlayerStatistics")) {
        auto names = RequestFields::OptionalStringList(params, "PlayerStatisticNames");
        json statistics = json::array();
        for (const auto& s : store_.GetStatistics(player.id)) {
            // An empty name list selects every statistic. With names ["wins"] only "wins" passes,
            // and a name the player has no value for is simply absent.
            bool wanted = names.empty();
            for (const auto& n : names) wanted = wanted || n == s.name;
            if (wanted) statistics.push_back({{"StatisticName", s.name}, {"Value", s.value}, {"Version", 0}});
        }
        payload["PlayerStatistics"] = statistics;
    }
    if (Flag(params, "GetUserVirtualCurrency")) payload["UserVirtualCurrency"] = json::object();
    if (Flag(params, "GetUserInventory")) payload["UserInventory"] = json::array();
    if (Flag(params, "GetCharacterList")) payload["CharacterList"] = json::array();
    if (Flag(params, "GetCharacterInventories")) payload["CharacterInventories"] = json::array();
    return payload;
}

}  // namespace LocalBackend
