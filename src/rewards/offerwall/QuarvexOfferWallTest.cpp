// The offer wall on a scripted back-end: the fetch throttle, status and time left, the order of
// a claim, and what accept, claim and delete do with each kind of answer.

#include "rewards/offerwall/QuarvexOfferWall.h"

#include <gtest/gtest.h>

#include "core/shared/OfferStatus.h"
#include "rewards/offerwall/OfferWallFixture.h"

namespace Brevanto::Quarvex::Testing {
namespace {

using SharedData::OfferData;
using SharedData::OfferStatus;

// Castle, at index 0, is not accepted, as its startTimestamp is 0, and has a two-hour limit.
// Words, at index 1, is completed but unclaimed, so its reward is available. The tests rely on
// these positions, the reward of 150 and castle's store address.
constexpr const char* TWO_OFFERS = R"({"offers": [
  {"config": {"title": "Castle", "id": "castle", "titleId": "CASTLE", "hoursLimit": 2, "reward": 150,
              "iconUrl": "https://cdn.example/castle.png", "storeUrl": "https://store.example/castle", "desc": "d"},
   "data": {"id": "castle", "titleId": "CASTLE", "completed": false, "claimed": false, "startTimestamp": 0,
            "deleted": false}},
  {"config": {"title": "Words", "id": "words", "titleId": "WORDS", "hoursLimit": 0, "reward": 80,
              "iconUrl": "", "storeUrl": "", "desc": "d"},
   "data": {"id": "words", "titleId": "WORDS", "completed": true, "claimed": false, "startTimestamp": 5,
            "deleted": false}}]})";

// Puts the wall on a scripted back-end: a test queues a reply with Answer, calls the wall and
// compares Outcome, which reads "resolved" or the failure's message. The server clock is now, in
// seconds, which the tests move by hand.
class QuarvexOfferWallTest : public OfferWallFixture {
protected:
    // Started with a failed first fetch, so the throttle has not begun.
    void StartWall() { StartWith({{WALL, "Brevanto.Core.ICustomOfferWall"}}); }
    QuarvexOfferWall& Wall() { return *dynamic_cast<QuarvexOfferWall*>(Get<Core::ICustomOfferWall>()); }
    std::string Fetch() { return Outcome(Wall().FetchOffersData()); }
    // Needs the throttle open: inside the ten-second window no call goes out and the queued answer
    // stays behind. A failed ASSERT_EQ leaves only this helper, so the calling test goes on.
    void FetchTwo() {
        Answer(CloudScriptResponseCode::OK, TWO_OFFERS);
        ASSERT_EQ(Fetch(), "resolved");
    }
    // Gives a copy of the config, which stays usable after the wall's list changes. An unknown id
    // marks the test failed and yields an empty offer, so the test runs on.
    SharedData::Offer OfferNamed(const std::string& id) {
        for (const OfferData& o : Wall().GetOffers())
            if (o.config.id == id) return o.config;
        ADD_FAILURE() << "no offer " << id;
        return {};
    }
    // The extra text goes in right after the code and must bring its own leading comma. An empty
    // offerJson leaves the offer field out altogether: Reply(200, "", "") gives {"error": "",
    // "code": 200}. Nothing is escaped, so error must hold no quotes.
    static std::string Reply(int code, const std::string& error, const std::string& offerJson,
                             const std::string& extra = "") {
        std::string text = R"({"error": ")" + error + R"(", "code": )" + std::to_string(code) + extra;
        if (!offerJson.empty()) text += R"(, "offer": )" + offerJson;
        return text + "}";
    }
    static std::string Record(const std::string& id, const std::string& titleId, bool completed, bool claimed,
                              std::int64_t start, bool deleted = false) {
        return R"({"id": ")" + id + R"(", "titleId": ")" + titleId + R"(", "completed": )" +
               (completed ? "true" : "false") + R"(, "claimed": )" + (claimed ? "true" : "false") +
               R"(, "startTimestamp": )" + std::to_string(start) + R"(, "deleted": )" +
               (deleted ? "true" : "false") + "}";
    }
};

TEST_F(QuarvexOfferWallTest, StartUpFetchesOnceAndAFailedFetchNeverFailsIt) {
    StartWall();
    EXPECT_EQ(ScriptedScripts::CallsOf("GetOfferWalls"), 1u);
    EXPECT_TRUE(Wall().GetOffers().empty());
    EXPECT_EQ(Wall().LastFetchTime(), 0);
}

