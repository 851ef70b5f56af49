#include "backend/ClientEndpoints.h"

#include <gtest/gtest.h>

#include "backend/LocalBackendFixture.h"

namespace LocalBackendTest {
namespace {

// Sets all 17 flags, because a request that leaves one out is refused even when the flag would
// have been false. Tests that need an incomplete set erase a single name from the result.
json AllProfileConstraints(bool value) {
    json constraints = json::object();
    for (const char* name :
         {"ShowAvatarUrl", "ShowBannedUntil", "ShowCampaignAttributions", "ShowContactEmailAddresses",
          "ShowCreated", "ShowDisplayName", "ShowExperimentVariants", "ShowLastLogin", "ShowLinkedAccounts",
          "ShowLocations", "ShowMemberships", "ShowOrigination", "ShowPushNotificationRegistrations",
          "ShowStatistics", "ShowTags", "ShowTotalValueToDateInUsd", "ShowValuesToDate"})
        constraints[name] = value;
    return constraints;
}

using ClientEndpointsTest = LocalBackendFixture;

// The same custom id is used twice to show that the first login makes the player and the second
// only finds it. The id is kept from the first answer and compared with every later one.
TEST_F(ClientEndpointsTest, LoginCreatesThePlayerOnceAndAnswersTheRequestedInfo) {
    Answer first = Call("LoginWithCustomID", LoginRequest("device-1"));
    ASSERT_EQ(first.status, 200) << first.text;
    EXPECT_TRUE(first.data()["NewlyCreated"].get<bool>());
    const std::string id = first.data()["PlayFabId"];
    const json& info = first.data()["InfoResultPayload"];
    EXPECT_EQ(info["AccountInfo"]["CustomIdInfo"]["CustomId"], "device-1");
    EXPECT_EQ(info["AccountInfo"]["PlayFabId"], id);
    // A player made by this login has no profile yet, and no previous login.
    EXPECT_FALSE(info.contains("PlayerProfile"));
    EXPECT_FALSE(info.contains("UserData"));  // not asked for
    // A first login still carries the field, filled with the year 1 time rather than left out, so
    // a client can read it without checking for its presence.
    EXPECT_EQ(first.data()["LastLoginTime"], "0001-01-01T00:00:00.000Z");

    // The false turns creation off, so a 200 here can only mean that the player was found.
    Answer second = Call("LoginWithCustomID", LoginRequest("device-1", false));
    ASSERT_EQ(second.status, 200) << second.text;
    EXPECT_FALSE(second.data()["NewlyCreated"].get<bool>());
    EXPECT_EQ(second.data()["PlayFabId"], id);
    EXPECT_NE(second.data()["LastLoginTime"], "0001-01-01T00:00:00.000Z");
    EXPECT_EQ(second.data()["InfoResultPayload"]["PlayerProfile"]["PlayerId"], id);
    // Each login opens its own session. The two calls below show that the second login does not
    // end the first session.
    EXPECT_NE(second.data()["SessionTicket"], first.data()["SessionTicket"]);
    // Both sessions stay usable.
    EXPECT_EQ(Call("GetAccountInfo", json::object(), first.data()["SessionTicket"]).status, 200);
    EXPECT_EQ(Call("GetAccountInfo", json::object(), second.data()["SessionTicket"]).status, 200);

    // With creation off, an unknown id is an error and no player is made for it.
    ExpectError(Call("LoginWithCustomID", LoginRequest("device-unknown", false)), 400, "AccountNotFound",
                1001);
    // device-1 exists by now, so the wrong title is the only reason left for this login to fail.
    json wrongTitle = LoginRequest("device-1");
    wrongTitle["TitleId"] = "OTHER";
    ExpectError(Call("LoginWithCustomID", wrongTitle), 400, "InvalidTitleId", 1004);
}

// Links are checked by logging in with creation switched off: a login that made a new player would
// return 200 as well and hide a missing link.
TEST_F(ClientEndpointsTest, CustomIdsAndDevicesLinkToOnePlayerAndNeverToTwo) {
    Session a = Login("device-a");
    Session b = Login("device-b");

    EXPECT_EQ(Call("LinkCustomID", {{"CustomId", "device-a2"}}, a.ticket).status, 200);
    EXPECT_EQ(Call("LoginWithCustomID", LoginRequest("device-a2", false)).data()["PlayFabId"], a.playerId);
    // The id belongs to a by now. Without ForceLink a claimed id stays with its owner and the call
    // fails.
    ExpectError(Call("LinkCustomID", {{"CustomId", "device-a2"}}, b.ticket), 400,
                "LinkedIdentifierAlreadyClaimed", 1184);
    // ForceLink moves the id instead of sharing it: the login that led to a a moment ago now leads
    // to b.
    EXPECT_EQ(Call("LinkCustomID", {{"CustomId", "device-a2"}, {"ForceLink", true}}, b.ticket).status, 200);
    EXPECT_EQ(Call("LoginWithCustomID", LoginRequest("device-a2", false)).data()["PlayFabId"], b.playerId);

    EXPECT_EQ(Call("LinkAndroidDeviceID",
                   {{"AndroidDeviceId", "droid-1"}, {"AndroidDevice", "Pixel"}, {"OS", "14"}}, a.ticket)
                  .status,
              200);
    EXPECT_EQ(
        Call("LinkIOSDeviceID", {{"DeviceId", "ios-1"}, {"DeviceModel", "iPhone"}, {"OS", "17"}}, a.ticket)
            .status,
        200);
    json account = Call("GetAccountInfo", json::object(), a.ticket).data()["AccountInfo"];
    EXPECT_EQ(account["AndroidDeviceInfo"]["AndroidDeviceId"], "droid-1");
    EXPECT_EQ(account["IosDeviceInfo"]["IosDeviceId"], "ios-1");
    // Devices follow the same rule as custom ids but answer with an error of their own.
    ExpectError(Call("LinkAndroidDeviceID", {{"AndroidDeviceId", "droid-1"}}, b.ticket), 400,
                "LinkedDeviceAlreadyClaimed", 1118);

    EXPECT_EQ(Call("UnlinkAndroidDeviceID", {{"AndroidDeviceId", "droid-1"}}, a.ticket).status, 200);
    // The device was unlinked one line earlier, so nothing is left to remove. Unlinking again is
    // an error, not a silent success.
    ExpectError(Call("UnlinkAndroidDeviceID", json::object(), a.ticket), 400, "DeviceNotLinked", 1120);
    // No device id is sent here, and the linked iOS device is removed all the same; the id is
    // optional when unlinking.
    EXPECT_EQ(Call("UnlinkIOSDeviceID", json::object(), a.ticket).status, 200);
    // The account is fetched again because the earlier JSON is a copy from before the unlinking. A
    // removed device drops its whole block rather than leaving an empty one.
    account = Call("GetAccountInfo", json::object(), a.ticket).data()["AccountInfo"];
    EXPECT_FALSE(account.contains("AndroidDeviceInfo"));
    EXPECT_FALSE(account.contains("IosDeviceInfo"));
}

TEST_F(ClientEndpointsTest, FacebookLinkLetsThePlayerLogInWithTheToken) {
    // Registers the identity before the token is used. Without this the token would stand for a
    // derived id and an empty name, and the checks for 1001 and the full name would fail.
    server.SetFacebookIdentity("token-ann", "1001", "Ann Example");
    Session a = Login("device-a");
    json facebookLogin = {{"TitleId", "LOCAL"}, {"AccessToken", "token-ann"}};
    // The token has an identity but no player is linked to it yet. The request does not ask for
    // creation, so the login finds nobody.
    ExpectError(Call("LoginWithFacebook", facebookLogin), 400, "AccountNotFound", 1001);
    ExpectError(Call("LinkFacebookAccount", {{"AccessToken", ""}}, a.ticket), 400, "InvalidFacebookToken",
                1013);

    EXPECT_EQ(Call("LinkFacebookAccount", {{"AccessToken", "token-ann"}}, a.ticket).status, 200);
    // Only the info flags are borrowed from the custom id request; the empty id is not used. They
    // are needed for the answer to carry the account info read below.
    facebookLogin["InfoRequestParameters"] = LoginRequest("")["InfoRequestParameters"];
    Answer login = Call("LoginWithFacebook", facebookLogin);
    ASSERT_EQ(login.status, 200) << login.text;
    EXPECT_EQ(login.data()["PlayFabId"], a.playerId);
    const json& facebook = login.data()["InfoResultPayload"]["AccountInfo"]["FacebookInfo"];
    EXPECT_EQ(facebook["FacebookId"], "1001");
    EXPECT_EQ(facebook["FullName"], "Ann Example");

    Session b = Login("device-b");
    // Two different conflicts follow. Here the identity is already held by another player.
    ExpectError(Call("LinkFacebookAccount", {{"AccessToken", "token-ann"}}, b.ticket), 400,
                "LinkedAccountAlreadyClaimed", 1012);
    // Here the identity is free, but the caller already has one. token-other was never registered,
    // so it stands for its own derived id, which differs from 1001.
    ExpectError(Call("LinkFacebookAccount", {{"AccessToken", "token-other"}}, a.ticket), 400,
                "AccountAlreadyLinked", 1011);

    EXPECT_EQ(Call("UnlinkFacebookAccount", json::object(), a.ticket).status, 200);
    ExpectError(Call("UnlinkFacebookAccount", json::object(), a.ticket), 400, "AccountNotLinked", 1014);
    // This is the same request that succeeded before, so the missing link is the only thing that
    // makes it fail.
    ExpectError(Call("LoginWithFacebook", facebookLogin), 400, "AccountNotFound", 1001);
}

// What a caller sees depends on whose player it is: login ids appear for oneself and are left out
// for others, whatever the request asks for.
TEST_F(ClientEndpointsTest, ProfilesShowOtherPlayersWithoutTheirLoginIds) {
    Session a = Login("device-a");
    Session b = Login("device-b");
    Call("UpdateUserTitleDisplayName", {{"DisplayName", "Bea"}}, b.ticket);

    json own =
        Call("GetPlayerProfile", {{"ProfileConstraints", AllProfileConstraints(true)}}, a.ticket).data();
    EXPECT_EQ(own["PlayerProfile"]["PlayerId"], a.playerId);
    EXPECT_EQ(own["PlayerProfile"]["LinkedAccounts"][0]["PlatformUserId"], "device-a");

    // The constraints are the same as in the call for the own profile, all true. The missing
    // LinkedAccounts therefore comes from the player being someone else, not from a flag.
    json other =
        Call("GetPlayerProfile",
             {{"PlayFabId", b.playerId}, {"ProfileConstraints", AllProfileConstraints(true)}}, a.ticket)
            .data();
    EXPECT_EQ(other["PlayerProfile"]["DisplayName"], "Bea");
    EXPECT_FALSE(other["PlayerProfile"].contains("LinkedAccounts"));
    json otherAccount = Call("GetAccountInfo", {{"PlayFabId", b.playerId}}, a.ticket).data()["AccountInfo"];
    EXPECT_FALSE(otherAccount.contains("CustomIdInfo"));
    // The name was stored as "Bea" and is asked for as "bea": looking a player up by display name
    // ignores case.
    EXPECT_EQ(
        Call("GetAccountInfo", {{"TitleDisplayName", "bea"}}, a.ticket).data()["AccountInfo"]["PlayFabId"],
        b.playerId);
    // A named player that does not exist is an error. The call does not fall back to the caller's
    // own profile.
    ExpectError(Call("GetPlayerProfile", {{"PlayFabId", "0000000000000000"}}, a.ticket), 400,
                "AccountNotFound", 1001);

    // No PlayFabId is given, so the answer is about the caller, including the caller's own custom
    // id.
    json combined = Call("GetPlayerCombinedInfo",
                         {{"InfoRequestParameters", LoginRequest("")["InfoRequestParameters"]}}, a.ticket)
                        .data();
    EXPECT_EQ(combined["PlayFabId"], a.playerId);
    EXPECT_EQ(combined["InfoResultPayload"]["AccountInfo"]["CustomIdInfo"]["CustomId"], "device-a");
}

TEST_F(ClientEndpointsTest, TitleDataComesFromTheFolderByKey) {
    Session a = Login("device-a");
    json all = Call("GetTitleData", json::object(), a.ticket).data()["Data"];
    // Nothing in this test writes title data, so this count has to change together with the data
    // the fixture supplies.
    EXPECT_EQ(all.size(), 3u);
    // Unknown keys are left out of the answer without an error: two keys asked for, one returned.
    json some = Call("GetTitleData", {{"Keys", {"LotteryConfig", "Missing"}}}, a.ticket).data()["Data"];
    ASSERT_EQ(some.size(), 1u);
    // A title data value is a string that itself holds JSON, so it takes a second parse to reach
    // the number inside.
    EXPECT_EQ(json::parse(some["LotteryConfig"].get<std::string>())["tickets"], 3);
}

TEST_F(ClientEndpointsTest, UserDataKeepsPermissionsAndVersions) {
    Session a = Login("device-a");
    Session b = Login("device-b");
    Answer write = Call("UpdateUserData",
                        {{"Data", {{"save_data", "{\"level\":3}"}}}, {"Permission", "Public"}}, a.ticket);
    ASSERT_EQ(write.status, 200) << write.text;
    // This write names no Permission. Its keys turn out to be hidden from other players further
    // down, so private is the default.
    Call("UpdateUserData", {{"Data", {{"secret", "s"}, {"other", "o"}}}}, a.ticket);

    Answer read = Call("GetUserData", {{"Keys", {"save_data"}}}, a.ticket);
    EXPECT_EQ(read.data()["Data"]["save_data"]["Value"], "{\"level\":3}");
    EXPECT_EQ(read.data()["Data"]["save_data"]["Permission"], "Public");
    // The version counts write calls, not keys: two calls stored three keys, and the version is 2.
    EXPECT_EQ(read.data()["DataVersion"], 2);
    EXPECT_EQ(Call("GetUserData", json::object(), a.ticket).data()["Data"].size(), 3u);

    // Another player gets the public key only. The private ones are missing from the answer rather
    // than causing an error.
    json seenByOther = Call("GetUserData", {{"PlayFabId", a.playerId}}, b.ticket).data()["Data"];
    EXPECT_TRUE(seenByOther.contains("save_data"));
    EXPECT_FALSE(seenByOther.contains("secret"));

    // Shows both ways to delete: listing a key in KeysToRemove, and giving it a null value in
    // Data. Of three keys, save_data alone remains.
    Call("UpdateUserData", {{"KeysToRemove", {"secret"}}, {"Data", {{"other", nullptr}}}}, a.ticket);
    EXPECT_EQ(Call("GetUserData", json::object(), a.ticket).data()["Data"].size(), 1u);
    ExpectError(Raw("UpdateUserData", R"({"Permission":"Everyone"})", a.ticket), 400, "InvalidParams", 1000);
}

// Length is measured in UTF-16 units, not in bytes or visible characters, which is why the cases
// include emoji. Both bounds are tested on each side: 2 and 3, 25 and 26.
TEST_F(ClientEndpointsTest, DisplayNamesAreThreeToTwentyFiveUnitsAndUnique) {
    Session a = Login("device-a");
    Session b = Login("device-b");
    struct Case {
        std::string name;
        bool accepted;
    };
    // Four bytes in UTF-8 for one visible character, so the three ways of counting give different
    // results.
    const std::string emoji = "\xF0\x9F\x98\x80";  // two UTF-16 units
    // 13 emoji make 13 * 2 = 26 units, one over the limit, although a count of characters would
    // let the name pass.
    std::string thirteenEmoji;
    for (int i = 0; i < 13; ++i) thirteenEmoji += emoji;
    // "a" plus one emoji is only two characters but 1 + 2 = 3 units, so it is just long enough.
    const Case cases[] = {
        {"ab", false},
        {"abc", true},
        {std::string(25, 'x'), true},
        {std::string(26, 'x'), false},
        {"a" + emoji, true},
        {thirteenEmoji, false},
        {"", false},
    };
    // All names go to the same player, so an accepted one replaces the one before it and the cases
    // do not collide with each other.
    for (const auto& c : cases) {
        Answer answer = Raw("UpdateUserTitleDisplayName", json{{"DisplayName", c.name}}.dump(), a.ticket);
        if (c.accepted) {
            EXPECT_EQ(answer.status, 200) << c.name << " " << answer.text;
            EXPECT_EQ(answer.data()["DisplayName"], c.name);
        } else {
            ExpectError(answer, 400, "InvalidParams", 1000);
            EXPECT_TRUE(answer.body["errorDetails"].contains("DisplayName")) << answer.text;
        }
    }
    EXPECT_EQ(Call("UpdateUserTitleDisplayName", {{"DisplayName", "Painter"}}, a.ticket).status, 200);
    // A player's own name does not count as taken, so sending it again succeeds.
    EXPECT_EQ(Call("UpdateUserTitleDisplayName", {{"DisplayName", "Painter"}}, a.ticket).status,
              200);  // own name
    // Uniqueness ignores case: "PAINTER" clashes with the "Painter" held by a.
    ExpectError(Call("UpdateUserTitleDisplayName", {{"DisplayName", "PAINTER"}}, b.ticket), 400,
                "NameNotAvailable", 1058);
    // A freed name can be taken.
    EXPECT_EQ(Call("UpdateUserTitleDisplayName", {{"DisplayName", "Brusher"}}, a.ticket).status, 200);
    EXPECT_EQ(Call("UpdateUserTitleDisplayName", {{"DisplayName", "Painter"}}, b.ticket).status, 200);
}

// Gives every test the same board: eve 90, bob 70, ann 50, cat 50, dan 10, at positions 0 to 4.
// GoogleTest makes a new fixture object for each test, so values changed in one test do not reach
// the next.
class LeaderboardTest : public LocalBackendFixture {
protected:
    void SetUp() override {
        // The override replaces the base SetUp, so it has to be called here, before the first
        // login uses the fixture.
        LocalBackendFixture::SetUp();
        // Posted in this order; "cat" ties with "ann" later, so ranks below her.
        for (const auto& [name, value] : std::vector<std::pair<std::string, int>>{
                 {"ann", 50}, {"bob", 70}, {"cat", 50}, {"dan", 10}, {"eve", 90}}) {
            Session s = Login("device-" + name);
            Call("UpdateUserTitleDisplayName", {{"DisplayName", name + "-name"}}, s.ticket);
            // The extra pair of braces makes Statistics an array holding one object, the shape the
            // call expects even for a single value.
            EXPECT_EQ(Call("UpdatePlayerStatistics",
                           {{"Statistics", {{{"StatisticName", "score"}, {"Value", value}}}}}, s.ticket)
                          .status,
                      200);
            players[name] = s;
        }
    }

