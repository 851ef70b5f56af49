#include "core/shared/AchievementConfig.h"

namespace Brevanto::SharedData {

AchievementData AchievementConfig::CreateAchievement() const {
    AchievementData achievement;
    achievement.id = id;
    achievement.currentStep = 0;
    AchievementData::Step first;
    first.progress = steps.empty() ? 0 : steps.front().startAmount;
    achievement.steps = {first};
    return achievement;
}

}  // namespace Brevanto::SharedData