TEST_F(QuarvexOfferWallTest, FetchesAreThrottledToOneCallPerTenSecondsOfServerTime) {
    StartWall();
    struct Case {
        const char* name;
        std::int64_t secondsLater;
        bool calls;
    };
    const Case cases[] = {
        {"same second", 0, false},     {"9 s later", 9, false},        {"10 s later", 10, true},
        {"an hour later", 3600, true}, {"clock set back", -60, false},
    };
    for (const Case& c : cases) {
        // Moves past any window the case before left open, also after the clock was set back 60
        // seconds, so FetchTwo is sure to call.
        now += 100000;
        FetchTwo();
        const std::int64_t fetchedAt = now;
        EXPECT_EQ(Wall().LastFetchTime(), fetchedAt) << c.name;
        const std::size_t before = ScriptedScripts::calls.size();
        now = fetchedAt + c.secondsLater;
        Answer(CloudScriptResponseCode::OK, TWO_OFFERS);
        EXPECT_EQ(Fetch(), "resolved") << c.name;
        EXPECT_EQ(ScriptedScripts::calls.size() - before, c.calls ? 1u : 0u) << c.name;
        // When no call went out the answer is still queued, and the next case's FetchTwo would
        // take it in place of its own.
        if (!c.calls) ScriptedScripts::answers.clear();
        EXPECT_EQ(Wall().GetOffers().size(), 2u) << c.name;
    }
}

TEST_F(QuarvexOfferWallTest, AFailedFetchKeepsTheListAndTheNextOneCallsAtOnce) {
    StartWall();
    FetchTwo();
    // Exactly ten seconds opens the throttle. The clock then stands still through the loop, so
    // each case can call only if the failure before it did not move the fetch time.
    now += 10;
    const std::int64_t kept = Wall().LastFetchTime();
    struct Case {
        CloudScriptResponseCode code;
        const char* json;
        const char* message;
    };
    // A reply that arrives but lacks offers fails with the response code's name, hence the message
    // OK for a failure.
    const Case cases[] = {
        {CloudScriptResponseCode::NoInternet, "", "NoInternet"},
        {CloudScriptResponseCode::OK, "{}", "OK"},  // a reply without offers
        {CloudScriptResponseCode::OK, "null", "EmptyResponse"},
        {CloudScriptResponseCode::OK, R"({"offers": 7})", "InvalidJson"},
    };
    for (const Case& c : cases) {
        Answer(c.code, c.json);
        const std::size_t before = ScriptedScripts::calls.size();
        EXPECT_EQ(Fetch(), c.message);
        EXPECT_EQ(ScriptedScripts::calls.size(), before + 1) << c.message;
        EXPECT_EQ(Wall().GetOffers().size(), 2u) << c.message;
        EXPECT_EQ(Wall().LastFetchTime(), kept) << c.message;
    }
}

TEST_F(QuarvexOfferWallTest, StatusAndTimeLeftFollowTheRecordAndTheServerClock) {
    StartWall();
    // Every combination of the flags, accepted or not, with and without an hours limit.
    for (int bits = 0; bits < 32; ++bits) {
        // Bits 1, 2, 4, 8 and 16 are deleted, completed, claimed, accepted a minute ago and a
        // two-hour limit. Flags 10 (8 + 2) is accepted, completed and unclaimed, so its reward is
        // available.
        OfferData offer;
        offer.data.deleted = bits & 1;
        offer.data.completed = bits & 2;
        offer.data.claimed = bits & 4;
        offer.data.startTimestamp = (bits & 8) ? now - 60 : 0;
        offer.config.hoursLimit = (bits & 16) ? 2 : 0;
        // Deleted outranks completed, and completed outranks the start time; claimed counts only
        // together with completed. Expired cannot occur here, as 60 seconds is well inside the
        // limit's 7200.
        const OfferStatus expected =
            offer.data.deleted ? OfferStatus::Deleted
            : offer.data.completed
                ? (offer.data.claimed ? OfferStatus::Completed : OfferStatus::RewardAvailable)
            : offer.data.startTimestamp != 0 ? OfferStatus::InProgress
                                             : OfferStatus::Available;
        EXPECT_EQ(Wall().GetStatus(offer), expected) << "flags " << bits;
        EXPECT_EQ(SharedData::GetOfferStatus(offer, now), expected) << "flags " << bits;
        // Time left looks at neither deleted nor claimed: flags 25 (16 + 8 + 1) is a deleted offer
        // that still has 7140000 ms.
        const bool running =
            offer.data.startTimestamp != 0 && !offer.data.completed && offer.config.hoursLimit != 0;
        EXPECT_EQ(Wall().GetTimeLeft(offer).count(), running ? (7200 - 60) * 1000 : 0) << "flags " << bits;
    }
    // The limit's edges.
    struct Case {
        const char* name;
        int hoursLimit;
        std::int64_t acceptedSecondsAgo;
        OfferStatus status;
        std::int64_t secondsLeft;
    };
    // The limit itself already counts as expired: 2 * 3600 = 7200 seconds after the start. Time
    // left is not clamped, so a second later it is -1000 ms. Without a limit it is 0 while the
    // offer is in progress, so 0 alone does not mean expired.
    const Case cases[] = {
        {"no limit, a year ago", 0, 365 * 86400, OfferStatus::InProgress, 0},
        {"2 h, one second before the limit", 2, 7199, OfferStatus::InProgress, 1},
        {"2 h, exactly at the limit", 2, 7200, OfferStatus::Expired, 0},
        {"2 h, one second after the limit", 2, 7201, OfferStatus::Expired, -1},
    };
    for (const Case& c : cases) {
        OfferData offer;
        offer.config.hoursLimit = c.hoursLimit;
        offer.data.startTimestamp = now - c.acceptedSecondsAgo;
        EXPECT_EQ(Wall().GetStatus(offer), c.status) << c.name;
        EXPECT_EQ(SharedData::GetOfferStatus(offer, now), c.status) << c.name;
        EXPECT_EQ(Wall().GetTimeLeft(offer).count(), c.secondsLeft * 1000) << c.name;
    }
}

