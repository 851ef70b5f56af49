// Increments, claims, cooldowns, the reward test and what a pause keeps.

#include "promise/ExceptionMessage.h"
#include "rewards/progress/ProgressTrackerFixture.h"

namespace Brevanto::ProgressTracker::Testing {
namespace {

using Playfab::Testing::BackendApp;
using SharedData::ProgressItemStatus;

class ProgressClaimsTest : public ProgressTrackerFixture {
protected:
    void SetUp() override {
        StartTracker(withNotifications);
        ASSERT_TRUE(StartedUp());
        SettleFrames();
        Tracker()
            .OnQuestUpdated()
            .Subscribe([this](const SharedData::QuestData& q) {
                events.push_back("quest " + q.id + " " + std::to_string(q.progress));
            })
            .Release();
        Tracker()
            .OnAchievementUpdated()
            .Subscribe(
                [this](const SharedData::AchievementData& a) { events.push_back("achievement " + a.id); })
            .Release();
        Tracker()
            .OnClaimError()
            .Subscribe(
                [this](std::exception_ptr e) { events.push_back("error " + Promises::ExceptionMessage(e)); })
            .Release();
        Get<Core::IWalletManager>()->Credits().AddOnValueChanged(Core::ValueHanlder<int>::Bind(
            this, [this](int credits) { events.push_back("credits " + std::to_string(credits)); }));
    }

    // Settles the promise and answers "" when it resolved, else its error's message.
    std::string Outcome(const Promises::IPromisePtr<>& promise) {
        std::string outcome = "pending";
        promise->Done([&] { outcome = ""; });
        promise->Catch([&](const std::exception_ptr& e) { outcome = Promises::ExceptionMessage(e); });
        Settle([&] { return outcome != "pending"; });
        return outcome;
    }

