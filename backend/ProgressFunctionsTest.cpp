/*
 * Drives the progress functions by name through a running service and checks replies, kept records
 * and wallet balances. The fixture's title data sets a small group of quests and one two-step
 * achievement, and the helpers build the JSON a device would send. Most tests start from an
 * account made a day old, so the pace limit stays out of the way; the last two start fresh to test
 * that limit itself. Calls within a test build on each other, since credits and the kept record
 * carry over.
 */
#include "backend/ProgressFunctions.h"

#include <gtest/gtest.h>

#include "backend/LocalBackendFixture.h"

namespace LocalBackendTest {
namespace {

class ProgressFunctionsTest : public LocalBackendFixture {
protected:
    // Only "paced" names a rate; the others run at the default of 3600 an hour. The rewards differ
    // so that a credit total shows which claims were paid.
    void Configure(LocalBackend::ServerOptions&) override {
        WriteTitleData("ProgressTrackerConfig", R"({
          "quests": [
            {"id": "once", "targetAmount": 3, "reward": 20},
            {"id": "daily", "targetAmount": 2, "repeatable": true, "cooldownHours": 24, "reward": 5},
            {"id": "again", "targetAmount": 1, "repeatable": true, "cooldownHours": 0, "reward": 1},
            {"id": "paced", "targetAmount": 100, "reward": 50, "maxProgressPerHour": 60}
          ],
          "achievements": [
            {"id": "levels", "allowOvershoot": true, "steps": [
              {"reward": 10, "startAmount": 0, "targetAmount": 10},
              {"reward": 30, "startAmount": 0, "targetAmount": 20}]}
          ]})");
    }

    // The defaults describe a quest the device has counted but never claimed, which is also what a
    // copy from before the first payment looks like.
    static json Quest(const std::string& id, int progress, int completed = 0, bool claimed = false,
                      int64_t unlock = 0) {
        return {{"unlockTimestamp", unlock},
                {"id", id},
                {"rewardClaimed", claimed},
                {"progress", progress},
                {"completedTimesAmount", completed}};
    }
    static json Achievement(const std::string& id, json steps, int current) {
        return {{"steps", std::move(steps)}, {"currentStep", current}, {"id", id}};
    }
    static json Step(int progress, bool claimed = false) {
        return {{"rewardClaimed", claimed}, {"progress", progress}};
    }
    // Wraps an item the way both claim functions expect it, under "data" with version and bundle
    // beside it.
    static json Claim(json data) {
        return {{"data", std::move(data)}, {"version", 7}, {"bundle", "com.test"}};
    }

    // Reads the store directly, so a wrong balance shows even if the reply's wallet looks right.
    int64_t Credits(const Session& s) { return server.Data().GetWallet(s.playerId).credits; }