TEST_F(QuarvexOfferWallTest, AClaimRefreshesTheWalletBeforeItsCallerHearsOfIt) {
    StartWall();
    FetchTwo();
    Answer(CloudScriptResponseCode::OK, Reply(200, "", Record("words", "WORDS", true, true, 5),
                                              R"(, "wallet": {"rubyCredits": 230, "country": "US"})"));
    auto claim = Wall().ClaimOfferReward(OfferNamed("words"));
    claim->Done([](const std::pair<SharedData::Wallet, OfferData>& result) {
        Journal().push_back("claimed " + std::to_string(result.first.rubyCredits) + " " +
                            (result.second.data.claimed ? "claimed" : "unclaimed"));
    });
    EXPECT_EQ(Journal(), (std::vector<std::string>{"wallet 230", "claimed 230 claimed"}));
    EXPECT_EQ(ScriptedScripts::calls.back().method, "ClaimOfferReward");
    // Compact JSON in the order of OfferRequest::VisitFields; reordering the fields there breaks
    // this.
    EXPECT_EQ(ScriptedScripts::calls.back().args, R"({"offerId":"words","titleId":"WORDS"})");
    EXPECT_EQ(Wall().GetStatus(Wall().GetOffers()[1]), OfferStatus::Completed);

    // The back-end paid: a failing balance subscriber is logged, the claim still answers.
    JournalWallet::failing = true;
    // The kept record is already claimed by now, yet the claim is still sent, because the wall
    // leaves that decision to the back-end.
    Answer(CloudScriptResponseCode::OK, Reply(200, "", Record("words", "WORDS", true, true, 5),
                                              R"(, "wallet": {"rubyCredits": 230, "country": "US"})"));
    EXPECT_EQ(Outcome(Wall().ClaimOfferReward(OfferNamed("words"))), "resolved");
    EXPECT_TRUE(log.HasSubstring("a balance subscriber failed"));
}

TEST_F(QuarvexOfferWallTest, RefusedClaimsAndAnswersWithoutTheirRecordChangeNothing) {
    StartWall();
    FetchTwo();
    struct Case {
        CloudScriptResponseCode code;
        std::string json;
        const char* message;
    };
    const std::string wallet = R"(, "wallet": {"rubyCredits": 999, "country": "US"})";
    // A refusal gives the back-end's error text, or the response code's name when that text is
    // empty. A 200 without an offer fails as well, and its wallet is not applied.
    const Case cases[] = {
        {CloudScriptResponseCode::NoInternet, "", "No response"},
        {CloudScriptResponseCode::OK, "null", "No response"},
        {CloudScriptResponseCode::OK, Reply(409, "The reward was already claimed", "", wallet),
         "The reward was already claimed"},
        {CloudScriptResponseCode::OK, Reply(409, "", "", wallet), "OK"},
        {CloudScriptResponseCode::OK, Reply(200, "", "", wallet), QuarvexOfferWall::NO_OFFER_RECORD},
    };
    for (const Case& c : cases) {
        Answer(c.code, c.json);
        EXPECT_EQ(Outcome(Wall().ClaimOfferReward(OfferNamed("words"))), c.message) << c.json;
    }
    EXPECT_TRUE(Journal().empty());  // the wallet was never touched
    EXPECT_EQ(Wall().GetStatus(Wall().GetOffers()[1]), OfferStatus::RewardAvailable);
}

