/*
 * These tests drive the offer wall functions over HTTP against a server with a two-offer
 * catalogue, playing both sides of an offer. Run and Offer act for the player with a session from
 * Login, while Confirm acts for the partner with the secret key. The paying path is accept,
 * confirm, then claim, and the tests walk it in order, out of order, past the time limit and from
 * several threads. Refusals are read from "code" in the function's result, except a wrong key,
 * which shows as HTTP status 401. Balance then checks what really reached the wallet.
 */
#include "backend/OfferWallFunctions.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

#include "backend/LocalBackendFixture.h"

namespace LocalBackendTest {
namespace {

constexpr const char* KEY = "partner-test-key-8f2c";

// Two catalogue offers (one with a two-hour limit, one without) of two partner titles.
constexpr const char* CATALOGUE = R"({"offers": [
  {"title": "Castle", "id": "castle", "titleId": "CASTLE", "hoursLimit": 2, "reward": 150,
   "iconUrl": "https://cdn.example/castle.png", "storeUrl": "https://store.example/castle", "desc": "Level 10"},
  {"title": "Words", "id": "words", "titleId": "WORDS", "hoursLimit": 0, "reward": 80,
   "iconUrl": "", "storeUrl": "", "desc": "30 puzzles"}]})";

class OfferWallFunctionsTest : public LocalBackendFixture {
protected:
    // The key set here is also the default argument of Confirm, so a partner call passes unless a
    // test hands in another key.
    void Configure(LocalBackend::ServerOptions& o) override {
        WriteTitleData("OfferWalls", CATALOGUE);
        o.secretKey = KEY;
    }

    // Returns the function's result alone, so a refusal is seen as its "code" and not as an HTTP
    // status.
    json Offer(const Session& s, const std::string& function, const std::string& id,
               const std::string& titleId) {
        return Run(s, function, {{"offerId", id}, {"titleId", titleId}}).result();
    }
    // The partner's notice, server to server.
    Answer Confirm(const Session& s, const json& parameter, const std::string& key = KEY) {
        httplib::Client client(server.BaseUrl());
        client.set_read_timeout(10, 0);
        httplib::Headers headers;
        // An empty key leaves the header out altogether, which is a different case from a header
        // sent with an empty value.
        if (!key.empty()) headers.emplace("X-SecretKey", key);
        const json body = {{"PlayFabId", s.playerId},
                           {"FunctionName", "ConfirmOfferCompletion"},
                           {"FunctionParameter", parameter}};
        auto res = client.Post("/Server/ExecuteCloudScript", headers, body.dump(), "application/json");
        Answer answer;
        // Without a response the Answer keeps its defaults, so the caller's checks on it fail
        // instead of a null result being dereferenced.
        if (!res) return answer;
        answer.status = res->status;
        answer.text = res->body;
        // With exceptions switched off, a body that is not JSON becomes a discarded value, and the
        // test can still print the raw text.
        answer.body = json::parse(res->body, nullptr, false);
        return answer;
    }
    // Reads the stored wallet directly, so a reward reported in an answer but never credited, or
    // credited twice, is noticed.
    std::int64_t Balance(const Session& s) { return server.Data().GetWallet(s.playerId).credits; }
};

