// The instant-lottery handler on a scripted cloud-script module: what each answer of the
// back-end does to the result, the states, the wallet and the log.

#include <gtest/gtest.h>

#include <deque>
#include <string>
#include <utility>
#include <vector>

#include "core/Module.h"
#include "core/interfaces/ICloudScriptManager.h"
#include "platform/engine/Connection.h"
#include "promise/Promise.h"
#include "rewards/lottery/InstantLotteryHandler.h"
#include "rewards/lottery/ScriptedCloudScripts.h"
#include "rewards/sdk/SdkTestDoubles.h"
#include "tests/support/LogCapture.h"

namespace {

using Brevanto::Core::CloudScriptArgs;
using Brevanto::Core::CloudScriptResponseCode;
using Brevanto::Promises::IPromisePtr;
using Brevanto::Promises::Promise;
using QuarvexSDK::Lottery::InstantLotteryHandler;
using QuarvexSDK::Lottery::Configs::LotteryConfig;
using QuarvexSDK::Lottery::Models::InstantLotteryState;
using QuarvexSDK::Lottery::Models::LotteryResult;
using QuarvexSDK::Lottery::Models::LotteryResultType;
using QuarvexSDK::Lottery::Testing::ScriptedCloudScripts;

// Against the fixture's configuration "wheel" has 3 - 1 = 2 attempts left, and "super" stands at 2
// of the 4 that its condition asks for.
constexpr const char* TWO_LOTTERIES =
    R"({"instantLotteries": [
        {"attemptsMade": 1, "unlockTimestamp": 1000, "id": "wheel", "conditionCounter": 0},
        {"attemptsMade": 5, "unlockTimestamp": 0, "id": "super", "conditionCounter": 2}]})";

class InstantLotteryHandlerTest : public ::testing::Test {
protected:
    InstantLotteryHandlerTest() {
        auto config = std::make_shared<LotteryConfig>();
        config->instantLotteries.resize(2);
        config->instantLotteries[0].id = "wheel";
        config->instantLotteries[0].maximumAttempts = 3;
        config->instantLotteries[1].id = "super";
        config->instantLotteries[1].maximumAttempts = 3;
        // Type and target are both set, so Condition::Counts() holds and "super" stays locked
        // until its counter reaches 4; "wheel" keeps the default condition, which locks nothing.
        config->instantLotteries[1].condition = {"wheel", 4};
        handler = std::make_shared<InstantLotteryHandler>(&scripts, &wallet, config);
        changed = InstantLotteryHandler::OnInstantLotteryChanged().Subscribe(
            [this](const InstantLotteryState& state) { events.push_back(state.id); });
        // No scripted reply carries a balance of 7, so a wallet still at 7 shows that nothing was
        // taken from a reply.
        wallet.credits.SetValue(7);
    }

    void Fetch(const std::string& reply = TWO_LOTTERIES) {
        scripts.answers.push_back({CloudScriptResponseCode::OK, reply});
        handler->FetchLotteries();
    }
    // The callback writes to a local, so the promise has to settle before this returns. If it does
    // not, the default result comes back, and as ConnectionError with 0 equals what some cases
    // expect, only the expectation here catches it.
    LotteryResult Enroll(const std::string& id) {
        std::optional<LotteryResult> result;
        handler->Enroll(id)->Done([&](const LotteryResult& r) { result = r; });
        EXPECT_TRUE(result.has_value()) << "the enrolment never settled";
        return result.value_or(LotteryResult{});
    }
    // Only queues: the answers are used up in order, one for each call the handler sends, retries
    // included.
    void Answer(CloudScriptResponseCode code, std::string json = "null") {
        scripts.answers.push_back({code, json});
    }

    ::Test::LogCapture log;
    // The handler is given the addresses of the scripts and the wallet. Members are destroyed in
    // reverse order, so declaring these two before it keeps them alive until the fixture has let
    // go of its handler.
    ScriptedCloudScripts scripts;
    QuarvexSDK::Testing::TestWallet wallet;
    std::shared_ptr<InstantLotteryHandler> handler;
    std::vector<std::string> events;
    Engine::Connection changed;
};