    // Turns the rows into "name=value" strings, so that one comparison covers order, names and
    // values. Along the way it checks that positions rise by one: 1, 2 passes, 1, 3 fails at the
    // second row. The first position is taken as given, so tests that care where a page starts
    // check it themselves.
    std::vector<std::string> Names(const Answer& answer) {
        std::vector<std::string> names;
        int expected = -1;
        for (const auto& row : answer.data()["Leaderboard"]) {
            // -1 means no row has been seen yet. Positions start at 0, so it cannot be mistaken
            // for a real one.
            if (expected < 0) expected = row["Position"];
            EXPECT_EQ(row["Position"], expected++) << answer.text;
            names.push_back(row["DisplayName"].get<std::string>() + "=" +
                            std::to_string(row["StatValue"].get<int>()));
        }
        return names;
    }

    // Sessions by short name ("ann"), so a test can act as any of the five. operator[] adds an
    // empty Session for a misspelt name instead of failing.
    std::map<std::string, Session> players;
};

TEST_F(LeaderboardTest, RowsAreSortedByValueWithZeroBasedPositions) {
    const std::string& t = players["dan"].ticket;
    Answer all = Call("GetLeaderboard",
                      {{"StatisticName", "score"}, {"StartPosition", 0}, {"MaxResultsCount", 100}}, t);
    EXPECT_EQ(Names(all), (std::vector<std::string>{"eve-name=90", "bob-name=70", "ann-name=50",
                                                    "cat-name=50", "dan-name=10"}));
    EXPECT_EQ(all.data()["Leaderboard"][0]["Position"], 0);
    EXPECT_EQ(all.data()["Leaderboard"][0]["Profile"]["DisplayName"], "eve-name");

    // Start 1 with two rows skips eve and returns bob and ann. Their positions stay those on the
    // whole board, 1 and 2, and do not restart at 0 for the page.
    Answer page =
        Call("GetLeaderboard", {{"StatisticName", "score"}, {"StartPosition", 1}, {"MaxResultsCount", 2}}, t);
    EXPECT_EQ(Names(page), (std::vector<std::string>{"bob-name=70", "ann-name=50"}));
    EXPECT_EQ(page.data()["Leaderboard"][0]["Position"], 1);

    // 100 rows were accepted above, so 101 is the first count that is refused.
    ExpectError(Call("GetLeaderboard",
                     {{"StatisticName", "score"}, {"StartPosition", 0}, {"MaxResultsCount", 101}}, t),
                400, "InvalidParams", 1000);
    // A statistic nobody has posted gives an empty board, not an error.
    EXPECT_TRUE(Call("GetLeaderboard", {{"StatisticName", "none"}, {"StartPosition", 0}}, t)
                    .data()["Leaderboard"]
                    .empty());

    // A new value moves the player; an unchanged one keeps the place among equals.
    Call("UpdatePlayerStatistics", {{"Statistics", {{{"StatisticName", "score"}, {"Value", 50}}}}},
         players["ann"].ticket);
    // t is dan's ticket: 95 lifts dan from last place past eve's 90. ann's repeated 50 just before
    // leaves ann ahead of cat.
    Call("UpdatePlayerStatistics", {{"Statistics", {{{"StatisticName", "score"}, {"Value", 95}}}}}, t);
    EXPECT_EQ(Names(Call("GetLeaderboard", {{"StatisticName", "score"}, {"StartPosition", 0}}, t)),
              (std::vector<std::string>{"dan-name=95", "eve-name=90", "bob-name=70", "ann-name=50",
                                        "cat-name=50"}));
}

// The window has the player in the middle where possible, and moves rather than shrinks when it
// meets an end of the board.
TEST_F(LeaderboardTest, AroundPlayerCentresOnThePlayer) {
    auto around = [&](const std::string& who, int max) {
        return Call("GetLeaderboardAroundPlayer", {{"StatisticName", "score"}, {"MaxResultsCount", max}},
                    players[who].ticket);
    };
    Answer one = around("cat", 1);
    EXPECT_EQ(Names(one), std::vector<std::string>{"cat-name=50"});
    // The single row keeps its position on the whole board: cat is fourth, so 3 and not 0.
    EXPECT_EQ(one.data()["Leaderboard"][0]["Position"], 3);
    EXPECT_EQ(Names(around("ann", 3)),
              (std::vector<std::string>{"bob-name=70", "ann-name=50", "cat-name=50"}));
    // Nobody is above eve, so the window covers positions 0 to 2 and still holds three rows.
    EXPECT_EQ(Names(around("eve", 3)),
              (std::vector<std::string>{"eve-name=90", "bob-name=70", "ann-name=50"}));
    // The same at the lower end: dan is at position 4, so the window covers 2 to 4.
    EXPECT_EQ(Names(around("dan", 3)),
              (std::vector<std::string>{"ann-name=50", "cat-name=50", "dan-name=10"}));

    // A player without a value for the statistic has no place to centre on and gets an empty list,
    // not an error.
    Session newcomer = Login("device-new");
    EXPECT_TRUE(Call("GetLeaderboardAroundPlayer", {{"StatisticName", "score"}, {"MaxResultsCount", 1}},
                     newcomer.ticket)
                    .data()["Leaderboard"]
                    .empty());
}

TEST_F(LeaderboardTest, FriendsBoardRanksThePlayerAmongFriends) {
    // The friendship is put straight into the server's data, since the Client calls used here
    // offer none for making friends.
    server.Data().AddFriend(players["dan"].playerId, players["cat"].playerId);
    Answer friends = Call("GetFriendLeaderboard",
                          {{"StatisticName", "score"},
                           {"StartPosition", 0},
                           {"MaxResultsCount", 10},
                           {"ExternalPlatformFriends", "Facebook"}},
                          players["dan"].ticket);
    // The caller is ranked along with the friends. ann has the same value as cat but is no friend
    // of dan, so ann does not appear.
    EXPECT_EQ(Names(friends), (std::vector<std::string>{"cat-name=50", "dan-name=10"}));
    // Without friends the board still holds the caller's own row.
    Answer alone = Call("GetFriendLeaderboard", {{"StatisticName", "score"}, {"StartPosition", 0}},
                        players["eve"].ticket);
    EXPECT_EQ(Names(alone), std::vector<std::string>{"eve-name=90"});
}

TEST_F(LeaderboardTest, StatisticsAreCheckedAndShowInThePlayerInfo) {
    const std::string& t = players["ann"].ticket;
    // 3000000000 is above 2147483647, the largest signed 32-bit value. It is refused rather than
    // wrapped or cut down.
    ExpectError(
        Raw("UpdatePlayerStatistics", R"({"Statistics":[{"StatisticName":"score","Value":3000000000}]})", t),
        400, "InvalidParams", 1000);
    ExpectError(Raw("UpdatePlayerStatistics", R"({"Statistics":[{"Value":3}]})", t), 400, "InvalidParams",
                1000);
    json params = LoginRequest("")["InfoRequestParameters"];
    params["GetPlayerStatistics"] = true;
    json stats = Call("GetPlayerCombinedInfo", {{"InfoRequestParameters", params}}, t)
                     .data()["InfoResultPayload"]["PlayerStatistics"];
    // SetUp stored one score of 50. Finding exactly that also shows that the two refused updates
    // changed nothing.
    ASSERT_EQ(stats.size(), 1u);
    EXPECT_EQ(stats[0]["StatisticName"], "score");
    EXPECT_EQ(stats[0]["Value"], 50);
}

// Where the service refuses a request, so does the local back-end: a client that drifts from the
// description is caught here rather than against the service.
TEST_F(ClientEndpointsTest, RequestsTheServiceRefusesAreRefusedAsItDoes) {
    Session s = Login("device-a");
    // Each broken body starts as a complete one and loses a single field, so the refusal can be
    // traced to that field.
    json noInventoryFlag = LoginRequest("device-b");
    noInventoryFlag["InfoRequestParameters"].erase("GetUserInventory");
    json partialConstraints = LoginRequest("device-b");
    // Here the flags are all false and in the profile call below all true: leaving one out is
    // refused in either case.
    partialConstraints["InfoRequestParameters"]["ProfileConstraints"] = AllProfileConstraints(false);
    partialConstraints["InfoRequestParameters"]["ProfileConstraints"].erase("ShowTags");
    json combined = LoginRequest("x")["InfoRequestParameters"];
    combined.erase("GetTitleData");
    json constraints = AllProfileConstraints(true);
    constraints.erase("ShowAvatarUrl");
    // 70 * 1024 = 71680 characters, enough on its own to exceed the argument limit before the JSON
    // around it is counted.
    const std::string bigArgument(70 * 1024, 'x');
    struct Case {
        const char* what;
        std::string call;
        json body;
        std::string ticket;
        std::string contentType;
        int status;
        const char* error;
        int errorCode;
        // Null when the error is not about a particular field; the check of errorDetails is then
        // skipped.
        const char* detail;  // the errorDetails key, or none
    };
    // The login rows have an empty ticket because those calls need no session. The others use a
    // valid one, so they fail on their content and not on authentication.
    const Case cases[] = {
        {"login flag missing", "LoginWithCustomID", noInventoryFlag, "", "application/json", 400,
         "InvalidParams", 1000, "InfoRequestParameters"},
        {"profile constraint missing", "LoginWithCustomID", partialConstraints, "", "application/json", 400,
         "InvalidParams", 1000, "ProfileConstraints"},
        {"combined info flag missing",
         "GetPlayerCombinedInfo",
         {{"InfoRequestParameters", combined}},
         s.ticket,
         "application/json",
         400,
         "InvalidParams",
         1000,
         "InfoRequestParameters"},
        {"profile constraint missing in a profile call",
         "GetPlayerProfile",
         {{"ProfileConstraints", constraints}},
         s.ticket,
         "application/json",
         400,
         "InvalidParams",
         1000,
         "ProfileConstraints"},
        {"user data key starting with !",
         "UpdateUserData",
         {{"Data", {{"!secret", "1"}}}},
         s.ticket,
         "application/json",
         400,
         "InvalidParams",
         1000,
         "Data"},
        {"blank user data key",
         "UpdateUserData",
         {{"Data", {{"  ", "1"}}}},
         s.ticket,
         "application/json",
         400,
         "InvalidParams",
         1000,
         "Data"},
        {"removal of a key starting with !",
         "UpdateUserData",
         {{"KeysToRemove", {"!x"}}},
         s.ticket,
         "application/json",
         400,
         "InvalidParams",
         1000,
         "KeysToRemove"},
        {"not JSON content", "GetTitleData", json::object(), s.ticket, "text/plain", 400,
         "InvalidContentType", 1144, nullptr},
        {"cloud-script argument too large",
         "ExecuteCloudScript",
         {{"FunctionName", "GetWallet"}, {"FunctionParameter", {{"blob", bigArgument}}}},
         s.ticket,
         "application/json",
         400,
         "CloudScriptFunctionArgumentSizeExceeded",
         1208,
         nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const Answer answer = Raw(c.call, c.body.dump(), c.ticket, c.contentType);
        ExpectError(answer, c.status, c.error, c.errorCode);
        if (c.detail) {
            EXPECT_TRUE(answer.body["errorDetails"].contains(c.detail)) << answer.text;
        }
        // A refusal must also fit the schema described for its call, so the shape of error answers
        // is checked as well as their codes.
        std::string why;
        EXPECT_TRUE(::Test::SwaggerSchema::ValidateResponse("Client/" + c.call, answer.body, &why)) << why;
    }
    // Keys are trimmed, as the service trims them; a character set beside the type is fine.
    const Answer padded = Raw("UpdateUserData", json{{"Data", {{" padded\t", "1"}}}}.dump(), s.ticket,
                              "application/json; charset=utf-8");
    ASSERT_EQ(padded.status, 200) << padded.text;
    const json data = Call("GetUserData", json::object(), s.ticket).data()["Data"];
    EXPECT_TRUE(data.contains("padded")) << data.dump();
    // One key in all: the refused writes of "!secret" and the blank key were made by this same
    // player and stored nothing.
    EXPECT_EQ(data.size(), 1u) << data.dump();
}

}  // namespace
}  // namespace LocalBackendTest