TEST_F(OfferWallFunctionsTest, ACatalogueOfferIsPaidOnceOnlyAfterItWasAcceptedAndConfirmed) {
    Session s = Login("device-a");
    const json list = Run(s, "GetOfferWalls").result()["offers"];
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(list[0]["config"]["id"], "castle");
    EXPECT_EQ(list[0]["config"]["storeUrl"], "https://store.example/castle");
    // Comparing the whole record also catches a missing or an extra field. An offer the player
    // never touched is still listed with a record, whose start of 0 means not accepted.
    EXPECT_EQ(list[0]["data"], (json{{"id", "castle"},
                                     {"titleId", "CASTLE"},
                                     {"completed", false},
                                     {"claimed", false},
                                     {"startTimestamp", 0},
                                     {"deleted", false}}));

    EXPECT_EQ(Offer(s, "ClaimOfferReward", "castle", "CASTLE")["code"], 409);  // not accepted
    EXPECT_EQ(Confirm(s, {{"offerId", "castle"}}).result()["code"], 409);      // not accepted

    const json accepted = Offer(s, "AcceptOffer", "castle", "CASTLE");
    ASSERT_EQ(accepted["code"], 200) << accepted.dump();
    // Kept to compare with the second accept: a start that moved would let a player stretch the
    // two-hour limit by accepting again.
    const std::int64_t start = accepted["offer"]["startTimestamp"];
    EXPECT_GT(start, 0);
    // Accepting again keeps the first start.
    EXPECT_EQ(Offer(s, "AcceptOffer", "castle", "CASTLE")["offer"]["startTimestamp"], start);
    EXPECT_EQ(Offer(s, "ClaimOfferReward", "castle", "CASTLE")["code"], 409);  // not confirmed

    const Answer confirmed = Confirm(s, {{"offerId", "castle"}});
    ASSERT_EQ(confirmed.status, 200) << confirmed.text;
    EXPECT_EQ(confirmed.result()["code"], 200);
    // A partner may send its notice twice, so the repeat is answered with a mark and not as an
    // error.
    EXPECT_EQ(Confirm(s, {{"offerId", "castle"}}).result()["alreadyConfirmed"], true);

    const json claim = Offer(s, "ClaimOfferReward", "castle", "CASTLE");
    ASSERT_EQ(claim["code"], 200) << claim.dump();
    // The new player's wallet held nothing, so 150 is exactly the catalogue reward of "castle".
    EXPECT_EQ(claim["wallet"]["rubyCredits"], 150);
    EXPECT_EQ(claim["offer"]["completed"], true);
    EXPECT_EQ(claim["offer"]["claimed"], true);
    const json again = Offer(s, "ClaimOfferReward", "castle", "CASTLE");
    EXPECT_EQ(again["code"], 409);
    EXPECT_EQ(again["error"], "The reward was already claimed");
    // The outside-wall report of the same offer pays nothing more.
    const json action = Run(s, "CompleteOfferWallAction", {{"offerId", "castle"}}).result();
    // Both ways of collecting share the paid state: after the claim this one still answers 200,
    // but with reward 0, and the balance below stays at 150.
    EXPECT_EQ(action["code"], 200);
    EXPECT_EQ(action["reward"], 0);
    EXPECT_EQ(Balance(s), 150);
}

TEST_F(OfferWallFunctionsTest, RefusalsNameTheReasonAndChangeNothing) {
    Session s = Login("device-a");
    struct Case {
        const char* function;
        json parameter;
        int code;
    };
    // The two parameters that are not objects, a JSON string and a number, must be refused with
    // 400 just like an object lacking "offerId".
    const Case cases[] = {
        {"AcceptOffer", {{"offerId", "nope"}, {"titleId", "CASTLE"}}, 404},
        {"AcceptOffer", {{"offerId", "castle"}, {"titleId", "WORDS"}}, 404},  // another title's id
        {"AcceptOffer", {{"titleId", "CASTLE"}}, 400},
        {"AcceptOffer", json("not json"), 400},
        {"ClaimOfferReward", {{"offerId", "nope"}, {"titleId", "CASTLE"}}, 404},
        {"DeleteOffer", json(7), 400},
        {"CompleteOfferWallAction", {{"offerId", "never-confirmed"}}, 409},
        {"CompleteOfferWallAction", json::object(), 400},
    };
    // All cases run for the same player, so a change made by any one of them would show in the two
    // checks after the loop.
    for (const Case& c : cases) {
        const json answer = Run(s, c.function, c.parameter).result();
        EXPECT_EQ(answer["code"], c.code) << c.function << " " << c.parameter.dump();
        EXPECT_FALSE(answer.value("error", "").empty()) << c.function;
    }
    // No state may exist at all: a refusal must not even store a record with default values.
    EXPECT_FALSE(server.Data().GetFunctionData(s.playerId, "OfferWallState").has_value());
    EXPECT_EQ(Balance(s), 0);
}

