// The offer wall and the receiver through the SDK's real start-up against the local back-end,
// with the partner's confirmations sent server to server as a partner would.

#include <gtest/gtest.h>
#include <httplib.h>

#include <nlohmann/json.hpp>

#include <optional>
#include <string>
#include <vector>

#include "core/interfaces/ICloudAuthentication.h"
#include "core/interfaces/ICustomOfferWall.h"
#include "core/interfaces/IOfferWallReceiver.h"
#include "core/interfaces/IWalletManager.h"
#include "core/shared/OfferStatus.h"
#include "promise/ExceptionMessage.h"
#include "rewards/sdk/SdkBackendFixture.h"

namespace {

using Brevanto::Promises::PromiseState;
using Brevanto::SharedData::OfferData;
using Brevanto::SharedData::OfferStatus;
using QuarvexSDK::Quarvex;
using QuarvexSDK::QuarvexApp;

// Given to the server at set-up and sent by Confirm in its request header; the two have to match
// for a confirmation to be accepted.
constexpr const char* KEY = "end-to-end-partner-key";
// Two offers, so that one can go through the whole path while the other is never accepted.
constexpr const char* CATALOGUE = R"({"offers": [
  {"title": "Castle", "id": "castle", "titleId": "CASTLE", "hoursLimit": 72, "reward": 150,
   "iconUrl": "https://cdn.example/castle.png", "storeUrl": "https://store.example/castle", "desc": "Level 10"},
  {"title": "Words", "id": "words", "titleId": "WORDS", "hoursLimit": 0, "reward": 80,
   "iconUrl": "", "storeUrl": "", "desc": "30 puzzles"}]})";

// Each test starts with a running SDK. Player actions go through the SDK's modules, the partner's
// through a separate HTTP client, and balances are read from the server's own data.
class OfferWallEndToEndTest : public QuarvexSDK::Testing::SdkBackendFixture {
protected:
    // The key and the catalogue are set before the back-end starts, and the SDK starts last. A
    // failed assertion here keeps the test body from running against an SDK that is not up.
    void SetUp() override {
        serverSecretKey = KEY;
        WriteTitleData("OfferWalls", CATALOGUE);
        StartBackend();
        Quarvex::Init();
        ASSERT_TRUE(Started());
    }

    Brevanto::Core::ICustomOfferWall& Wall() { return *QuarvexApp::Main().CustomOfferWall(); }
    std::string Player() {
        return server.Data().PlayerByCustomId(QuarvexApp::Main().Auth()->LoggedInCustomId()).value_or("");
    }
    // The server's figure, not the client's wallet, so a payment shows even if the client was
    // never told of it.
    std::int64_t Balance() { return server.Data().GetWallet(Player()).credits; }

    // "resolved" or the rejection's message, once the promise settled.
    template <class P>
    std::string Outcome(const P& promise) {
        // Waits first, then reads the state, so a promise that never settles is reported as
        // "pending" and fails the comparison with a readable text.
        Settle([&] { return promise->CurrentState() != PromiseState::Pending; });
        if (promise->CurrentState() == PromiseState::Pending) return "pending";
        if (promise->CurrentState() == PromiseState::Resolved) return "resolved";
        std::string message;
        // On a rejected promise the handler runs during this call, which is why the message can be
        // returned straight after it.
        promise->Catch(
            [&](const std::exception_ptr& e) { message = Brevanto::Promises::ExceptionMessage(e); });
        return message;
    }

    // The partner's notice that the player completed the offer.
    int Confirm(const nlohmann::json& parameter) {
        httplib::Client client(server.BaseUrl());
        client.set_read_timeout(10, 0);
        const nlohmann::json body = {{"PlayFabId", Player()},
                                     {"FunctionName", "ConfirmOfferCompletion"},
                                     {"FunctionParameter", parameter}};
        auto res = client.Post("/Server/ExecuteCloudScript", {{"X-SecretKey", KEY}}, body.dump(),
                               "application/json");
        if (!res || res->status != 200) return 0;
        // HTTP 200 only says that the request was handled; the script's own verdict is the code
        // inside FunctionResult. 0 stands for a failed request or a reply without a code.
        return nlohmann::json::parse(res->body, nullptr, false)["data"]["FunctionResult"].value("code", 0);
    }

    // Returns a copy, which stays usable when the wall's list changes. An unknown id marks the
    // test as failed but does not stop it.
    Brevanto::SharedData::Offer Named(const std::string& id) {
        for (const OfferData& o : Wall().GetOffers())
            if (o.config.id == id) return o.config;
        ADD_FAILURE() << "no offer " << id;
        return {};
    }
};

