#pragma once
// The progress tracker's configuration asset, and at the same time the title-data record
// "ProgressTrackerConfig" that overwrites the tracker's own copy of it.

#include <string>
#include <vector>

#include "core/ModuleConfig.h"
#include "core/shared/AchievementConfig.h"
#include "core/shared/QuestConfig.h"

namespace Brevanto::ProgressTracker {

class ProgressTrackerConfig : public Core::ModuleConfig {
public:
    std::vector<SharedData::AchievementConfig> achievements;
    std::vector<SharedData::QuestConfig> quests;
    // Localization keys of the reminder of a quest whose cooldown ends.
    std::string questNotificationMessageKey = "daily_quest_notification_msg";
    std::string questNotificationDescKey = "daily_quest_notification_desc";
    // Seconds of cooldown a quest must have left for a reminder.
    int minDelayToShowQuestNotification = 300;
    // Seconds between two passes of the automatic sync; 0 turns it off.
    int configSyncFrequencySeconds = 300;
    bool checkLiveVersion = true;

    void VisitFields(Engine::Reflect::FieldVisitor& visitor) override {
        ModuleConfig::VisitFields(visitor);
        visitor.Field("achievements", achievements);
        visitor.Field("quests", quests);
        visitor.Field("questNotificationMessageKey", questNotificationMessageKey);
        visitor.Field("questNotificationDescKey", questNotificationDescKey);
        visitor.Field("minDelayToShowQuestNotification", minDelayToShowQuestNotification);
        visitor.Field("configSyncFrequencySeconds", configSyncFrequencySeconds);
        visitor.Field("checkLiveVersion", checkLiveVersion);
    }
};

}  // namespace Brevanto::ProgressTracker
