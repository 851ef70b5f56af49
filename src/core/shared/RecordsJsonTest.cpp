#include <gtest/gtest.h>

#include <string>

#include "core/BigNumber.h"
#include "core/shared/AchievementConfig.h"
#include "core/shared/AchievementData.h"
#include "core/shared/OfferData.h"
#include "core/shared/QuestConfig.h"
#include "core/shared/QuestData.h"
#include "core/shared/Wallet.h"
#include "platform/json/Json.h"

namespace Brevanto::SharedData {
namespace {

using Engine::Json::FromJson;
using Engine::Json::ToJson;

TEST(RecordsJson, QuestRecordsUseTheBackEndKeys) {
    QuestData quest;
    quest.unlockTimestamp = 1700000000123;
    quest.id = "q1";
    quest.rewardClaimed = true;
    quest.progress = 3;
    quest.completedTimesAmount = 2;
    const std::string text = ToJson(quest);
    EXPECT_EQ(text, R"({"unlockTimestamp":1700000000123,"id":"q1","rewardClaimed":true,"progress":3,)"
                    R"("completedTimesAmount":2})");
    const auto back = FromJson<QuestData>(text);
    EXPECT_EQ(back.unlockTimestamp, quest.unlockTimestamp);
    EXPECT_EQ(back.progress, 3);
    EXPECT_TRUE(back.rewardClaimed);

    QuestConfig config;
    config.id = "q2";
    config.icon.Path = "Sprites/Star";
    config.questsToUnlock = {"q3"};
    config.targetAmount = 5;
    EXPECT_EQ(ToJson(config),
              R"({"id":"q2","titleKey":"","descriptionKey":"","icon":{"Path":"Sprites/Star"},)"
              R"("targetAmount":5,"autoStart":false,"questsToUnlock":["q3"],"repeatable":false,)"
              R"("cooldownHours":0,"reward":0})");
    const auto configBack = FromJson<QuestConfig>(ToJson(config));
    EXPECT_EQ(configBack.icon.Path, "Sprites/Star");
    EXPECT_EQ(configBack.questsToUnlock, std::vector<std::string>{"q3"});
}

TEST(RecordsJson, AchievementRecordsRoundTrip) {
    AchievementConfig config;
    config.id = "a";
    config.steps = {{5, 0, 10}, {8, 10, 30}};
    config.allowOvershoot = true;
    const auto configBack = FromJson<AchievementConfig>(ToJson(config));
    ASSERT_EQ(configBack.steps.size(), 2u);
    EXPECT_EQ(configBack.steps[1].targetAmount, 30);
    EXPECT_TRUE(configBack.allowOvershoot);

    const auto data =
        FromJson<AchievementData>(R"({"steps":[{"rewardClaimed":true,"progress":10},)"
                                  R"({"rewardClaimed":false,"progress":12}],"currentStep":1,"id":"a"})");
    ASSERT_EQ(data.steps.size(), 2u);
    EXPECT_EQ(data.steps[1].progress, 12);
    EXPECT_EQ(data.currentStep, 1);
    EXPECT_EQ(ToJson(data),
              R"({"steps":[{"rewardClaimed":true,"progress":10},{"rewardClaimed":false,"progress":12}],)"
              R"("currentStep":1,"id":"a"})");
}

TEST(RecordsJson, MissingKeysKeepDefaults) {
    // A back-end copy without steps keeps the one default entry.
    const auto data = FromJson<AchievementData>(R"({"id":"a","extra":1})");
    EXPECT_EQ(data.steps.size(), 1u);
    const auto config = FromJson<AchievementConfig>(R"({"id":"a"})");
    EXPECT_EQ(config.steps.size(), 1u);
}

TEST(RecordsJson, OfferAndWallet) {
    const auto offer = FromJson<OfferData>(
        R"({"config":{"title":"T","id":"o1","titleId":"ABC","hoursLimit":2,"reward":50,"iconUrl":"",)"
        R"("storeUrl":"https://store","desc":"D"},"data":{"id":"o1","titleId":"ABC","completed":false,)"
        R"("claimed":false,"startTimestamp":1700000000,"deleted":false}})");
    EXPECT_EQ(offer.config.reward, 50);
    EXPECT_EQ(offer.data.startTimestamp, 1700000000);
    EXPECT_EQ(FromJson<OfferData>(ToJson(offer)).config.storeUrl, "https://store");

    Wallet wallet;
    wallet.rubyCredits = 120;
    wallet.country = "DE";
    EXPECT_EQ(ToJson(wallet), R"({"rubyCredits":120,"country":"DE"})");
}

struct Scored {
    Core::BigNumber score;
    void VisitFields(Engine::Reflect::FieldVisitor& v) { v.Field("score", score); }
};

TEST(RecordsJson, BigNumberSavesOnlyItsText) {
    Scored record;
    record.score = Core::BigNumber("999999999999999999999") + 1;
    EXPECT_EQ(ToJson(record), R"({"score":{"stringValue":"1000000000000000000000"}})");
    const auto back = FromJson<Scored>(R"({"score":{"stringValue":"12"}})");
    EXPECT_EQ(back.score.Value(), 12);
    const auto bad = FromJson<Scored>(R"({"score":{"stringValue":"oops"}})");
    EXPECT_EQ(bad.score.Value(), 0);
}

}  // namespace
}  // namespace Brevanto::SharedData
