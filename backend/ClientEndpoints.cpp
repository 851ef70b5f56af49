#include "backend/ClientEndpoints.h"

#include <chrono>
#include <limits>
#include <unordered_map>

#include "backend/ApiError.h"
#include "backend/CloudScriptRegistry.h"
#include "backend/JsonText.h"
#include "backend/Random.h"
#include "backend/RequestFields.h"
#include "backend/ScriptError.h"
#include "backend/SessionStore.h"
#include "backend/Store.h"
#include "backend/TitleData.h"

namespace LocalBackend {

using nlohmann::json;
namespace F = RequestFields;

namespace {

constexpr int MIN_DISPLAY_NAME = 3;
constexpr int MAX_DISPLAY_NAME = 25;
constexpr int MAX_LEADERBOARD_ROWS = 100;
constexpr int DEFAULT_LEADERBOARD_ROWS = 10;
constexpr int64_t INT32_MIN_VALUE = std::numeric_limits<int32_t>::min();
constexpr int64_t INT32_MAX_VALUE = std::numeric_limits<int32_t>::max();

int64_t NowMs() {
    using namespace std::chrono;
    return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

std::string StableFacebookId(const std::string& token) {
    uint64_t hash = 1469598103934665603ULL;  // FNV-1a
    for (unsigned char c : token) {
        hash ^= c;
        hash *= 1099511628211ULL;
    }
    return std::to_string(hash);
}

// The flags the service's description marks required: a client that leaves one out is told so.
constexpr const char* INFO_FLAGS[] = {"GetUserAccountInfo", "GetUserInventory",    "GetUserVirtualCurrency",
                                      "GetUserData",        "GetUserReadOnlyData", "GetCharacterInventories",
                                      "GetCharacterList",   "GetTitleData",        "GetPlayerStatistics",
                                      "GetPlayerProfile"};
constexpr const char* PROFILE_FLAGS[] = {"ShowDisplayName",
                                         "ShowCreated",
                                         "ShowOrigination",
                                         "ShowLastLogin",
                                         "ShowBannedUntil",
                                         "ShowStatistics",
                                         "ShowCampaignAttributions",
                                         "ShowPushNotificationRegistrations",
                                         "ShowLinkedAccounts",
                                         "ShowContactEmailAddresses",
                                         "ShowTotalValueToDateInUsd",
                                         "ShowValuesToDate",
                                         "ShowTags",
                                         "ShowLocations",
                                         "ShowAvatarUrl",
                                         "ShowMemberships",
                                         "ShowExperimentVariants"};

template <std::size_t N>
void RequireFlags(const json& object, const char* field, const char* const (&names)[N]) {
    for (const char* name : names) {
        auto it = object.find(name);
        if (it == object.end() || !it->is_boolean())
            throw ApiError::InvalidParams(field, std::string("The ") + name + " field is required.");
    }
}

void RequireProfileConstraints(const json& body) {
    if (const json* constraints = F::OptionalObject(body, "ProfileConstraints"))
        RequireFlags(*constraints, "ProfileConstraints", PROFILE_FLAGS);
}

void RequireInfoFlags(const json& params) {
    RequireFlags(params, "InfoRequestParameters", INFO_FLAGS);
    RequireProfileConstraints(params);
}

// A function's argument, written out, may not pass this size.
constexpr std::size_t MAX_FUNCTION_ARGUMENT_BYTES = 64 * 1024;

// User data keys: the service trims white space and refuses empty keys and keys starting with '!'.
std::string UserDataKey(const std::string& key, const char* field) {
    const auto first = key.find_first_not_of(" \t\r\n");
    const std::string trimmed = first == std::string::npos
                                    ? std::string()
                                    : key.substr(first, key.find_last_not_of(" \t\r\n") - first + 1);
    if (trimmed.empty()) throw ApiError::InvalidParams(field, "Keys must not be empty.");
    if (trimmed.front() == '!') throw ApiError::InvalidParams(field, "Keys must not begin with '!'.");
    return trimmed;
}

ApiError Claimed(const char* what) {
    return ApiError(400, "LinkedAccountAlreadyClaimed", 1012,
                    std::string("Another player is already linked to this ") + what);
}

ApiError DeviceClaimed() {
    return ApiError(400, "LinkedDeviceAlreadyClaimed", 1118,
                    "Another player is already linked to this device");
}

ApiError DeviceNotLinked() {
    return ApiError(400, "DeviceNotLinked", 1120, "No such device is linked to this player");
}

}  // namespace

ClientEndpoints::ClientEndpoints(Store& store, const TitleData& titleData, CloudScriptRegistry& functions,
                                 SessionStore& sessions, std::string titleId, std::string country)
    : store_(store),
      titleData_(titleData),
      functions_(functions),
      sessions_(sessions),
      views_(store, titleData, titleId),
      titleId_(std::move(titleId)),
      country_(std::move(country)) {}

const ClientEndpoints::Endpoint* ClientEndpoints::Find(std::string_view call) {
    static const std::unordered_map<std::string_view, Endpoint> table = {
        {"LoginWithCustomID", {false, &ClientEndpoints::LoginWithCustomID}},
        {"LoginWithFacebook", {false, &ClientEndpoints::LoginWithFacebook}},
        {"LinkCustomID", {true, &ClientEndpoints::LinkCustomID}},
        {"LinkAndroidDeviceID", {true, &ClientEndpoints::LinkAndroidDeviceID}},
        {"UnlinkAndroidDeviceID", {true, &ClientEndpoints::UnlinkAndroidDeviceID}},
        {"LinkIOSDeviceID", {true, &ClientEndpoints::LinkIOSDeviceID}},
        {"UnlinkIOSDeviceID", {true, &ClientEndpoints::UnlinkIOSDeviceID}},
        {"LinkFacebookAccount", {true, &ClientEndpoints::LinkFacebookAccount}},
        {"UnlinkFacebookAccount", {true, &ClientEndpoints::UnlinkFacebookAccount}},
        {"GetPlayerProfile", {true, &ClientEndpoints::GetPlayerProfile}},
        {"GetPlayerCombinedInfo", {true, &ClientEndpoints::GetPlayerCombinedInfo}},
        {"GetAccountInfo", {true, &ClientEndpoints::GetAccountInfo}},
        {"GetTitleData", {true, &ClientEndpoints::GetTitleData}},
        {"GetUserData", {true, &ClientEndpoints::GetUserData}},
        {"UpdateUserData", {true, &ClientEndpoints::UpdateUserData}},
        {"ExecuteCloudScript", {true, &ClientEndpoints::ExecuteCloudScript}},
        {"UpdatePlayerStatistics", {true, &ClientEndpoints::UpdatePlayerStatistics}},
        {"GetLeaderboard", {true, &ClientEndpoints::GetLeaderboard}},
        {"GetFriendLeaderboard", {true, &ClientEndpoints::GetFriendLeaderboard}},
        {"GetLeaderboardAroundPlayer", {true, &ClientEndpoints::GetLeaderboardAroundPlayer}},
        {"UpdateUserTitleDisplayName", {true, &ClientEndpoints::UpdateUserTitleDisplayName}},
    };
    auto it = table.find(call);
    return it == table.end() ? nullptr : &it->second;
}

void ClientEndpoints::SetFacebookIdentity(const std::string& accessToken, std::string facebookId,
                                          std::string fullName) {
    std::lock_guard guard(facebookLock_);
    facebook_[accessToken] = {std::move(facebookId), std::move(fullName)};
}

ClientEndpoints::FacebookIdentity ClientEndpoints::FacebookFor(const json& body) {
    auto token = F::OptionalString(body, "AccessToken");
    if (!token || token->empty())
        throw ApiError(400, "InvalidFacebookToken", 1013,
                       "The Facebook access token is missing or not valid");
    std::lock_guard guard(facebookLock_);
    auto it = facebook_.find(*token);
    if (it != facebook_.end()) return it->second;
    return {StableFacebookId(*token), ""};
}

PlayerRecord ClientEndpoints::RequirePlayer(const std::string& playerId) {
    auto player = store_.GetPlayer(playerId);
    if (!player) throw ApiError::AccountNotFound();
    return *player;
}

PlayerRecord ClientEndpoints::TargetPlayer(const CallContext& c) {
    auto named = F::OptionalString(c.body, "PlayFabId");
    return RequirePlayer(named && !named->empty() ? *named : c.playerId);
}

json ClientEndpoints::Login(const CallContext& c, const std::function<std::optional<std::string>()>& find,
                            const std::function<PlayerRecord()>& create) {
    const std::string titleId = F::RequireString(c.body, "TitleId");
    if (titleId != titleId_) throw ApiError::InvalidTitleId();
    const bool createAccount = F::OptionalBool(c.body, "CreateAccount", false);
    const json* params = F::OptionalObject(c.body, "InfoRequestParameters");
    if (params) RequireInfoFlags(*params);

    std::string playerId;
    bool newlyCreated = false;
    // Looking up and creating in one transaction: two first logins with one id make one player.
    store_.Atomically([&] {
        if (auto found = find()) {
            playerId = *found;
            return;
        }
        if (!createAccount) throw ApiError::AccountNotFound();
        playerId = create().id;
        newlyCreated = true;
    });
    const auto previousLogin = store_.RecordLogin(playerId);
    const PlayerRecord player = RequirePlayer(playerId);

    json data = {{"PlayFabId", playerId},
                 {"NewlyCreated", newlyCreated},
                 {"SessionTicket", sessions_.Issue(playerId)},
                 {"SettingsForUser",
                  {{"NeedsAttribution", false}, {"GatherDeviceInfo", true}, {"GatherFocusInfo", true}}},
                 {"EntityToken",
                  {{"EntityToken", RandomHex(32)},
                   {"TokenExpiration", FormatTime(NowMs() + 24LL * 3600 * 1000)},
                   {"Entity", {{"Id", playerId}, {"Type", "title_player_account"}}}}}};
    // The previous login; before the first, the service writes the earliest date it knows.
    data["LastLoginTime"] = previousLogin ? FormatTime(*previousLogin) : "0001-01-01T00:00:00.000Z";
    const bool withoutPayload = c.fault && c.fault->kind == FaultKind::LoginWithoutPayload;
    // A player made by this login has no profile yet: the service sends none.
    if (params && !withoutPayload)
        data["InfoResultPayload"] = views_.CombinedInfo(player, *params, true, !newlyCreated);
    return data;
}

json ClientEndpoints::LoginWithCustomID(const CallContext& c) {
    const std::string customId = F::RequireString(c.body, "CustomId");
    return Login(
        c, [&] { return store_.PlayerByCustomId(customId); },
        [&] {
            PlayerRecord player = store_.CreatePlayer("CustomId", country_);
            store_.LinkCustomId(player.id, customId, false);
            return player;
        });
}

json ClientEndpoints::LoginWithFacebook(const CallContext& c) {
    const FacebookIdentity identity = FacebookFor(c.body);
    return Login(
        c, [&] { return store_.PlayerByFacebook(identity.id); },
        [&] {
            PlayerRecord player = store_.CreatePlayer("Facebook", country_);
            store_.LinkFacebook(player.id, identity.id, identity.fullName, false);
            return player;
        });
}

json ClientEndpoints::LinkCustomID(const CallContext& c) {
    const std::string customId = F::RequireString(c.body, "CustomId");
    const bool force = F::OptionalBool(c.body, "ForceLink", false);
    if (store_.LinkCustomId(c.playerId, customId, force) == LinkOutcome::ClaimedByOther)
        throw ApiError(400, "LinkedIdentifierAlreadyClaimed", 1184,
                       "Another player is already linked to this custom id");
    return json::object();
}

json ClientEndpoints::LinkAndroidDeviceID(const CallContext& c) {
    const std::string deviceId = F::RequireString(c.body, "AndroidDeviceId");
    F::OptionalString(c.body, "AndroidDevice");
    F::OptionalString(c.body, "OS");
    const bool force = F::OptionalBool(c.body, "ForceLink", false);
    if (store_.LinkDevice(c.playerId, DeviceKind::Android, deviceId, force) == LinkOutcome::ClaimedByOther)
        throw DeviceClaimed();
    return json::object();
}

json ClientEndpoints::UnlinkAndroidDeviceID(const CallContext& c) {
    const std::string deviceId = F::OptionalString(c.body, "AndroidDeviceId").value_or("");
    if (!store_.UnlinkDevice(c.playerId, DeviceKind::Android, deviceId)) throw DeviceNotLinked();
    return json::object();
}

json ClientEndpoints::LinkIOSDeviceID(const CallContext& c) {
    const std::string deviceId = F::RequireString(c.body, "DeviceId");
    F::OptionalString(c.body, "DeviceModel");
    F::OptionalString(c.body, "OS");
    const bool force = F::OptionalBool(c.body, "ForceLink", false);
    if (store_.LinkDevice(c.playerId, DeviceKind::Ios, deviceId, force) == LinkOutcome::ClaimedByOther)
        throw DeviceClaimed();
    return json::object();
}

json ClientEndpoints::UnlinkIOSDeviceID(const CallContext& c) {
    const std::string deviceId = F::OptionalString(c.body, "DeviceId").value_or("");
    if (!store_.UnlinkDevice(c.playerId, DeviceKind::Ios, deviceId)) throw DeviceNotLinked();
    return json::object();
}

json ClientEndpoints::LinkFacebookAccount(const CallContext& c) {
    const FacebookIdentity identity = FacebookFor(c.body);
    const bool force = F::OptionalBool(c.body, "ForceLink", false);
    switch (store_.LinkFacebook(c.playerId, identity.id, identity.fullName, force)) {
        case LinkOutcome::ClaimedByOther:
            throw Claimed("Facebook account");
        case LinkOutcome::PlayerHasOther:
            throw ApiError(400, "AccountAlreadyLinked", 1011,
                           "This player is already linked to a Facebook account");
        case LinkOutcome::Linked:
            break;
    }
    return json::object();
}

json ClientEndpoints::UnlinkFacebookAccount(const CallContext& c) {
    if (!store_.UnlinkFacebook(c.playerId))
        throw ApiError(400, "AccountNotLinked", 1014, "This player is not linked to a Facebook account");
    return json::object();
}

json ClientEndpoints::GetPlayerProfile(const CallContext& c) {
    RequireProfileConstraints(c.body);
    const PlayerRecord player = TargetPlayer(c);
    const json* constraints = F::OptionalObject(c.body, "ProfileConstraints");
    return {{"PlayerProfile",
             views_.PlayerProfile(player, constraints ? *constraints : json(), player.id == c.playerId)}};
}

json ClientEndpoints::GetPlayerCombinedInfo(const CallContext& c) {
    const json& params = F::RequireObject(c.body, "InfoRequestParameters");
    RequireInfoFlags(params);
    const PlayerRecord player = TargetPlayer(c);
    return {{"PlayFabId", player.id},
            {"InfoResultPayload", views_.CombinedInfo(player, params, player.id == c.playerId)}};
}

json ClientEndpoints::GetAccountInfo(const CallContext& c) {
    std::string playerId = c.playerId;
    if (auto named = F::OptionalString(c.body, "PlayFabId"); named && !named->empty()) {
        playerId = *named;
    } else if (auto name = F::OptionalString(c.body, "TitleDisplayName"); name && !name->empty()) {
        auto holder = store_.PlayerByDisplayName(*name);
        if (!holder) throw ApiError::AccountNotFound();
        playerId = *holder;
    } else if (F::OptionalString(c.body, "Username").value_or("").size() ||
               F::OptionalString(c.body, "Email").value_or("").size()) {
        // No account here has a user name or an e-mail address.
        throw ApiError::AccountNotFound();
    }
    const PlayerRecord player = RequirePlayer(playerId);
    return {{"AccountInfo", views_.AccountInfo(player, player.id == c.playerId)}};
}

json ClientEndpoints::GetTitleData(const CallContext& c) {
    json data = json::object();
    for (const auto& [key, value] : titleData_.Get(F::OptionalStringList(c.body, "Keys"))) data[key] = value;
    return {{"Data", data}};
}

json ClientEndpoints::GetUserData(const CallContext& c) {
    const PlayerRecord player = TargetPlayer(c);
    const bool self = player.id == c.playerId;
    const auto keys = F::OptionalStringList(c.body, "Keys");
    const auto ifChangedFrom =
        F::OptionalInteger(c.body, "IfChangedFromDataVersion", 0, INT32_MAX_VALUE * 2 + 1);
    const int64_t version = store_.UserDataVersion(player.id);
    json data = json::object();
    if (!ifChangedFrom || version > *ifChangedFrom) {
        for (const auto& entry : store_.GetUserData(player.id, keys))
            if (self || entry.isPublic) data[entry.key] = views_.UserDataRecord(entry);
    }
    return {{"Data", data}, {"DataVersion", version}};
}

json ClientEndpoints::UpdateUserData(const CallContext& c) {
    std::vector<std::pair<std::string, std::string>> values;
    std::vector<std::string> removals = F::OptionalStringList(c.body, "KeysToRemove");
    for (std::string& key : removals) key = UserDataKey(key, "KeysToRemove");
    if (const json* data = F::OptionalObject(c.body, "Data")) {
        for (const auto& [key, value] : data->items()) {
            if (value.is_null())
                removals.push_back(UserDataKey(key, "Data"));
            else if (value.is_string())
                values.emplace_back(UserDataKey(key, "Data"), value.get<std::string>());
            else
                throw ApiError::InvalidParams("Data", "Values must be strings.");
        }
    }
    bool isPublic = false;
    if (auto permission = F::OptionalString(c.body, "Permission")) {
        if (*permission != "Public" && *permission != "Private")
            throw ApiError::InvalidParams("Permission", "The Permission field must be Public or Private.");
        isPublic = *permission == "Public";
    }
    return {{"DataVersion", store_.UpdateUserData(c.playerId, values, removals, isPublic)}};
}

json CloudScriptData(const CloudScriptOutcome& outcome) {
    json result = json::object();
    result["FunctionName"] = outcome.functionName;
    result["Revision"] = 1;
    result["Logs"] = json::array();
    result["APIRequestsIssued"] = 0;
    result["HttpRequestsIssued"] = 0;
    result["MemoryConsumedBytes"] = 0;
    if (outcome.functionResult) result["FunctionResult"] = *outcome.functionResult;
    if (outcome.error) result["Error"] = *outcome.error;
    result["ExecutionTimeSeconds"] = outcome.seconds;
    result["ProcessorTimeSeconds"] = outcome.seconds;
    return result;
}

void AppendCloudScriptData(std::string& out, const CloudScriptOutcome& outcome) {
    // The keys in the order the tree above writes them (sorted).
    const json seconds = outcome.seconds;
    out += R"({"APIRequestsIssued":0,)";
    if (outcome.error) {
        out += R"("Error":)";
        AppendJson(out, *outcome.error);
        out += ',';
    }
    out += R"("ExecutionTimeSeconds":)";
    AppendJson(out, seconds);
    out += R"(,"FunctionName":)";
    AppendJsonString(out, outcome.functionName);
    if (outcome.functionResult) {
        out += R"(,"FunctionResult":)";
        AppendJson(out, *outcome.functionResult);
    }
    out += R"(,"HttpRequestsIssued":0,"Logs":[],"MemoryConsumedBytes":0,"ProcessorTimeSeconds":)";
    AppendJson(out, seconds);
    out += R"(,"Revision":1})";
}

json ClientEndpoints::ExecuteCloudScript(const CallContext& c) {
    return CloudScriptData(RunCloudScript(c));
}

CloudScriptOutcome ClientEndpoints::RunCloudScript(const CallContext& c) {
    CloudScriptOutcome outcome;
    const std::string& name = outcome.functionName = F::RequireString(c.body, "FunctionName");
    if (auto revision = F::OptionalString(c.body, "RevisionSelection")) {
        if (*revision != "Live" && *revision != "Latest" && *revision != "Specific")
            throw ApiError::InvalidParams("RevisionSelection",
                                          "The RevisionSelection field must be Live, Latest or Specific.");
    }
    F::OptionalBool(c.body, "GeneratePlayStreamEvent", false);
    F::OptionalInteger(c.body, "SpecificRevision", 0, INT32_MAX_VALUE);
    static const json NO_PARAMETER;
    const auto it = c.body.find("FunctionParameter");
    const json& parameter = it == c.body.end() ? NO_PARAMETER : *it;
    if (JsonText(parameter).size() > MAX_FUNCTION_ARGUMENT_BYTES)
        throw ApiError(400, "CloudScriptFunctionArgumentSizeExceeded", 1208,
                       "The function's argument is larger than " +
                           std::to_string(MAX_FUNCTION_ARGUMENT_BYTES / 1024) + " KB.");

    const auto started = std::chrono::steady_clock::now();
    auto scriptError = [&](const std::string& error, const std::string& message) {
        outcome.error =
            json{{"Error", error}, {"Message", message}, {"StackTrace", "at " + name + " (local)"}};
    };

    const FaultKind faultKind = c.fault ? c.fault->kind : FaultKind::Delay;
    if (c.fault && faultKind == FaultKind::ResultNull) {
        outcome.functionResult = nullptr;
    } else if (c.fault && faultKind == FaultKind::ResultBareString) {
        outcome.functionResult = c.fault->payload.is_string() ? c.fault->payload : json("unexpected text");
    } else if (c.fault && faultKind == FaultKind::ResultWrongShape) {
        outcome.functionResult = c.fault->payload.is_null() ? json::array({1, 2, 3}) : c.fault->payload;
    } else if (c.fault && faultKind == FaultKind::ScriptException) {
        scriptError("JavascriptException", "Error: injected script exception");
    } else if (c.fault && faultKind == FaultKind::ResultAbsent) {
        // The function "ran" and returned nothing.
    } else if (auto handler = functions_.Find(name)) {
        try {
            json value = (*handler)(c.playerId, parameter, store_);
            if (!value.is_null()) outcome.functionResult = std::move(value);
        } catch (const ScriptError& e) {
            scriptError(e.Error(), e.what());
        } catch (const ApiError&) {
            throw;
        } catch (const std::exception& e) {
            scriptError("JavascriptException", e.what());
        }
    } else {
        scriptError("CloudScriptNotFound", "No function named " + name + " was found to execute");
    }

    outcome.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    return outcome;
}

json ClientEndpoints::UpdatePlayerStatistics(const CallContext& c) {
    std::vector<StatisticEntry> entries;
    for (const auto& item : F::RequireArray(c.body, "Statistics")) {
        if (!item.is_object())
            throw ApiError::InvalidParams("Statistics", "Each statistic must be an object.");
        StatisticEntry entry;
        entry.name = F::RequireString(item, "StatisticName");
        entry.value =
            static_cast<int32_t>(F::RequireInteger(item, "Value", INT32_MIN_VALUE, INT32_MAX_VALUE));
        F::OptionalInteger(item, "Version", 0, INT32_MAX_VALUE * 2 + 1);
        entries.push_back(std::move(entry));
    }
    store_.UpdateStatistics(c.playerId, entries);
    return json::object();
}

json ClientEndpoints::Rows(const std::vector<LeaderboardRow>& rows) const {
    json list = json::array();
    for (const auto& row : rows) list.push_back(views_.LeaderboardEntry(row));
    return {{"Leaderboard", list}, {"Version", 0}};
}

json ClientEndpoints::GetLeaderboard(const CallContext& c) {
    const std::string statistic = F::RequireString(c.body, "StatisticName");
    const auto start = F::RequireInteger(c.body, "StartPosition", 0, INT32_MAX_VALUE);
    const auto max = F::OptionalInteger(c.body, "MaxResultsCount", 0, MAX_LEADERBOARD_ROWS)
                         .value_or(DEFAULT_LEADERBOARD_ROWS);
    return Rows(store_.Leaderboard(statistic, static_cast<int>(start), static_cast<int>(max)));
}

json ClientEndpoints::GetFriendLeaderboard(const CallContext& c) {
    const std::string statistic = F::RequireString(c.body, "StatisticName");
    const auto start = F::RequireInteger(c.body, "StartPosition", 0, INT32_MAX_VALUE);
    const auto max = F::OptionalInteger(c.body, "MaxResultsCount", 0, MAX_LEADERBOARD_ROWS)
                         .value_or(DEFAULT_LEADERBOARD_ROWS);
    return Rows(
        store_.FriendLeaderboard(statistic, c.playerId, static_cast<int>(start), static_cast<int>(max)));
}

json ClientEndpoints::GetLeaderboardAroundPlayer(const CallContext& c) {
    const std::string statistic = F::RequireString(c.body, "StatisticName");
    const auto max = F::OptionalInteger(c.body, "MaxResultsCount", 0, MAX_LEADERBOARD_ROWS)
                         .value_or(DEFAULT_LEADERBOARD_ROWS);
    const PlayerRecord player = TargetPlayer(c);
    return Rows(store_.LeaderboardAround(statistic, player.id, static_cast<int>(max)));
}

json ClientEndpoints::UpdateUserTitleDisplayName(const CallContext& c) {
    const std::string name = F::OptionalString(c.body, "DisplayName").value_or("");
    const std::size_t length = F::Utf16Length(name);
    if (length < MIN_DISPLAY_NAME || length > MAX_DISPLAY_NAME)
        throw ApiError::InvalidParams("DisplayName", "String length must be between 3 and 25.");
    if (!store_.SetDisplayName(c.playerId, name))
        throw ApiError(400, "NameNotAvailable", 1058, "Name not available");
    return {{"DisplayName", name}};
}

}  // namespace LocalBackend