TEST_F(OfferWallFunctionsTest, AnOfferPastItsHoursLimitCanNoLongerBeConfirmedAndADeletedOneNotClaimed) {
    Session s = Login("device-a");
    ASSERT_EQ(Offer(s, "AcceptOffer", "castle", "CASTLE")["code"], 200);
    ASSERT_EQ(Offer(s, "AcceptOffer", "words", "WORDS")["code"], 200);
    // 7201 seconds, one second past the two hours of "castle". "words" has hoursLimit 0, which
    // means no limit.
    AdvanceClock(2 * 3600 + 1);
    EXPECT_EQ(Confirm(s, {{"offerId", "castle"}}).result()["code"], 410);
    EXPECT_EQ(Offer(s, "AcceptOffer", "castle", "CASTLE")["code"], 410);
    // Without a limit the offer waits for its partner as long as it takes.
    AdvanceClock(365 * 86400);
    ASSERT_EQ(Confirm(s, {{"offerId", "words"}}).result()["code"], 200);
    // Deleting after the confirmation but before the claim gives up the reward: both ways of
    // collecting it answer 409 below.
    const json deleted = Offer(s, "DeleteOffer", "words", "WORDS");
    EXPECT_EQ(deleted["code"], 200);
    EXPECT_EQ(deleted["offer"]["deleted"], true);
    EXPECT_EQ(Offer(s, "ClaimOfferReward", "words", "WORDS")["code"], 409);
    EXPECT_EQ(Run(s, "CompleteOfferWallAction", {{"offerId", "words"}}).result()["code"], 409);
    // A deleted offer stays in the list at its catalogue position, so index 1 is still "words",
    // now with its flag set.
    EXPECT_EQ(Run(s, "GetOfferWalls").result()["offers"][1]["data"]["deleted"], true);
    EXPECT_EQ(Balance(s), 0);
}

TEST_F(OfferWallFunctionsTest, AnOutsideOfferIsCreditedOncePerPlayerAfterItsPartnerConfirmedIt) {
    Session a = Login("device-a");
    Session b = Login("device-b");
    EXPECT_EQ(Run(a, "CompleteOfferWallAction", {{"offerId", "survey-17"}}).result()["code"], 409);
    // The catalogue has no reward for this id, so the notice must bring one, and 0 is refused like
    // a missing one. Neither refusal blocks the valid notice that follows.
    EXPECT_EQ(Confirm(a, {{"offerId", "survey-17"}}).result()["code"], 400);  // no reward named
    EXPECT_EQ(Confirm(a, {{"offerId", "survey-17"}, {"reward", 0}}).result()["code"], 400);
    ASSERT_EQ(Confirm(a, {{"offerId", "survey-17"}, {"reward", 50}}).result()["code"], 200);

    const json first = Run(a, "CompleteOfferWallAction", {{"offerId", "survey-17"}}).result();
    EXPECT_EQ(first, (json{{"code", 200}, {"error", ""}, {"reward", 50}}));
    // The repeat is a success with nothing to pay, so a client that lost the first answer can stop
    // asking.
    const json second = Run(a, "CompleteOfferWallAction", {{"offerId", "survey-17"}}).result();
    EXPECT_EQ(second["code"], 200);
    EXPECT_EQ(second["reward"], 0);
    EXPECT_EQ(Balance(a), 50);
    // Another player's report of the same id is not confirmed for them.
    EXPECT_EQ(Run(b, "CompleteOfferWallAction", {{"offerId", "survey-17"}}).result()["code"], 409);
    EXPECT_EQ(Balance(b), 0);
}