    // A player whose account is a day old: a day of play is more than any progress these tests send.
    Session Played(const std::string& device) {
        // A day allows 86400 units at the default rate and 1440 at the 60 an hour of "paced". The
        // clock must move after the login, because the allowance runs from the account's creation.
        Session s = Login(device);
        AdvanceClock(24 * 3600);
        return s;
    }
};

// The checksum is the client's: MD5 of the record's text with the keys in the client's order
// (not sorted), so a device and the back-end holding the same record agree.
TEST_F(ProgressFunctionsTest, TheChecksumMatchesTheClientsForTheSameRecord) {
    Session s = Played("device-a");
    // "grab_reward" is not in the configuration and nothing is kept yet, so its count and unlock
    // time pass through unchanged and the hashed text is the text sent. The expected checksum is a
    // fixed literal and not a call to ProgressChecksum, so a change in key order or spacing fails
    // here.
    json upload = {
        {"achievements", json::array({Achievement("levels", json::array({Step(10, true), Step(4)}), 1)})},
        {"quests", json::array({Quest("grab_reward", 2, 3, false, 1700000000)})},
        {"totalProgress", 0},
        {"md5", ""},
        {"bundle", "com.test"},
        {"version", 7}};
    ASSERT_EQ(Run(s, "UploadProgress", upload).result(), (json{{"code", 200}}));
    // The same text the client writes: {"achievements":[{"steps":[{"rewardClaimed":true,...
    EXPECT_EQ(Run(s, "GetProgressSummary").result()["md5"], "YX9O1+CofPss3KvHirDdmg==");
}

TEST_F(ProgressFunctionsTest, AFreshPlayerHasNoProgress) {
    Session s = Played("device-a");
    // An empty record still has a checksum, that of two empty arrays.
    EXPECT_EQ(Run(s, "GetProgressSummary").result(),
              (json{{"totalProgress", 0},
                    {"md5", LocalBackend::ProgressChecksum(nlohmann::ordered_json::array(),
                                                           nlohmann::ordered_json::array())}}));
    const json record = Run(s, "GetProgress").result();
    EXPECT_EQ(record["achievements"], json::array());
    EXPECT_EQ(record["quests"], json::array());
    EXPECT_EQ(record["totalProgress"], 0);
}

TEST_F(ProgressFunctionsTest, AnUploadIsKeptWithItsChecksumAndScore) {
    Session s = Played("device-a");
    const json achievements = json::array({Achievement("levels", json::array({Step(4)}), 0)});
    const json quests = json::array({Quest("once", 2), Quest("unknown", 50)});
    // The score and checksum sent here are wrong on purpose: the summary must show computed values
    // instead.
    json upload = {{"achievements", achievements}, {"quests", quests},
                   {"totalProgress", 999},         {"md5", "whatever"},
                   {"bundle", "com.test"},         {"version", 7}};
    EXPECT_EQ(Run(s, "UploadProgress", upload).result(), (json{{"code", 200}}));

    // 4 + 1 for the step; 2 + 10 for the configured quest; nothing for the unknown one.
    const json summary = Run(s, "GetProgressSummary").result();
    EXPECT_EQ(summary["totalProgress"], 17);
    // Over the record as the client writes it, keys in its order.
    EXPECT_EQ(
        summary["md5"],
        LocalBackend::ProgressChecksum(
            nlohmann::ordered_json::parse(
                R"([{"steps":[{"rewardClaimed":false,"progress":4}],"currentStep":0,"id":"levels"}])"),
            nlohmann::ordered_json::parse(
                R"([{"unlockTimestamp":0,"id":"once","rewardClaimed":false,"progress":2,"completedTimesAmount":0},)"
                R"({"unlockTimestamp":0,"id":"unknown","rewardClaimed":false,"progress":50,"completedTimesAmount":0}])")));
    const json record = Run(s, "GetProgress").result();
    // The unconfigured quest is kept with its progress of 50 even though it scores nothing.
    EXPECT_EQ(record["quests"], quests);
    EXPECT_EQ(record["achievements"], achievements);
    EXPECT_EQ(record["bundle"], "com.test");
    EXPECT_EQ(record["version"], 7);
    // Another player sees none of it.
    EXPECT_EQ(Run(Login("device-b"), "GetProgressSummary").result()["totalProgress"], 0);
}

TEST_F(ProgressFunctionsTest, UnreadableUploadsAreRefusedAndKeepTheRecord) {
    Session s = Played("device-a");
    ASSERT_EQ(Run(s, "UploadProgress", {{"quests", json::array({Quest("once", 1)})}}).result()["code"], 200);
    const json before = Run(s, "GetProgress").result();
    // One case for each way to be unreadable: text that is not JSON, a list that is no array, an
    // entry that is no object, a number sent as text, and steps that are no array.
    for (const json& bad : {json("not json"), json{{"quests", "none"}}, json{{"quests", json::array({1})}},
                            json{{"quests", json::array({{{"id", "once"}, {"progress", "3"}}})}},
                            json{{"achievements", json::array({{{"steps", 5}}})}}}) {
        const json answer = Run(s, "UploadProgress", bad).result();
        EXPECT_EQ(answer["code"], 400) << bad.dump();
        EXPECT_FALSE(answer.value("error", "").empty());
    }
    // Compares the full record after all the bad uploads, so a partial write by any of them would
    // show.
    EXPECT_EQ(Run(s, "GetProgress").result(), before);
}

TEST_F(ProgressFunctionsTest, QuestClaimsPayOnceAndOnlyWhenCompleted) {
    Session s = Played("device-a");
    struct Case {
        const char* what;
        json data;
        int code;
        int64_t creditsAfter;
    };
    // The cases run in order for one player, so each expected balance includes what the earlier
    // ones paid. The fourth sends count 0 after a payment, while the fifth sends the current count
    // of 1 and is stopped by the kept claim flag.
    const Case cases[] = {
        {"not completed", Quest("once", 2), 412, 0},
        {"unknown quest", Quest("nope", 9), 404, 0},
        {"completed", Quest("once", 3), 200, 20},
        {"same record again", Quest("once", 3), 409, 20},
        {"claimed copy", Quest("once", 3, 1, true), 409, 20},
    };
    for (const Case& c : cases) {
        const json answer = Run(s, "ClaimQuestReward", Claim(c.data)).result();
        EXPECT_EQ(answer["code"], c.code) << c.what;
        EXPECT_EQ(Credits(s), c.creditsAfter) << c.what;
        if (c.code == 200) {
            EXPECT_EQ(answer["quest"], Quest("once", 3, 1, true)) << c.what;
            EXPECT_EQ(answer["wallet"]["rubyCredits"], c.creditsAfter) << c.what;
        } else {
            EXPECT_FALSE(answer.value("error", "").empty()) << c.what;
        }
    }
    // Without a "data" object the claim is refused as unreadable, not as an unknown quest.
    EXPECT_EQ(Run(s, "ClaimQuestReward", json{{"version", 1}}).result()["code"], 400);
}

TEST_F(ProgressFunctionsTest, ARepeatableQuestCoolsDownAndAnUploadCannotUndoIt) {
    Session s = Played("device-a");
    const json paid = Run(s, "ClaimQuestReward", Claim(Quest("daily", 2))).result();
    ASSERT_EQ(paid["code"], 200);
    EXPECT_EQ(paid["quest"]["progress"], 0);
    EXPECT_EQ(paid["quest"]["completedTimesAmount"], 1);
    EXPECT_TRUE(paid["quest"]["rewardClaimed"].get<bool>());
    const int64_t unlock = paid["quest"]["unlockTimestamp"].get<int64_t>();
    // A loose lower bound: the cooldown is 24 hours and the test asks for more than 23.
    EXPECT_GT(unlock, std::time(nullptr) + 23 * 3600);
    EXPECT_EQ(Credits(s), 5);

    // The device's record, done again, while the cooldown runs.
    EXPECT_EQ(Run(s, "ClaimQuestReward", Claim(Quest("daily", 2, 1, false, unlock))).result()["code"], 423);
    // An upload of the record from before the claim keeps the claim's cooldown and count.
    ASSERT_EQ(Run(s, "UploadProgress", {{"quests", json::array({Quest("daily", 2)})}}).result()["code"], 200);
    const json kept = Run(s, "GetProgress").result()["quests"][0];
    EXPECT_EQ(kept["unlockTimestamp"], unlock);
    EXPECT_EQ(kept["completedTimesAmount"], 1);
    // The answer is 409 although the cooldown still runs: this claim says 0 completions where 1 is
    // kept, and the repeat check comes first. The earlier claim that sent count 1 got as far as
    // the cooldown and was answered 423.
    EXPECT_EQ(Run(s, "ClaimQuestReward", Claim(Quest("daily", 2))).result()["code"], 409);
    EXPECT_EQ(Credits(s), 5);

    // Without a cooldown the next completion pays again.
    ASSERT_EQ(Run(s, "ClaimQuestReward", Claim(Quest("again", 1))).result()["code"], 200);
    // The second claim must send count 1, or it would be a repeat of the first. The total is 5 for
    // "daily" and 1 for each of the two claims of "again".
    EXPECT_EQ(Run(s, "ClaimQuestReward", Claim(Quest("again", 1, 1))).result()["code"], 200);
    EXPECT_EQ(Credits(s), 7);
}

TEST_F(ProgressFunctionsTest, AchievementClaimsPayTheReachedStepsAndOpenTheNext) {
    Session s = Played("device-a");
    EXPECT_EQ(Run(s, "ClaimAchievementReward", Claim(Achievement("levels", json::array({Step(9)}), 0)))
                  .result()["code"],
              412);
    const json paid =
        Run(s, "ClaimAchievementReward", Claim(Achievement("levels", json::array({Step(10)}), 0))).result();
    ASSERT_EQ(paid["code"], 200);
    // The reply already holds the second step, which the claim did not send: it is opened at its
    // startAmount of 0 and becomes the current one.
    EXPECT_EQ(paid["achievement"], Achievement("levels", json::array({Step(10, true), Step(0)}), 1));
    EXPECT_EQ(Credits(s), 10);
    EXPECT_EQ(Run(s, "ClaimAchievementReward", Claim(Achievement("levels", json::array({Step(10)}), 0)))
                  .result()["code"],
              409);

    // The last step: paid once, then nothing is left.
    const json last = Achievement("levels", json::array({Step(10, true), Step(20)}), 1);
    const json done = Run(s, "ClaimAchievementReward", Claim(last)).result();
    ASSERT_EQ(done["code"], 200);
    EXPECT_EQ(done["achievement"], Achievement("levels", json::array({Step(10, true), Step(20, true)}), 1));
    // The same claim is sent again with its step still marked unclaimed, so it is the kept record
    // that refuses it. The wallet stays at 10 + 30.
    EXPECT_EQ(Run(s, "ClaimAchievementReward", Claim(last)).result()["code"], 409);
    EXPECT_EQ(Credits(s), 40);
}

TEST_F(ProgressFunctionsTest, AStepPassedOverIsPaidWithTheClaim) {
    Session s = Played("device-a");
    // The first step was completed but never claimed, and the claim names the second: 10 for the
    // step passed over plus 30 for the one claimed.
    const json answer =
        Run(s, "ClaimAchievementReward", Claim(Achievement("levels", json::array({Step(10), Step(20)}), 1)))
            .result();
    ASSERT_EQ(answer["code"], 200);
    EXPECT_EQ(Credits(s), 40);
}

// What was paid stays paid: an empty or older upload between claims pays nothing more.
TEST_F(ProgressFunctionsTest, UploadsCannotEraseWhatWasPaid) {
    Session s = Played("device-a");
    const json once = Claim(Quest("once", 3)), daily = Claim(Quest("daily", 2)),
               again = Claim(Quest("again", 1));
    const json levels = Claim(Achievement("levels", json::array({Step(10)}), 0));
    for (const json& claim : {once, daily, again})
        ASSERT_EQ(Run(s, "ClaimQuestReward", claim).result()["code"], 200);
    ASSERT_EQ(Run(s, "ClaimAchievementReward", levels).result()["code"], 200);
    // 20 for "once", 5 for "daily", 1 for "again" and 10 for the first achievement step.
    ASSERT_EQ(Credits(s), 36);
    const json paid = Run(s, "GetProgress").result();

    for (int round = 0; round < 3; ++round) {
        SCOPED_TRACE(round);
        // The three uploads are empty lists, no lists at all, and an older copy whose quests show
        // no completion. Several rounds make sure a merged record survives being merged again.
        for (const json& upload :
             {json{{"quests", json::array()}, {"achievements", json::array()}}, json::object(),
              json{{"quests", json::array({Quest("once", 3), Quest("daily", 2)})}}}) {
            ASSERT_EQ(Run(s, "UploadProgress", upload).result()["code"], 200) << upload.dump();
            EXPECT_EQ(Run(s, "ClaimQuestReward", once).result()["code"], 409);
            EXPECT_EQ(Run(s, "ClaimQuestReward", daily).result()["code"], 409);
            // "again" has no cooldown and may be repeated, so only the kept completion count
            // stands between this old claim and a second payment.
            EXPECT_EQ(Run(s, "ClaimQuestReward", again).result()["code"], 409);
            EXPECT_EQ(Run(s, "ClaimAchievementReward", levels).result()["code"], 409);
        }
    }
    EXPECT_EQ(Credits(s), 36);
    // The kept record still holds every claim, completion and cooldown.
    const json kept = Run(s, "GetProgress").result();
    for (const char* id : {"once", "daily", "again"}) {
        SCOPED_TRACE(id);
        // Looks a quest up by id because merging can change the order of the list. A quest that
        // was dropped gives null, which fails the count check below.
        auto find = [&](const json& record) {
            for (const json& q : record["quests"])
                if (q["id"] == id) return q;
            return json();
        };
        EXPECT_EQ(find(kept)["completedTimesAmount"], 1);
        EXPECT_EQ(find(kept)["unlockTimestamp"], find(paid)["unlockTimestamp"]);
    }
    EXPECT_TRUE(kept["achievements"][0]["steps"][0]["rewardClaimed"].get<bool>());
}

TEST_F(ProgressFunctionsTest, AFreshAccountCannotClaimAgainstProgressItCouldNotHaveMade) {
    // Uses Login and not Played, so the account is only moments old.
    Session s = Login("device-a");
    const json quests = json::array({Quest("once", 3), Quest("paced", 100)});
    const json achievements = json::array({Achievement("levels", json::array({Step(10), Step(20)}), 1)});
    ASSERT_EQ(Run(s, "UploadProgress", {{"quests", quests}, {"achievements", achievements}}).result()["code"],
              200);
    EXPECT_EQ(Run(s, "ClaimQuestReward", Claim(Quest("once", 3))).result()["code"], 412);
    EXPECT_EQ(Run(s, "ClaimQuestReward", Claim(Quest("paced", 100))).result()["code"], 412);
    EXPECT_EQ(Run(s, "ClaimAchievementReward", Claim(achievements[0])).result()["code"], 412);
    EXPECT_EQ(Credits(s), 0);
    // Kept no further than the account's age allows.
    const json kept = Run(s, "GetProgress").result();
    // The clock may pass into the next second between the login and the upload, and one second at
    // 3600 an hour is one unit, hence at most 1. "paced" must be exactly 0: one second at 60 an
    // hour rounds down to nothing.
    EXPECT_LE(kept["quests"][0]["progress"].get<int>(), 1);
    EXPECT_EQ(kept["quests"][1]["progress"], 0);
    EXPECT_LE(kept["achievements"][0]["steps"][1]["progress"].get<int>(), 1);

    // An hour on, the small quest is within reach, the paced one not.
    AdvanceClock(3600);
    // An hour allows 3600 units for "once", which needs 3, but only 60 for "paced", which needs
    // 100.
    EXPECT_EQ(Run(s, "ClaimQuestReward", Claim(Quest("once", 3))).result()["code"], 200);
    EXPECT_EQ(Run(s, "ClaimQuestReward", Claim(Quest("paced", 100))).result()["code"], 412);
    EXPECT_EQ(Credits(s), 20);
}

TEST_F(ProgressFunctionsTest, AnUploadRaisesProgressOnlyAtTheConfiguredPace) {
    Session s = Login("device-a");
    const json upload = {{"quests", json::array({Quest("paced", 100)})}};
    // The times add up, so the account is 3600, 5400 and 7200 seconds old. At 60 an hour that
    // allows 60, 90 and 120; the last exceeds the 100 sent, so 100 is kept and the claim is paid.
    // The claim sends 100 each time, so the first two refusals come from the pace and not from the
    // count sent.
    struct Step {
        int64_t after;  // seconds of the account's age added
        int kept;
        int claim;
    };
    // 60 an hour, counted from the account's start.
    for (const Step& step : {Step{3600, 60, 412}, Step{1800, 90, 412}, Step{1800, 100, 200}}) {
        AdvanceClock(step.after);
        ASSERT_EQ(Run(s, "UploadProgress", upload).result()["code"], 200);
        EXPECT_EQ(Run(s, "GetProgress").result()["quests"][0]["progress"], step.kept);
        EXPECT_EQ(Run(s, "ClaimQuestReward", Claim(Quest("paced", 100))).result()["code"], step.claim);
    }
    EXPECT_EQ(Credits(s), 50);
}

}  // namespace
}  // namespace LocalBackendTest
