// The record's JSON form and checksum: both devices and the back-end must write the same text.

#include "rewards/progress/ProgressData.h"

#include <gtest/gtest.h>

#include "platform/json/Json.h"

namespace Brevanto::ProgressTracker {
namespace {

constexpr const char* KNOWN_TEXT =
    R"({"achievements":[{"steps":[{"rewardClaimed":true,"progress":10},{"rewardClaimed":false,"progress":4}],)"
    R"("currentStep":1,"id":"levels"}],"quests":[{"unlockTimestamp":1700000000,"id":"grab_reward",)"
    R"("rewardClaimed":false,"progress":2,"completedTimesAmount":3}]})";

// The quest's rewardClaimed is left at its default, which KNOWN_TEXT expects to be false.
ProgressData KnownRecord() {
    SharedData::AchievementData achievement;
    achievement.id = "levels";
    achievement.steps = {{true, 10}, {false, 4}};
    achievement.currentStep = 1;
    SharedData::QuestData quest;
    quest.unlockTimestamp = 1700000000;
    quest.id = "grab_reward";
    quest.progress = 2;
    quest.completedTimesAmount = 3;
    return ProgressData({achievement}, {quest});
}

TEST(ProgressDataTest, WritesTheExactTextAndItsBase64Md5) {
    const ProgressData record = KnownRecord();
    EXPECT_EQ(record.ToJson(), KNOWN_TEXT);
    // Fixed strings catch a change in field order, spacing or encoding that a round trip would
    // miss, since reader and writer would change together.
    EXPECT_EQ(record.CalculateChecksum(), "YX9O1+CofPss3KvHirDdmg==");
    EXPECT_EQ(ProgressData().CalculateChecksum(), "vJ+AacOJ3Pcq0ZABko5lug==");
}

TEST(ProgressDataTest, ReadsBackIntoFreshSharedRecords) {
    ProgressData read;
    // With a record already in the list, a size of 1 after reading shows that the list is
    // replaced; appending would give 2.
    read.quests.push_back(std::make_shared<SharedData::QuestData>());
    Engine::Json::Overwrite(KNOWN_TEXT, read);
    ASSERT_EQ(read.quests.size(), 1u);
    ASSERT_EQ(read.achievements.size(), 1u);
    EXPECT_EQ(read.achievements[0]->steps[1].progress, 4);
    EXPECT_EQ(read.ToJson(), KNOWN_TEXT);

    // A copy built from the records shares nothing with them.
    ProgressData copy(read.AchievementCopies(), read.QuestCopies());
    copy.quests[0]->progress = 9;
    EXPECT_EQ(read.quests[0]->progress, 2);
    EXPECT_NE(copy.CalculateChecksum(), read.CalculateChecksum());
}

TEST(ProgressDataTest, UnreadableTextLeavesTheRecordAsItWas) {
    ProgressData record = KnownRecord();
    // A wrong type deep inside a quest, a number in place of a list, and text cut short. The first
    // fails only after the quests list has been entered, so it shows that a half-read list does
    // not reach the record. The same record serves all the cases, so damage from one would show in
    // the next as well.
    for (const char* bad : {R"({"quests":[{"progress":"many"}]})", R"({"quests":5})", "{"}) {
        EXPECT_THROW(Engine::Json::Overwrite(bad, record), Engine::Json::JsonError) << bad;
        EXPECT_EQ(record.ToJson(), KNOWN_TEXT) << bad;
    }
}

}  // namespace
}  // namespace Brevanto::ProgressTracker