TEST_F(QuarvexOfferWallTest, AnAcceptedOfferOpensOnlyAnHttpsOrStoreAddress) {
    StartWall();
    struct Case {
        const char* storeUrl;
        bool opened;
    };
    // The scheme is matched without regard to case. An https address with no host or with a space
    // in it is refused, and plain http is not enough here though it is for icons.
    const Case cases[] = {
        {"https://store.example/castle", true},
        {"HTTPS://store.example/castle", true},
        {"market://details?id=example.castle", true},
        {"", false},
        {"http://store.example/castle", false},
        {"javascript:alert(1)", false},
        {"file:///etc/passwd", false},
        {"https://", false},
        {"https://store.example/a b", false},
    };
    for (const Case& c : cases) {
        openedUrls.clear();
        log.Clear();
        // The wall's list is empty after StartWall, so no kept record matches this offer.
        // Accepting it still resolves, and the page address comes from the offer passed in.
        SharedData::Offer offer;
        offer.id = "castle";
        offer.titleId = "CASTLE";
        offer.storeUrl = c.storeUrl;
        Answer(CloudScriptResponseCode::OK, Reply(200, "", Record("castle", "CASTLE", false, false, now)));
        EXPECT_EQ(Outcome(Wall().AcceptOffer(offer)), "resolved") << c.storeUrl;
        EXPECT_EQ(openedUrls, c.opened ? std::vector<std::string>{c.storeUrl} : std::vector<std::string>{})
            << c.storeUrl;
        const bool warned = log.HasSubstring("refused to open");
        // A refused address does not fail the accept; it is only logged. An empty one is skipped
        // without a warning.
        EXPECT_EQ(warned, !c.opened && c.storeUrl[0] != '\0') << c.storeUrl;
    }
    EXPECT_TRUE(QuarvexOfferWall::IsIconAddressAllowed("http://cdn.example/icon.png"));
    EXPECT_TRUE(QuarvexOfferWall::IsIconAddressAllowed("https://cdn.example/icon.png"));
    EXPECT_FALSE(QuarvexOfferWall::IsIconAddressAllowed("file:///home/icon.png"));
    EXPECT_FALSE(QuarvexOfferWall::IsIconAddressAllowed("market://details?id=x"));
    EXPECT_FALSE(QuarvexOfferWall::IsIconAddressAllowed(""));
}

TEST_F(QuarvexOfferWallTest, AcceptAndDeleteReplaceTheKeptRecordOnlyWhenTheBackEndAgrees) {
    StartWall();
    FetchTwo();
    const SharedData::Offer castle = OfferNamed("castle");

    Answer(CloudScriptResponseCode::OK, Reply(200, "", ""));  // success without its record
    EXPECT_EQ(Outcome(Wall().AcceptOffer(castle)), QuarvexOfferWall::NO_OFFER_RECORD);
    Answer(CloudScriptResponseCode::OK, Reply(410, "The offer has expired", ""));
    EXPECT_EQ(Outcome(Wall().AcceptOffer(castle)), "The offer has expired");
    EXPECT_TRUE(openedUrls.empty());
    EXPECT_EQ(Wall().GetStatus(Wall().GetOffers()[0]), OfferStatus::Available);

    // Accepted exactly 7200 seconds ago against a two-hour limit, so the offer comes back expired.
    // The reply holds only the state: the reward of 150 below comes from the kept config.
    Answer(CloudScriptResponseCode::OK, Reply(200, "", Record("castle", "CASTLE", false, false, now - 7200)));
    std::optional<OfferData> accepted;
    Wall().AcceptOffer(castle)->Done([&](const OfferData& o) { accepted = o; });
    ASSERT_TRUE(accepted.has_value());
    EXPECT_EQ(accepted->config.reward, 150);
    EXPECT_EQ(Wall().GetStatus(*accepted), OfferStatus::Expired);
    EXPECT_EQ(Wall().GetStatus(Wall().GetOffers()[0]), OfferStatus::Expired);
    EXPECT_EQ(openedUrls, std::vector<std::string>{"https://store.example/castle"});

    Answer(CloudScriptResponseCode::OK,
           Reply(200, "", Record("castle", "CASTLE", false, false, now - 7200, true)));
    EXPECT_EQ(Outcome(Wall().DeleteOffer(castle)), "resolved");
    // The record marked deleted no longer shows in the list, so words moves from index 1 to 0.
    ASSERT_EQ(Wall().GetOffers().size(), 1u);
    EXPECT_EQ(Wall().GetOffers()[0].config.id, "words");
}

}  // namespace
}  // namespace Brevanto::Quarvex::Testing