TEST_F(OfferWallEndToEndTest, AnOfferIsPaidOnceAfterItWasAcceptedAndItsPartnerConfirmedIt) {
    ASSERT_EQ(Outcome(Wall().FetchOffersData()), "resolved");
    ASSERT_EQ(Wall().GetOffers().size(), 2u);
    const auto castle = Named("castle");
    const auto words = Named("words");
    EXPECT_EQ(Wall().GetStatus(Wall().GetOffers()[0]), OfferStatus::Available);

    // Never accepted, yet refused with the same message as an offer that was accepted and still
    // lacks its confirmation.
    EXPECT_EQ(Outcome(Wall().ClaimOfferReward(words)), "The offer is not completed");
    EXPECT_EQ(Outcome(Wall().AcceptOffer(castle)), "resolved");
    EXPECT_EQ(Wall().GetStatus(Wall().GetOffers()[0]), OfferStatus::InProgress);
    EXPECT_GT(Wall().GetTimeLeft(Wall().GetOffers()[0]).count(), 0);
    // Accepted but not confirmed: refused.
    EXPECT_EQ(Outcome(Wall().ClaimOfferReward(castle)), "The offer is not completed");
    EXPECT_EQ(Balance(), 0);

    ASSERT_EQ(Confirm({{"offerId", "castle"}}), 200);
    std::optional<std::pair<Brevanto::SharedData::Wallet, OfferData>> claimed;
    // One promise is kept and watched twice, for its value and for its outcome. Calling
    // ClaimOfferReward again for the second purpose would send another claim.
    auto claim = Wall().ClaimOfferReward(castle);
    claim->Done([&](const std::pair<Brevanto::SharedData::Wallet, OfferData>& r) { claimed = r; });
    ASSERT_EQ(Outcome(claim), "resolved");
    ASSERT_TRUE(claimed.has_value());
    EXPECT_EQ(claimed->first.rubyCredits, 150);
    EXPECT_EQ(Wall().GetStatus(claimed->second), OfferStatus::Completed);
    EXPECT_EQ(QuarvexApp::Main().Wallet()->Credits().Value(), 150);

    EXPECT_EQ(Outcome(Wall().ClaimOfferReward(castle)), "The reward was already claimed");
    // The same offer reported as an outside wall's completion pays nothing more either.
    EXPECT_EQ(Outcome(Quarvex::CompleteOfferWallAction("castle")), "resolved");
    EXPECT_EQ(Outcome(Quarvex::CompleteOfferWallAction("castle")), "Offer already completed");
    EXPECT_EQ(Balance(), 150);
    EXPECT_EQ(Wall().GetStatus(Wall().GetOffers()[0]), OfferStatus::Completed);
}

// The player reports the completion before the partner does. The receiver has to keep the refused
// completion, try it again by itself and announce it once.
TEST_F(OfferWallEndToEndTest, AnOutsideCompletionWaitsForItsPartnerAndIsCreditedOnce) {
    std::vector<std::pair<std::string, int>> announced;
    Engine::Connection follow = QuarvexApp::Main().OfferWallReceiver()->OnOfferCompleted().Subscribe(
        [&](std::string id, int reward) { announced.emplace_back(id, reward); });

    EXPECT_EQ(Outcome(Quarvex::CompleteOfferWallAction("survey-9")),
              "The partner has not confirmed offer 'survey-9'");
    ASSERT_EQ(Confirm({{"offerId", "survey-9"}, {"reward", 40}}), 200);
    // The receiver's next retry finds the confirmation.
    driver.AdvanceReal(10.5);
    ASSERT_TRUE(Settle([&] { return !announced.empty(); }));
    EXPECT_EQ(announced, (std::vector<std::pair<std::string, int>>{{"survey-9", 40}}));
    EXPECT_EQ(Balance(), 40);
    EXPECT_EQ(Outcome(Quarvex::CompleteOfferWallAction("survey-9")), "Offer already completed");
    driver.AdvanceReal(30);
    SettleFrames();
    // Two calls in all: the refused one and the retry that paid. The repeat after the payment was
    // answered without asking the back-end, and 30 more seconds brought no further retry.
    EXPECT_EQ(server.Requests().FunctionCalls("CompleteOfferWallAction").size(), 2u);
    EXPECT_EQ(announced.size(), 1u);
    EXPECT_EQ(Balance(), 40);
}

}  // namespace