TEST_F(InstantLotteryHandlerTest, AFailedFetchKeepsTheListAndASuccessfulOneReplacesIt) {
    Fetch();
    ASSERT_EQ(handler->GetLotteries().size(), 2u);
    Answer(CloudScriptResponseCode::NoInternet);
    std::optional<size_t> seen;
    // A failed fetch still reaches Done, with the two states kept from the fetch before.
    handler->FetchLotteries()->Done(
        [&](const InstantLotteryHandler::LotteryList& list) { seen = list.size(); });
    EXPECT_EQ(seen, 2u);
    Fetch(R"({"instantLotteries": []})");
    EXPECT_TRUE(handler->GetLotteries().empty());
    EXPECT_EQ(scripts.calls.front().method, "GetInstantLotteries");
    EXPECT_FALSE(scripts.calls.front().args.has_value());
}

TEST_F(InstantLotteryHandlerTest, ASuccessfulEnrolmentPaysAndReplacesTheKnownStatesOnly) {
    Fetch();
    // No fetched state has the id "gone". It comes first, so the test also shows that skipping it
    // does not keep "super", which follows, from being updated.
    Answer(CloudScriptResponseCode::OK, R"({"code": 200, "error": "", "reward": 25,
        "state": {"attemptsMade": 2, "unlockTimestamp": 0, "id": "wheel", "conditionCounter": 0},
        "affectedLotteries": [{"attemptsMade": 0, "unlockTimestamp": 0, "id": "gone", "conditionCounter": 9},
                              {"attemptsMade": 5, "unlockTimestamp": 0, "id": "super", "conditionCounter": 3}],
        "wallet": {"rubyCredits": 32, "country": "US"}})");
    EXPECT_EQ(Enroll("wheel"), (LotteryResult{LotteryResultType::Success, 25}));
    EXPECT_EQ(wallet.credits.Value(), 32);
    // Affected lotteries first, in their order, then the enrolled one; unknown ids are ignored.
    EXPECT_EQ(events, (std::vector<std::string>{"super", "wheel"}));
    EXPECT_EQ(handler->GetLotteries().size(), 2u);
    EXPECT_EQ(handler->GetLotteryAttemptsLeft("wheel"), 1);
    std::pair<int, int> progress;
    // Progress is the counter, then the target: the affected state raised the counter from 2 to 3,
    // one short of 4, so the lottery is still locked.
    EXPECT_TRUE(handler->IsLocked("super", progress));
    EXPECT_EQ(progress, std::make_pair(3, 4));
    EXPECT_EQ(scripts.calls.back().method, "EnrollInstantLottery");
    EXPECT_EQ(scripts.calls.back().args, std::optional<std::string>("\"wheel\""));
}