    bool withNotifications = false;
    std::vector<std::string> events;
};

TEST_F(ProgressClaimsTest, QuestIncrementsStopAtTheTarget) {
    EXPECT_EQ(Outcome(Tracker().IncrementQuest("q1", 8)), "");
    EXPECT_EQ(Outcome(Tracker().IncrementQuest("q1", 5)), "");
    EXPECT_EQ(Tracker().GetQuestProgress("q1"), (std::pair<int, int>{10, 10}));
    EXPECT_EQ(Tracker().GetQuestStatus("q1"), ProgressItemStatus::Completed);
    // Completed: refused; a non-positive amount changes nothing; an unknown id is rejected.
    EXPECT_EQ(Outcome(Tracker().IncrementQuest("q1", 1)), "");
    EXPECT_EQ(Outcome(Tracker().IncrementQuest("daily", 0)), "");
    EXPECT_EQ(Outcome(Tracker().IncrementQuest("nope", 1)), "nope");
    EXPECT_EQ(events, (std::vector<std::string>{"quest q1 8", "quest q1 10"}));
    EXPECT_TRUE(
        log.Has(Engine::Log::Level::Error,
                "PROGRESS TRACKER: Cannot increment quest with id 'q1'! Current status is Completed"));
}

TEST_F(ProgressClaimsTest, AchievementIncrementsCarryOverOnlyWithOvershoot) {
    struct Case {
        const char* id;
        int step0, currentStep, current;
    };
    for (const Case& c : {Case{"levels", 10, 1, 14}, Case{"flat", 10, 0, 10}}) {
        ASSERT_EQ(Outcome(Tracker().IncrementAchievement(c.id, 9)), "");
        ASSERT_EQ(Outcome(Tracker().IncrementAchievement(c.id, 15)), "");
        const auto [current, target, step] = Tracker().GetAchievementProgress(c.id);
        EXPECT_EQ(step, c.currentStep) << c.id;
        EXPECT_EQ(current, c.current) << c.id;
        EXPECT_EQ(target, c.currentStep == 1 ? 20 : 10) << c.id;
    }
    // On the last step the rest is dropped.
    ASSERT_EQ(Outcome(Tracker().IncrementAchievement("levels", 100)), "");
    EXPECT_EQ(Tracker().GetAchievementProgress("levels"), (std::tuple<int, int, int>{20, 20, 1}));
    EXPECT_EQ(Outcome(Tracker().IncrementAchievement("nope", 1)), "nope");
}

TEST_F(ProgressClaimsTest, AClaimPaysThroughTheWalletBeforeTheRecordChanges) {
    Tracker().IncrementQuest("q1", 10);
    bool isQuest = false;
    EXPECT_TRUE(Tracker().IsAnyRewardAvailable(isQuest));
    EXPECT_TRUE(isQuest);
    events.clear();
    // The claim goes through the listing's claim function.
    auto quests = Tracker().GetQuests();
    std::vector<Core::QuestEntry> entries;
    quests->Done([&](const std::vector<Core::QuestEntry>& e) { entries = e; });
    ASSERT_EQ(entries.size(), 2u);
    EXPECT_EQ(Outcome(entries[0].claim()), "");
    EXPECT_EQ(events, (std::vector<std::string>{"credits 20", "quest q1 10"}));
    EXPECT_EQ(Get<Core::IWalletManager>()->Credits().Value(), 20);
    EXPECT_EQ(Tracker().GetQuestStatus("q1"), ProgressItemStatus::Rewarded);
    EXPECT_TRUE(Tracker().FindQuestData("q1")->rewardClaimed);
    const auto sent = server.Requests().FunctionCalls("ClaimQuestReward").at(0).body["FunctionParameter"];
    EXPECT_EQ(sent["data"]["progress"], 10);
    EXPECT_EQ(sent["version"], 42);
    EXPECT_EQ(sent["bundle"], "com.brevanto.paintball");
    EXPECT_FALSE(Tracker().IsAnyRewardAvailable(isQuest));

    // The same claim again: the back-end refuses, the record and balance stay.
    events.clear();
    EXPECT_EQ(Outcome(Tracker().ClaimQuestReward("q1")), "409");
    EXPECT_EQ(events, std::vector<std::string>{"error 409"});
    EXPECT_EQ(Get<Core::IWalletManager>()->Credits().Value(), 20);
}

TEST_F(ProgressClaimsTest, RefusedAndUnreachableClaimsChangeNothing) {
    Tracker().IncrementQuest("q1", 4);
    events.clear();
    const std::string before = Tracker().LocalData()->ToJson();
    EXPECT_EQ(Outcome(Tracker().ClaimQuestReward("q1")), "412");
    EXPECT_EQ(Outcome(Tracker().ClaimAchievementReward("levels")), "412");
    TakeBackendDown();
    const std::string unreachable = Outcome(Tracker().ClaimQuestReward("q1"));
    EXPECT_EQ(unreachable, "NoInternet");
    EXPECT_EQ(events, (std::vector<std::string>{"error 412", "error 412", "error " + unreachable}));
    EXPECT_EQ(Tracker().LocalData()->ToJson(), before);
    // No record: rejected without the error event.
    EXPECT_EQ(Outcome(Tracker().ClaimQuestReward("nope")), "nope");
    EXPECT_EQ(events.size(), 3u);
}

TEST_F(ProgressClaimsTest, AnAchievementClaimOpensTheNextStep) {
    Tracker().IncrementAchievement("levels", 10);
    EXPECT_EQ(Tracker().GetAchievementStatus("levels"), ProgressItemStatus::Completed);
    EXPECT_EQ(Outcome(Tracker().ClaimAchievementReward("levels")), "");
    EXPECT_EQ(Get<Core::IWalletManager>()->Credits().Value(), 10);
    EXPECT_EQ(Tracker().GetAchievementProgress("levels"), (std::tuple<int, int, int>{0, 20, 1}));
    EXPECT_EQ(Tracker().GetAchievementStatus("levels"), ProgressItemStatus::Active);
}

TEST_F(ProgressClaimsTest, ARepeatableQuestCoolsDownAfterItsClaim) {
    Tracker().IncrementQuest("daily", 2);
    ASSERT_EQ(Outcome(Tracker().ClaimQuestReward("daily")), "");
    // The first look sees the claim and spends it; the cooldown shows from then on.
    EXPECT_EQ(Tracker().GetQuestStatus("daily"), ProgressItemStatus::Active);
    EXPECT_EQ(Tracker().GetQuestStatus("daily"), ProgressItemStatus::OnCooldown);
    const auto left =
        std::chrono::duration_cast<std::chrono::seconds>(Tracker().GetQuestCooldown("daily")).count();
    EXPECT_NEAR(static_cast<double>(left), 3600.0, 5.0);
    EXPECT_EQ(Tracker().GetQuestCooldown("q1"), Core::TimeSpan::zero());
    EXPECT_EQ(Tracker().GetQuestCooldown("nope"), Core::TimeSpan::zero());
    EXPECT_EQ(Outcome(Tracker().IncrementQuest("daily", 1)), "");
    EXPECT_EQ(Tracker().GetQuestProgress("daily").first, 0);
}

class ProgressPauseTest : public ProgressClaimsTest {
protected:
    ProgressPauseTest() { withNotifications = true; }
};

TEST_F(ProgressPauseTest, APauseRemindsOfCooldownsAndSavesTheRecord) {
    Tracker().IncrementQuest("daily", 2);
    ASSERT_EQ(Outcome(Tracker().ClaimQuestReward("daily")), "");
    // The first status test after the claim spends it (the window's listing does that).
    ASSERT_EQ(Tracker().GetQuestStatus("daily"), ProgressItemStatus::Active);
    boot.OnPaused().Raise();
    ASSERT_EQ(TestNotifications::scheduled.size(), 1u);
    EXPECT_EQ(TestNotifications::scheduled[0].titleKey, "daily_quest_notification_msg");
    EXPECT_EQ(TestNotifications::scheduled[0].messageKey, "daily_quest_notification_desc");
    EXPECT_NEAR(static_cast<double>(TestNotifications::scheduled[0].delay), 3600.0, 5.0);
    auto& store = Engine::Prefs::Store::Default();
    EXPECT_EQ(store.GetString("ProgressData"), Tracker().LocalData()->ToJson());
    EXPECT_EQ(store.GetString("ProgressChecksum"),
              R"({"md5":")" + Tracker().LocalData()->CalculateChecksum() + R"("})");
}

TEST_F(ProgressClaimsTest, WithoutNotificationsAPauseStillSavesAndTheNextStartReadsIt) {
    Tracker().IncrementQuest("q1", 3);
    boot.OnPaused().Raise();
    ASSERT_TRUE(Engine::Prefs::Store::Default().HasKey("ProgressData"));
    BackendApp::Unload();
    driver.Step();
    TakeBackendDown();
    StartTracker();
    ASSERT_TRUE(StartedUp());
    EXPECT_EQ(Tracker().GetQuestProgress("q1").first, 3);
}

}  // namespace
}  // namespace Brevanto::ProgressTracker::Testing
