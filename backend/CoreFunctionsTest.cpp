#include "backend/CoreFunctions.h"

#include <gtest/gtest.h>

#include "backend/LocalBackendFixture.h"
#include "backend/ScriptError.h"

namespace LocalBackendTest {
namespace {

using CoreFunctionsTest = LocalBackendFixture;

TEST_F(CoreFunctionsTest, WalletStartsEmptyAndShowsCredits) {
    Session s = Login("device-a");
    Answer empty = Run(s, "GetWallet", json::object());
    ASSERT_EQ(empty.status, 200) << empty.text;
    EXPECT_FALSE(empty.data().contains("Error"));
    EXPECT_EQ(empty.result(), (json{{"rubyCredits", 0}, {"country", "US"}}));
    server.Data().AddCredits(s.playerId, 25);
    EXPECT_EQ(Run(s, "GetWallet").result()["rubyCredits"], 25);
}

TEST_F(CoreFunctionsTest, SpendGlimmetsPaysOnlyWhatThePlayerHas) {
    Session s = Login("device-a");
    server.Data().AddCredits(s.playerId, 10);
    struct Case {
        json parameter;
        int code;
        int balanceAfter;
    };
    const Case cases[] = {
        {R"({"amount":0})", 400, 10},    // zero
        {R"({"amount":-5})", 400, 10},   // negative
        {R"({"amount":11})", 402, 10},   // more than the balance
        {R"({"amount":2.5})", 400, 10},  // not whole
        {R"({"amount":"3"})", 400, 10},  // not a number
        {"not json", 400, 10},           // unreadable
        {R"({"amount":4})", 200, 6},     // the client's form: a JSON string holding the record
        {json{{"amount", 6}}, 200, 0},   // also taken as a plain object
        {R"({"amount":1})", 402, 0},     // nothing left
    };
    for (const auto& c : cases) {
        Answer answer = Run(s, "SpendGlimmets", c.parameter);
        ASSERT_EQ(answer.status, 200) << answer.text;
        EXPECT_EQ(answer.result()["code"], c.code) << c.parameter.dump();
        EXPECT_EQ(answer.result()["wallet"]["rubyCredits"], c.balanceAfter) << c.parameter.dump();
        EXPECT_EQ(server.Data().GetWallet(s.playerId).credits, c.balanceAfter) << c.parameter.dump();
        if (c.code != 200) {
            EXPECT_FALSE(answer.result().value("error", "").empty());
        }
    }
}

TEST_F(CoreFunctionsTest, GetVersionAnswersTheBundlesLiveVersion) {
    Session s = Login("device-a");
    EXPECT_EQ(Run(s, "GetVersion", {{"bundleId", "com.brevanto.paintball"}}).result(),
              (json{{"code", 200}, {"version", "1.3"}}));
    EXPECT_EQ(Run(s, "GetVersion", {{"bundleId", "com.other"}}).result(),
              (json{{"code", 200}, {"version", ""}}));
    EXPECT_EQ(Run(s, "GetVersion", json::object()).result()["code"], 400);
}

TEST_F(CoreFunctionsTest, ReportsAreRecordedForTheCaller) {
    Session s = Login("device-a");
    Session other = Login("device-b");
    EXPECT_EQ(Run(s, "ReportInterstitialAd",
                  {{"userId", s.playerId}, {"advertisementId", "device-a"}, {"buildNumber", 42}})
                  .result(),
              (json{{"code", 200}}));
    EXPECT_EQ(Run(s, "ReportRewardedAd",
                  {{"userId", s.playerId},
                   {"placement", "double_reward"},
                   {"advertisementId", "device-a"},
                   {"buildNumber", 42}})
                  .result()["code"],
              200);
    EXPECT_EQ(
        Run(s, "ReportInstallReferrer", {{"referrer", "organic"}, {"buildNumber", 42}}).result()["code"],
        200);
    // Naming another player, or leaving a field out, files nothing.
    EXPECT_EQ(Run(s, "ReportInterstitialAd",
                  {{"userId", other.playerId}, {"advertisementId", "device-a"}, {"buildNumber", 42}})
                  .result()["code"],
              403);
    EXPECT_EQ(Run(s, "ReportRewardedAd", {{"userId", s.playerId}, {"buildNumber", 42}}).result()["code"],
              400);

    auto& store = server.Data();
    auto interstitials = store.Reports(s.playerId, "ReportInterstitialAd");
    ASSERT_EQ(interstitials.size(), 1u);
    EXPECT_EQ(json::parse(interstitials[0]),
              (json{{"userId", s.playerId}, {"advertisementId", "device-a"}, {"buildNumber", 42}}));
    ASSERT_EQ(store.Reports(s.playerId, "ReportRewardedAd").size(), 1u);
    EXPECT_EQ(json::parse(store.Reports(s.playerId, "ReportRewardedAd")[0])["placement"], "double_reward");
    EXPECT_EQ(json::parse(store.Reports(s.playerId, "ReportInstallReferrer")[0])["referrer"], "organic");
    EXPECT_TRUE(store.Reports(other.playerId, "ReportInterstitialAd").empty());
}

TEST_F(CoreFunctionsTest, ScriptErrorsComeBackInTheResultsErrorField) {
    Session s = Login("device-a");
    server.Functions().Register("Refuses", [](const std::string&, const json&, LocalBackend::Store&) -> json {
        throw LocalBackend::ScriptError("Error: no", "JavascriptException");
    });
    server.Functions().Register("Breaks", [](const std::string&, const json&, LocalBackend::Store&) -> json {
        throw std::runtime_error("boom");
    });
    server.Functions().Register("Nothing",
                                [](const std::string&, const json&, LocalBackend::Store&) { return json(); });
    server.Functions().Register("Echo",
                                [](const std::string& player, const json& parameter, LocalBackend::Store&) {
                                    return json{{"player", player}, {"parameter", parameter}};
                                });

    struct Case {
        std::string function;
        std::string error;  // empty: no script error
    };
    for (const auto& c : {Case{"Refuses", "JavascriptException"}, Case{"Breaks", "JavascriptException"},
                          Case{"Missing", "CloudScriptNotFound"}, Case{"Nothing", ""}}) {
        Answer answer = Run(s, c.function);
        ASSERT_EQ(answer.status, 200) << answer.text;
        EXPECT_EQ(answer.data()["FunctionName"], c.function);
        EXPECT_FALSE(answer.data().contains("FunctionResult")) << c.function;
        if (c.error.empty()) {
            EXPECT_FALSE(answer.data().contains("Error")) << answer.text;
        } else {
            EXPECT_EQ(answer.data()["Error"]["Error"], c.error) << answer.text;
            EXPECT_FALSE(answer.data()["Error"]["Message"].get<std::string>().empty());
        }
    }
    EXPECT_NE(Run(s, "Breaks").data()["Error"]["Message"].get<std::string>().find("boom"), std::string::npos);
    EXPECT_EQ(Run(s, "Echo", "bare text").result(),
              (json{{"player", s.playerId}, {"parameter", "bare text"}}));
    EXPECT_EQ(Run(s, "Echo").result()["parameter"], nullptr);
}

}  // namespace
}  // namespace LocalBackendTest