TEST_F(InstantLotteryHandlerTest, RepliesThatPayNothingLeaveTheWalletAndStates) {
    struct Case {
        const char* name;
        CloudScriptResponseCode transport;
        std::string reply;
        LotteryResult result;
        std::vector<std::string> events;
        // Null means that the log is not checked for this case, not that it must stay silent.
        const char* logLine;
    };
    const std::string state =
        R"("state": {"attemptsMade": 2, "unlockTimestamp": 0, "id": "wheel", "conditionCounter": 0})";
    // A win of nothing is still a success, so its state is announced while the 99 in its wallet is
    // left aside. The refusal carries a state, a reward of 50 and the 99, and none of them is
    // taken. Without a code in the reply, Response::code stays 0, which is not 200, so that is an
    // invalid request too.
    const std::vector<Case> cases = {
        {"a win of nothing",
         CloudScriptResponseCode::OK,
         R"({"code": 200, "reward": 0, )" + state + R"(, "wallet": {"rubyCredits": 99}})",
         {LotteryResultType::Success, 0},
         {"wheel"},
         nullptr},
        {"a refusal",
         CloudScriptResponseCode::OK,
         R"({"code": 423, "error": "on cooldown", "reward": 50, )" + state +
             R"(, "wallet": {"rubyCredits": 99}})",
         {LotteryResultType::InvalidRequest, 0},
         {},
         "Enroll Instant Lottery with id 'wheel': on cooldown"},
        {"no code at all",
         CloudScriptResponseCode::OK,
         R"({"reward": 50})",
         {LotteryResultType::InvalidRequest, 0},
         {},
         nullptr},
        {"no connection",
         CloudScriptResponseCode::NoInternet,
         "",
         {LotteryResultType::ConnectionError, 0},
         {},
         nullptr},
        {"not logged in",
         CloudScriptResponseCode::NotLoggedIn,
         "",
         {LotteryResultType::ConnectionError, 0},
         {},
         nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Cleared before the fetch, so the cases that expect no event also show that a fetch
        // announces none.
        events.clear();
        Fetch();
        Answer(c.transport, c.reply);
        EXPECT_EQ(Enroll("wheel"), c.result);
        EXPECT_EQ(wallet.credits.Value(), 7);
        EXPECT_EQ(events, c.events);
        if (c.logLine != nullptr) {
            EXPECT_TRUE(log.Has(Engine::Log::Level::Error, c.logLine));
        }
    }
}

// Other failures are sent again twice; the counter is shared and only a reply that reached the
// back-end or a lost connection sets it back.
TEST_F(InstantLotteryHandlerTest, OtherFailuresAreRetriedTwiceWithOneSharedCounter) {
    // The first enrolment uses three answers, its first try and two retries. The counter then
    // stays used up, so the second enrolment, though for another lottery, fails on its single call
    // with the fourth.
    for (int i = 0; i < 4; ++i) Answer(CloudScriptResponseCode::BadRequest);
    EXPECT_EQ(Enroll("wheel"), (LotteryResult{LotteryResultType::UnknownError, 0}));
    EXPECT_EQ(scripts.calls.size(), 3u);
    EXPECT_EQ(Enroll("super"), (LotteryResult{LotteryResultType::UnknownError, 0}));
    EXPECT_EQ(scripts.calls.size(), 4u);

    // The lost connection sets the counter back without a retry of its own, which is why the
    // ScriptException after it can be sent again and reach the OK reply.
    Answer(CloudScriptResponseCode::NoInternet);
    EXPECT_EQ(Enroll("wheel").type, LotteryResultType::ConnectionError);
    Answer(CloudScriptResponseCode::ScriptException);
    // The reply has no state and this test never fetched a list; the reward is paid all the same,
    // 7 + 3 = 10.
    Answer(CloudScriptResponseCode::OK, R"({"code": 200, "reward": 3, "wallet": {"rubyCredits": 10}})");
    EXPECT_EQ(Enroll("wheel"), (LotteryResult{LotteryResultType::Success, 3}));
    EXPECT_EQ(scripts.calls.size(), 7u);
    EXPECT_EQ(wallet.credits.Value(), 10);
}

TEST_F(InstantLotteryHandlerTest, LookupsByIdAnswerForMissingStatesAndConfigurations) {
    Fetch(R"({"instantLotteries": [
        {"attemptsMade": 1, "unlockTimestamp": 1000, "id": "wheel"},
        {"attemptsMade": 5, "unlockTimestamp": 0, "id": "super", "conditionCounter": 4},
        {"attemptsMade": 0, "unlockTimestamp": 0, "id": "unconfigured", "conditionCounter": 0}]})");
    // Starts at 0 and 0 so that the 1 and 1 below can only come from the call: a lottery without a
    // condition, or one missing from the list, counts as complete and unlocked.
    std::pair<int, int> progress{0, 0};
    EXPECT_FALSE(handler->IsLocked("wheel", progress));
    EXPECT_EQ(progress, std::make_pair(1, 1));
    EXPECT_FALSE(handler->IsLocked("super", progress));
    EXPECT_EQ(progress, std::make_pair(4, 4));
    EXPECT_FALSE(handler->IsLocked("missing", progress));
    EXPECT_EQ(progress, std::make_pair(1, 1));
    EXPECT_FALSE(handler->IsLocked("unconfigured", progress));

    EXPECT_EQ(handler->GetLotteryAttemptsLeft("super"), -2);  // the back-end counted past the maximum
    EXPECT_EQ(handler->GetLotteryAttemptsLeft("missing"), 0);
    EXPECT_EQ(handler->GetLotteryAttemptsLeft("unconfigured"), 0);
    EXPECT_TRUE(log.Has(Engine::Log::Level::Error, "InstantLotteryConfig with id 'unconfigured' not found!"));
    EXPECT_EQ(handler->GetConfig("missing"), nullptr);
    ASSERT_NE(handler->GetConfig("super"), nullptr);
    EXPECT_EQ(handler->GetConfig("super")->condition.targetAmount, 4);
    EXPECT_EQ(handler->GetLotteryCooldown("missing"), Brevanto::Core::TimeSpan::zero());

    const InstantLotteryState& wheel = handler->GetLotteries().front();
    // Passing the time avoids Lottery::ServerNow(), which throws here because the test never
    // starts the service. With an unlock time of 1000, one second early leaves 1 s; the exact
    // second and anything later leave zero.
    EXPECT_EQ(wheel.GetCooldown(999), std::chrono::seconds(1));
    EXPECT_EQ(wheel.GetCooldown(1000), Brevanto::Core::TimeSpan::zero());
    EXPECT_EQ(wheel.GetCooldown(1001), Brevanto::Core::TimeSpan::zero());
}

}  // namespace
