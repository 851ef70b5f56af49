// The offer-wall receiver on a scripted back-end: its record on a first start, local refusals,
// retries while the back-end cannot be reached (also after a restart), one call per id at a
// time, and the order of what an accepted completion does.

#include "rewards/offerwall/OfferWallReceiver.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "platform/json/Json.h"
#include "platform/prefs/Store.h"
#include "rewards/offerwall/FyberConfig.h"
#include "rewards/offerwall/OfferWallFixture.h"

namespace Brevanto::Quarvex::Testing {
namespace {

using OfferWall::OfferWallReceiver;

constexpr const char* ACCEPTED = R"({"code": 200, "error": "", "reward": 50})";

class OfferWallReceiverTest : public OfferWallFixture {
protected:
    void StartReceiver() { StartWith({{RECEIVER, "Brevanto.Core.IOfferWallReceiver"}}); }
    OfferWallReceiver& Receiver() {
        return *dynamic_cast<OfferWallReceiver*>(Get<Core::IOfferWallReceiver>());
    }
    static std::string Kept() { return Engine::Prefs::Store::Default().GetString("OfferWallCache"); }
    // Must run before StartReceiver, as the receiver reads its record while it starts.
    static void Keep(const std::string& json) {
        Engine::Prefs::Store::Default().SetString("OfferWallCache", json);
    }
    static std::size_t Calls() { return ScriptedScripts::CallsOf(OfferWallReceiver::COMPLETE_FUNCTION); }
    // Journals each completion event together with the record stored at that moment, so that a
    // test can check the order of saving and announcing. Needs a started receiver.
    void Follow() {
        completed_ = Receiver().OnOfferCompleted().Subscribe([this](std::string id, int reward) {
            Journal().push_back("event " + id + " " + std::to_string(reward) + ", kept " + Kept());
        });
    }

private:
    Engine::Connection completed_;
};

// GetInitPromise writes the empty record because the key does not exist yet; with no pending ids
// the start-up pass returns before any call.
TEST_F(OfferWallReceiverTest, AFirstStartStoresAnEmptyRecordAndCallsNothing) {
    ASSERT_FALSE(Engine::Prefs::Store::Default().HasKey("OfferWallCache"));
    StartReceiver();
    EXPECT_EQ(Kept(), R"({"completedOffers":[],"pendingOffers":[]})");
    EXPECT_EQ(Calls(), 0u);
}

// The record is planted before the start, so the refusal comes from the loaded list and not from a
// call made in this run.
TEST_F(OfferWallReceiverTest, AnIdTheBackEndAcceptedIsRefusedWithoutACall) {
    Keep(R"({"completedOffers":["survey-1"],"pendingOffers":[]})");
    StartReceiver();
    EXPECT_EQ(Outcome(Receiver().CompleteOffer("survey-1")), OfferWallReceiver::ALREADY_COMPLETED);
    EXPECT_EQ(Calls(), 0u);
}

// With the answer held back, the Done handler can be attached before the reply arrives. On release
// it sees the old record, since OnAnswer resolves the promise before it changes the lists, while
// the event sees the new one. The second request is refused locally, so there is still one call
// and two journal lines.
TEST_F(OfferWallReceiverTest, AnAcceptedIdResolvesFirstThenIsKeptThenAnnouncedOnce) {
    StartReceiver();
    Follow();
    ScriptedScripts::hold = true;
    auto promise = Receiver().CompleteOffer("survey-1");
    promise->Done([this] { Journal().push_back("resolved, kept " + Kept()); });
    ScriptedScripts::Release(CloudScriptResponseCode::OK, ACCEPTED);
    EXPECT_EQ(ScriptedScripts::calls.back().args, R"({"offerId":"survey-1"})");
    const std::string before = R"({"completedOffers":[],"pendingOffers":[]})";
    const std::string after = R"({"completedOffers":["survey-1"],"pendingOffers":[]})";
    EXPECT_EQ(Journal(),
              (std::vector<std::string>{"resolved, kept " + before, "event survey-1 50, kept " + after}));
    EXPECT_EQ(Outcome(Receiver().CompleteOffer("survey-1")), OfferWallReceiver::ALREADY_COMPLETED);
    EXPECT_EQ(Calls(), 1u);
    EXPECT_EQ(Journal().size(), 2u);
}

// The first failure lists the id and starts the 10 s wait; the second, a 409 reply inside an OK
// transport, reports the reply's text but adds no second entry.
TEST_F(OfferWallReceiverTest, AFailedIdIsKeptOnceAndRetriedOncePerGrowingPeriod) {
    StartReceiver();
    EXPECT_EQ(Outcome(Receiver().CompleteOffer("survey-1")), "NoInternet");
    Answer(CloudScriptResponseCode::OK, R"({"code": 409, "error": "Not confirmed yet", "reward": 0})");
    EXPECT_EQ(Outcome(Receiver().CompleteOffer("survey-1")), "Not confirmed yet");
    EXPECT_EQ(Kept(), R"({"completedOffers":[],"pendingOffers":["survey-1"]})");
    ASSERT_EQ(Calls(), 2u);

    // Offline: one call when each wait ends, none in between; the waits double (10, 20, 40, 80 s).
    const double failedAt = driver.Now();
    // Sums of the waits since the failure: 10, 10 + 20, 30 + 40 and 70 + 80.
    const double dueAfter[] = {10, 30, 70, 150};
    for (double due : dueAfter) {
        const std::size_t before = Calls();
        // Looks half a second before and after each due time, for instance at 29.5 s and 30.5 s.
        // Counting from failedAt keeps the steps from adding up an error.
        driver.AdvanceReal(failedAt + due - 0.5 - driver.Now());
        EXPECT_EQ(Calls(), before) << "before " << due << " s";
        driver.AdvanceReal(1);
        EXPECT_EQ(Calls(), before + 1) << "at " << due << " s";
    }
    // Once the back-end accepts it, the retries end and the next failure waits 10 s again.
    Answer(CloudScriptResponseCode::OK, ACCEPTED);
    // The clock stands near 150.5 s and the next wait of 160 s ends near 310 s, so this step
    // reaches 311 s, just past it.
    driver.AdvanceReal(160.5);
    EXPECT_EQ(Kept(), R"({"completedOffers":["survey-1"],"pendingOffers":[]})");
    const std::size_t settled = Calls();
    // Longer than LONGEST_RETRY_SECONDS, so an id still being retried would show up as a further
    // call.
    driver.AdvanceReal(700);
    EXPECT_EQ(Calls(), settled);
    EXPECT_EQ(Receiver().RetryDelaySeconds(), OfferWallReceiver::FIRST_RETRY_SECONDS);
}

// Both requests share one promise, so a single release settles both and one event is raised.
TEST_F(OfferWallReceiverTest, OneCallPerIdIsInFlightAtATime) {
    StartReceiver();
    Follow();
    ScriptedScripts::hold = true;
    auto first = Receiver().CompleteOffer("survey-1");
    auto second = Receiver().CompleteOffer("survey-1");
    EXPECT_EQ(Calls(), 1u);
    ScriptedScripts::Release(CloudScriptResponseCode::OK, ACCEPTED);
    EXPECT_EQ(Outcome(first), "resolved");
    EXPECT_EQ(Outcome(second), "resolved");
    EXPECT_EQ(Kept(), R"({"completedOffers":["survey-1"],"pendingOffers":[]})");
    EXPECT_EQ(Journal().size(), 1u);

    // A failure while a retry wait runs adds its id without a second timer.
    ScriptedScripts::hold = false;
    // Both fail at once: survey-2 starts the 10 s wait and survey-3 joins it.
    Receiver().CompleteOffer("survey-2");
    Receiver().CompleteOffer("survey-3");
    EXPECT_EQ(Kept(), R"({"completedOffers":["survey-1"],"pendingOffers":["survey-2","survey-3"]})");
    const std::size_t before = Calls();
    driver.AdvanceReal(10.5);
    EXPECT_EQ(Calls(), before + 2);  // one pass, each id once
}

// The prepared answer serves one call: survey-1 is accepted, and survey-2, called next, fails and
// stays. The restart reads that record and calls for survey-2 alone, which brings the count to
// three.
TEST_F(OfferWallReceiverTest, PendingIdsAreRetriedDuringTheNextStartUp) {
    Keep(R"({"completedOffers":["survey-0"],"pendingOffers":["survey-1","survey-2"]})");
    Answer(CloudScriptResponseCode::OK, ACCEPTED);
    StartReceiver();
    ASSERT_EQ(Calls(), 2u);
    EXPECT_EQ(ScriptedScripts::calls[0].args, R"({"offerId":"survey-1"})");
    EXPECT_EQ(ScriptedScripts::calls[1].args, R"({"offerId":"survey-2"})");
    EXPECT_EQ(Kept(), R"({"completedOffers":["survey-0","survey-1"],"pendingOffers":["survey-2"]})");

    // The one still pending outlives another restart too.
    Restart({{RECEIVER, "Brevanto.Core.IOfferWallReceiver"}});
    EXPECT_EQ(Calls(), 3u);
    EXPECT_EQ(ScriptedScripts::calls[2].args, R"({"offerId":"survey-2"})");
}

// The outside wall's token is a secret of whoever ships a game: the packaged asset carries none.
TEST(FyberConfigAsset, ThePackagedAssetLeavesTheSecurityTokenEmpty) {
    std::ifstream file(std::string(BREVANTO_ASSETS_DIR) + "/Configs/FyberConfig.json");
    ASSERT_TRUE(file.good());
    std::stringstream text;
    text << file.rdbuf();
    FyberManager::FyberConfig config;
    // A marker value: if Overwrite left the field untouched, this text would remain and the check
    // below would fail.
    config.securityToken = "not read";
    Engine::Json::Overwrite(text.str(), config);
    EXPECT_EQ(config.securityToken, "");
    EXPECT_EQ(config.requestDelayOnFail, 3.0f);
}

}  // namespace
}  // namespace Brevanto::Quarvex::Testing