TEST_F(OfferWallFunctionsTest, ThePartnerCallNeedsTheSecretKeyNeverAPlayersTicketAndTheKeyIsNotLogged) {
    Session s = Login("device-a");
    ASSERT_EQ(Offer(s, "AcceptOffer", "words", "WORDS")["code"], 200);
    EXPECT_EQ(Confirm(s, {{"offerId", "words"}}, "").status, 401);
    // This key has the right length and differs only in its last character, so a comparison of
    // just a part would let it through.
    EXPECT_EQ(Confirm(s, {{"offerId", "words"}}, "partner-test-key-8f2d").status, 401);
    EXPECT_EQ(Confirm(s, {{"offerId", "words"}}, s.ticket).status, 401);
    // The server's own function is not reachable through the client's cloud script.
    const Answer asClient = Run(s, "ConfirmOfferCompletion", {{"offerId", "words"}});
    const json data = asClient.body.value("data", json::object());
    EXPECT_TRUE(data.value("FunctionResult", json()).is_null()) << asClient.text;
    // Still 409, which proves that none of the four attempts above confirmed the offer.
    EXPECT_EQ(Offer(s, "ClaimOfferReward", "words", "WORDS")["code"], 409);

    // The same notice with the right key succeeds, so the refusals came from the key and not from
    // the offer's state.
    ASSERT_EQ(Confirm(s, {{"offerId", "words"}}).result()["code"], 200);
    EXPECT_EQ(Offer(s, "ClaimOfferReward", "words", "WORDS")["code"], 200);
    // Checked last, so the log covers both the refused calls and the accepted one.
    EXPECT_FALSE(log.HasSubstring(KEY));
}

TEST_F(OfferWallFunctionsTest, ClaimsAtTheSameTimePayOnce) {
    Session s = Login("device-a");
    ASSERT_EQ(Offer(s, "AcceptOffer", "words", "WORDS")["code"], 200);
    ASSERT_EQ(Confirm(s, {{"offerId", "words"}}).result()["code"], 200);
    std::atomic<int> paid{0};
    std::vector<std::thread> threads;
    for (int i = 0; i < 6; ++i) {
        // The index is captured by value because the loop goes on changing it; the rest is shared
        // by reference and outlives the threads, which are joined below.
        threads.emplace_back([&, i] {
            // Each thread has its own client, since a shared one would send the requests one after
            // another and hide a race.
            httplib::Client client(server.BaseUrl());
            client.set_read_timeout(10, 0);
            // Threads 0, 2 and 4 claim while 1, 3 and 5 report the action, so the two ways of
            // collecting race each other as well as themselves.
            const json body = {{"FunctionName", i % 2 == 0 ? "ClaimOfferReward" : "CompleteOfferWallAction"},
                               {"FunctionParameter", {{"offerId", "words"}, {"titleId", "WORDS"}}}};
            auto res = client.Post("/Client/ExecuteCloudScript", {{"X-Authorization", s.ticket}}, body.dump(),
                                   "application/json");
            if (!res) return;
            const json result = json::parse(res->body, nullptr, false)["data"]["FunctionResult"];
            // A claim's answer has no "reward", so the default of 80 counts every claim with code
            // 200. A late action answers 200 with reward 0 and is not counted, nor is a 409.
            if (result.value("code", 0) == 200 && result.value("reward", 80) > 0) ++paid;
        });
    }
    for (auto& t : threads) t.join();
    // The answers and the wallet are checked separately: one request reports a payment, and the
    // balance holds one reward of 80.
    EXPECT_EQ(paid.load(), 1);
    EXPECT_EQ(Balance(s), 80);
}

// Does without the fixture, because that one configures a key. The empty header matters: an unset
// key must not count as equal to an empty one sent by the caller.
TEST(OfferWallServerApi, IsClosedWithoutASecretKey) {
    ::Test::LogCapture log;
    LocalBackend::Server server;
    ASSERT_TRUE(server.Start({}));
    httplib::Client client(server.BaseUrl());
    auto res =
        client.Post("/Server/ExecuteCloudScript", {{"X-SecretKey", ""}},
                    R"({"PlayFabId":"x","FunctionName":"ConfirmOfferCompletion"})", "application/json");
    ASSERT_TRUE(res);
    EXPECT_EQ(res->status, 401);
    server.Stop();
}

}  // namespace
}  // namespace LocalBackendTest
