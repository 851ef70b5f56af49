#include <gtest/gtest.h>

#include <utility>

#include "core/shared/AchievementConfig.h"
#include "core/shared/AchievementData.h"
#include "core/shared/QuestConfig.h"
#include "core/shared/QuestData.h"

namespace Brevanto::SharedData {
namespace {

using Status = ProgressItemStatus;
constexpr std::int64_t NOW = 1'700'000'000;

QuestConfig Quest(int target, bool repeatable = false) {
    QuestConfig config;
    config.id = "q1";
    config.targetAmount = target;
    config.repeatable = repeatable;
    config.reward = 30;
    return config;
}

TEST(QuestRecord, NewRecordIsActiveAtZero) {
    const QuestConfig config = Quest(5);
    QuestData quest = config.CreateQuest();
    EXPECT_EQ(quest.id, "q1");
    EXPECT_EQ(quest.unlockTimestamp, 0);
    EXPECT_FALSE(quest.rewardClaimed);
    EXPECT_EQ(quest.GetStatus(config, NOW), Status::Active);
    EXPECT_EQ(quest.GetProgress(config), std::make_pair(0, 5));
    EXPECT_FLOAT_EQ(quest.GetProgressNormalized(config), 0.0f);
    EXPECT_EQ(quest.GetReward(config), 30);
}

TEST(QuestRecord, CompletedThenRewarded) {
    const QuestConfig config = Quest(5);
    QuestData quest = config.CreateQuest();
    quest.progress = 5;
    EXPECT_EQ(quest.GetStatus(config, NOW), Status::Completed);
    quest.progress = 7;
    EXPECT_FLOAT_EQ(quest.GetProgressNormalized(config), 1.4f);  // not clamped
    quest.rewardClaimed = true;
    EXPECT_EQ(quest.GetStatus(config, NOW), Status::Rewarded);
    EXPECT_TRUE(quest.rewardClaimed);
}

TEST(QuestRecord, RepeatableClaimIsSpentThenCooldownApplies) {
    const QuestConfig config = Quest(5, true);
    QuestData quest = config.CreateQuest();
    quest.progress = 5;
    quest.rewardClaimed = true;
    quest.unlockTimestamp = NOW + 3600;
    EXPECT_EQ(quest.GetStatus(config, NOW), Status::Active);
    EXPECT_FALSE(quest.rewardClaimed);
    EXPECT_EQ(quest.GetStatus(config, NOW), Status::OnCooldown);
}

TEST(QuestRecord, UnlockSecondItselfIsStillCooldown) {
    const QuestConfig config = Quest(5, true);
    QuestData quest = config.CreateQuest();
    quest.progress = 5;
    quest.unlockTimestamp = NOW;
    EXPECT_EQ(quest.GetStatus(config, NOW), Status::OnCooldown);
    EXPECT_EQ(quest.GetStatus(config, NOW + 1), Status::Completed);
}

TEST(QuestRecord, InterfaceQueryReadsTheServerTimeSource) {
    const QuestConfig config = Quest(5, true);
    QuestData quest = config.CreateQuest();
    quest.unlockTimestamp = NOW;
    QuestData::SetServerTimeSource([] { return NOW; });
    IProgressData& data = quest;
    EXPECT_EQ(data.GetStatus(config), Status::OnCooldown);
    QuestData::SetServerTimeSource([] { return NOW + 1; });
    EXPECT_EQ(data.GetStatus(config), Status::Active);
    QuestData::SetServerTimeSource(nullptr);
    EXPECT_GT(QuestData::ServerNow(), NOW);  // the device clock again
}

TEST(QuestRecord, ZeroTargetFromTheBackEndIsCompleteNotADivisionByZero) {
    const QuestConfig config = Quest(0);
    QuestData quest = config.CreateQuest();
    EXPECT_FLOAT_EQ(quest.GetProgressNormalized(config), 1.0f);
    EXPECT_EQ(quest.GetStatus(config, NOW), Status::Completed);
    EXPECT_EQ(quest.GetProgress(config), std::make_pair(0, 0));
}

TEST(QuestRecord, ConfigurationOfTheOtherKindIsRefused) {
    QuestData quest;
    AchievementConfig achievement;
    EXPECT_THROW(quest.GetProgress(achievement), std::invalid_argument);
    AchievementData record;
    EXPECT_THROW(record.GetStatus(Quest(1)), std::invalid_argument);
}

AchievementConfig Ladder() {
    AchievementConfig config;
    config.id = "a1";
    config.steps = {{10, 0, 10}, {20, 10, 20}};
    return config;
}

TEST(AchievementRecord, NewRecordStartsAtTheFirstStep) {
    AchievementConfig config = Ladder();
    config.steps[0].startAmount = 3;
    const AchievementData record = config.CreateAchievement();
    EXPECT_EQ(record.id, "a1");
    EXPECT_EQ(record.currentStep, 0);
    ASSERT_EQ(record.steps.size(), 1u);
    EXPECT_EQ(record.steps[0].progress, 3);
    EXPECT_FALSE(record.steps[0].rewardClaimed);
}

TEST(AchievementRecord, StepStatusProgressAndReward) {
    const AchievementConfig config = Ladder();
    AchievementData record = config.CreateAchievement();
    record.steps.push_back({false, 20});
    record.currentStep = 1;
    EXPECT_EQ(record.GetStatus(config), Status::Completed);
    EXPECT_EQ(record.GetProgress(config), std::make_pair(20, 20));
    EXPECT_EQ(record.GetReward(config), 20);
    record.steps[1].progress = 15;
    EXPECT_EQ(record.GetStatus(config), Status::Active);
    EXPECT_FLOAT_EQ(record.GetProgressNormalized(config), 0.5f);
    record.steps[1].progress = 25;
    EXPECT_FLOAT_EQ(record.GetProgressNormalized(config), 1.0f);  // clamped
    record.steps[1].rewardClaimed = true;
    EXPECT_EQ(record.GetStatus(config), Status::Rewarded);
}

TEST(AchievementRecord, PastTheLastStepReadsAsDone) {
    const AchievementConfig config = Ladder();
    AchievementData record = config.CreateAchievement();
    record.steps.push_back({true, 20});
    record.currentStep = 2;
    EXPECT_EQ(record.GetStatus(config), Status::Rewarded);
    EXPECT_EQ(record.GetProgress(config), std::make_pair(20, 20));
    EXPECT_FLOAT_EQ(record.GetProgressNormalized(config), 1.0f);
    EXPECT_EQ(record.GetReward(config), 0);
    EXPECT_EQ(record.GetCurrentStep(), nullptr);
}

TEST(AchievementRecord, StepStartEqualToTargetHasNoProgressToShow) {
    AchievementConfig config = Ladder();
    config.steps[0] = {5, 10, 10};
    AchievementData record = config.CreateAchievement();
    EXPECT_FLOAT_EQ(record.GetProgressNormalized(config), 0.0f);
}

// Shapes the back-end may send that must not fail: each reads as "all done".
TEST(AchievementRecord, DegenerateBackEndData) {
    struct Case {
        const char* name;
        std::vector<AchievementConfig::StepConfig> configured;
        std::vector<AchievementData::Step> reached;
        int currentStep;
        std::pair<int, int> progress;
    };
    const Case cases[] = {
        {"no configured steps", {}, {{false, 4}}, 0, {0, 0}},
        {"no reached steps", {{1, 0, 10}}, {}, 0, {10, 10}},
        {"step past own entries", {{1, 0, 10}, {2, 10, 20}}, {{true, 10}}, 1, {20, 20}},
        {"negative step", {{1, 0, 10}}, {{false, 4}}, -1, {10, 10}},
        {"both empty", {}, {}, 3, {0, 0}},
    };
    for (const auto& c : cases) {
        AchievementConfig config;
        config.steps = c.configured;
        AchievementData record;
        record.steps = c.reached;
        record.currentStep = c.currentStep;
        EXPECT_EQ(record.GetStatus(config), Status::Rewarded) << c.name;
        EXPECT_EQ(record.GetProgress(config), c.progress) << c.name;
        EXPECT_FLOAT_EQ(record.GetProgressNormalized(config), 1.0f) << c.name;
        EXPECT_EQ(record.GetReward(config), 0) << c.name;
        // The record's own entry is there only when its index fits the record.
        const bool hasEntry =
            c.currentStep >= 0 && static_cast<std::size_t>(c.currentStep) < c.reached.size();
        EXPECT_EQ(record.GetCurrentStep() != nullptr, hasEntry) << c.name;
    }
    AchievementConfig empty;
    empty.steps.clear();
    const AchievementData fresh = empty.CreateAchievement();
    ASSERT_EQ(fresh.steps.size(), 1u);
    EXPECT_EQ(fresh.steps[0].progress, 0);
}

TEST(AchievementRecord, HugeStepRangeDoesNotOverflow) {
    AchievementConfig config;
    config.steps = {{1, -2000000000, 2000000000}};
    AchievementData record = config.CreateAchievement();
    record.steps[0].progress = 0;
    EXPECT_NEAR(record.GetProgressNormalized(config), 0.5f, 1e-6f);
}

}  // namespace
}  // namespace Brevanto::SharedData
