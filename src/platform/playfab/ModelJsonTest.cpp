#include "platform/playfab/ModelJson.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "platform/playfab/AuthenticationModels.h"
#include "platform/playfab/CloudScriptModels.h"
#include "platform/playfab/DataModels.h"
#include "platform/playfab/LeaderboardModels.h"

namespace Engine::PlayFab {
namespace {

using nlohmann::json;

json FullLoginData() {
    return json::parse(R"({
        "SessionTicket": "TICKET-1234",
        "PlayFabId": "A1B2C3",
        "NewlyCreated": true,
        "LastLoginTime": "2024-05-01T10:00:00Z",
        "EntityToken": {"EntityToken": "ENTITY-5678", "TokenExpiration": "2024-05-02T10:00:00Z",
                        "Entity": {"Id": "E1", "Type": "title_player_account"}},
        "SettingsForUser": {"NeedsAttribution": false, "GatherDeviceInfo": true, "GatherFocusInfo": true},
        "InfoResultPayload": {
            "AccountInfo": {"PlayFabId": "A1B2C3", "Created": "2024-01-01T00:00:00Z",
                            "FacebookInfo": {"FacebookId": "fb-1", "FullName": "Ann Example"},
                            "TitleInfo": {"Created": "2024-01-01T00:00:00Z", "DisplayName": "Ann"}},
            "PlayerProfile": {"PlayerId": "A1B2C3", "DisplayName": "Ann", "AvatarUrl": "https://a/b.png",
                              "Statistics": [{"Name": "score", "Value": 12, "Version": 0}]},
            "UserData": {"save_data": {"Value": "{}", "LastUpdated": "2024-01-02T00:00:00Z", "Permission": "Public"}},
            "UserDataVersion": 3,
            "UserReadOnlyDataVersion": 0,
            "UserVirtualCurrency": {"GM": 250},
            "UserInventory": [{"ItemId": "unmodelled"}]
        }
    })");
}

TEST(ModelJson, ReadsALoginAnswerAndItsLogTextHoldsNoCredentials) {
    LoginResult result;
    std::string why;
    ASSERT_TRUE(FromJson(FullLoginData(), result, &why)) << why;

    EXPECT_TRUE(result.newlyCreated);
    EXPECT_EQ(result.playFabId, "A1B2C3");
    ASSERT_TRUE(result.infoResultPayload);
    const auto& info = *result.infoResultPayload;
    ASSERT_TRUE(info.playerProfile);
    EXPECT_EQ(info.playerProfile->displayName, "Ann");
    EXPECT_EQ(info.playerProfile->avatarUrl, "https://a/b.png");
    ASSERT_TRUE(info.accountInfo && info.accountInfo->facebookInfo);
    EXPECT_EQ(info.accountInfo->facebookInfo->facebookId, "fb-1");
    EXPECT_EQ(info.accountInfo->facebookInfo->fullName, "Ann Example");
    EXPECT_EQ(info.userData->at("save_data").permission, UserDataPermission::Public);
    EXPECT_EQ(info.userVirtualCurrency->at("GM"), 250);
    EXPECT_EQ(info.userDataVersion, 3u);
    ASSERT_TRUE(result.entityToken && result.entityToken->entity);
    EXPECT_EQ(result.entityToken->entity->type, "title_player_account");

    const std::string text = ToJson(result);
    EXPECT_EQ(text.find("TICKET-1234"), std::string::npos) << text;
    EXPECT_EQ(text.find("ENTITY-5678"), std::string::npos) << text;
    EXPECT_EQ(text.find("SessionTicket"), std::string::npos) << text;
    EXPECT_NE(text.find("\"DisplayName\":\"Ann\""), std::string::npos) << text;
}

TEST(ModelJson, CombinedInfoSurvivesAStoreAndRestore) {
    LoginResult result;
    ASSERT_TRUE(FromJson(FullLoginData(), result));
    const json stored = ToJsonValue(*result.infoResultPayload);

    GetPlayerCombinedInfoResultPayload restored;
    std::string why;
    ASSERT_TRUE(FromJson(stored, restored, &why)) << why;
    EXPECT_EQ(ToJsonValue(restored), stored);
}

struct BadAnswer {
    const char* name;
    const char* data;
    const char* problem;  // expected error text
};

void PrintTo(const BadAnswer& c, std::ostream* out) {
    *out << c.name;
}

class ModelJsonBadAnswer : public testing::TestWithParam<BadAnswer> {};

TEST_P(ModelJsonBadAnswer, IsRefusedWithThePathOfTheProblem) {
    GetLeaderboardResult result;
    std::string why;
    EXPECT_FALSE(FromJson(json::parse(GetParam().data), result, &why, "data"));
    EXPECT_EQ(why, GetParam().problem);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ModelJsonBadAnswer,
    testing::Values(
        BadAnswer{"NotAnObject", R"([])", "data: expected an object, got array"},
        BadAnswer{"WrongListType", R"({"Leaderboard": {"a": 1}})",
                  "data.Leaderboard: expected an array, got object"},
        BadAnswer{"RowNotAnObject", R"({"Leaderboard": [{"Position": 0, "StatValue": 1}, 7]})",
                  "data.Leaderboard[1]: expected an object, got number"},
        BadAnswer{"TextWhereNumber", R"({"Leaderboard": [{"Position": "0", "StatValue": 1}]})",
                  "data.Leaderboard[0].Position: expected an integer, got string"},
        BadAnswer{"FractionWhereInteger", R"({"Leaderboard": [{"Position": 0.5, "StatValue": 1}]})",
                  "data.Leaderboard[0].Position: expected an integer, got number"},
        BadAnswer{"IntegerOutOfRange", R"({"Leaderboard": [{"Position": 0, "StatValue": 4294967296}]})",
                  "data.Leaderboard[0].StatValue: number out of range"},
        BadAnswer{"NumberWhereText",
                  R"({"Leaderboard": [{"Position": 0, "StatValue": 1, "DisplayName": 5}]})",
                  "data.Leaderboard[0].DisplayName: expected a string, got number"},
        BadAnswer{"NestedProfileWrong",
                  R"({"Leaderboard": [{"Position": 0, "StatValue": 1, "Profile": {"AvatarUrl": true}}]})",
                  "data.Leaderboard[0].Profile.AvatarUrl: expected a string, got boolean"}),
    [](const testing::TestParamInfo<BadAnswer>& caseInfo) { return caseInfo.param.name; });

TEST(ModelJson, MissingRequiredRecordFieldsAreRefusedButZeroNumbersMayBeLeftOut) {
    std::string why;
    UserDataRecord record;
    EXPECT_FALSE(FromJson(json::parse(R"({"Value": "x"})"), record, &why, "data.Data.k"));
    EXPECT_EQ(why, "data.Data.k.LastUpdated: required field is missing");

    EntityKey key;
    EXPECT_FALSE(FromJson(json::parse(R"({"Id": null})"), key, &why));
    EXPECT_EQ(why, "Id: required field is missing");

    // The service omits value fields that are zero, as its own examples show.
    GetLeaderboardResult board;
    ASSERT_TRUE(
        FromJson(json::parse(R"({"Leaderboard": [{"PlayFabId": "p", "StatValue": 12}]})"), board, &why))
        << why;
    EXPECT_EQ(board.leaderboard->at(0).position, 0);
    EXPECT_EQ(board.version, 0);
}

TEST(ModelJson, MapValuesAreChecked) {
    GetTitleDataResult result;
    std::string why;
    EXPECT_FALSE(FromJson(json::parse(R"({"Data": {"Good": "text", "Bad": 3}})"), result, &why, "data"));
    EXPECT_EQ(why, "data.Data.Bad: expected a string, got number");

    ASSERT_TRUE(FromJson(json::parse(R"({"Data": {"A": "1"}, "Unknown": [1, 2]})"), result, &why)) << why;
    EXPECT_EQ(result.data->at("A"), "1");
    ASSERT_TRUE(FromJson(json::parse(R"({})"), result, &why)) << why;
    EXPECT_FALSE(result.data.has_value());
}

TEST(ModelJson, UnknownEnumNamesInAnAnswerReadAsAbsent) {
    UserDataRecord record;
    std::string why;
    ASSERT_TRUE(FromJson(json::parse(R"({"LastUpdated": "t", "Permission": "Friends"})"), record, &why))
        << why;
    EXPECT_FALSE(record.permission.has_value());
    EXPECT_FALSE(FromJson(json::parse(R"({"LastUpdated": "t", "Permission": 1})"), record, &why));
    EXPECT_EQ(why, "Permission: expected a string, got number");
}

TEST(ModelJson, RequestsWriteRequiredFieldsAlwaysAndOptionalOnesOnlyWhenSet) {
    LoginWithCustomIDRequest login;
    login.customId = "device-1";
    login.createAccount = true;
    login.titleId = "LOCAL";
    login.infoRequestParameters.emplace();
    login.infoRequestParameters->getPlayerProfile = true;
    login.infoRequestParameters->getUserAccountInfo = true;

    const json body = ToJsonValue(login);
    EXPECT_EQ(body, json::parse(R"({
        "CustomId": "device-1", "CreateAccount": true, "TitleId": "LOCAL",
        "InfoRequestParameters": {
            "GetCharacterInventories": false, "GetCharacterList": false, "GetPlayerProfile": true,
            "GetPlayerStatistics": false, "GetTitleData": false, "GetUserAccountInfo": true,
            "GetUserData": false, "GetUserInventory": false, "GetUserReadOnlyData": false,
            "GetUserVirtualCurrency": false}})"));

    ExecuteCloudScriptRequest script;
    script.functionName = "GetWallet";
    script.revisionSelection = CloudScriptRevisionOption::Live;
    script.generatePlayStreamEvent = false;
    EXPECT_EQ(ToJsonValue(script), json::parse(R"({"FunctionName": "GetWallet", "RevisionSelection": "Live",
                                                   "GeneratePlayStreamEvent": false})"));
    script.functionParameter = "plain text";
    EXPECT_EQ(ToJsonValue(script).at("FunctionParameter"), "plain text");

    UpdateUserDataRequest data;
    data.data = std::map<std::string, std::string>{{"save_data", "{\"a\":1}"}};
    data.permission = UserDataPermission::Public;
    EXPECT_EQ(ToJsonValue(data),
              json::parse(R"({"Data": {"save_data": "{\"a\":1}"}, "Permission": "Public"})"));

    GetFriendLeaderboardRequest friends;
    friends.statisticName = "score";
    friends.maxResultsCount = 100;
    friends.version = 0;
    friends.externalPlatformFriends = ExternalFriendSources::Facebook;
    EXPECT_EQ(ToJsonValue(friends), json::parse(R"({"StatisticName": "score", "StartPosition": 0,
        "MaxResultsCount": 100, "Version": 0, "ExternalPlatformFriends": "Facebook"})"));

    EXPECT_EQ(ToJsonValue(UnlinkFacebookAccountRequest{}), json::object());
}

TEST(ModelJson, CloudScriptResultKeepsFreeFormValuesAsTheyCame) {
    ExecuteCloudScriptResult result;
    std::string why;
    ASSERT_TRUE(FromJson(json::parse(R"({"Revision": 3, "FunctionResult": "bare", "ExecutionTimeSeconds": 0.5,
        "Logs": [{"Level": "Info", "Message": "m", "Data": {"k": [1]}}],
        "Error": {"Error": "JavascriptException", "Message": "boom"}})"),
                         result, &why))
        << why;
    EXPECT_EQ(result.functionResult, "bare");
    EXPECT_EQ(result.revision, 3);
    EXPECT_DOUBLE_EQ(result.executionTimeSeconds, 0.5);
    EXPECT_EQ(result.logs->at(0).data, json::parse(R"({"k": [1]})"));
    EXPECT_EQ(result.error->error, "JavascriptException");

    ASSERT_TRUE(FromJson(json::parse(R"({"FunctionResult": null})"), result, &why)) << why;
    EXPECT_TRUE(result.functionResult.is_null());
    EXPECT_FALSE(ToJsonValue(result).contains("FunctionResult"));
}

}  // namespace
}  // namespace Engine::PlayFab
