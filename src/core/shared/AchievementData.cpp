#include "core/shared/AchievementData.h"

#include <algorithm>
#include <stdexcept>

#include "core/shared/AchievementConfig.h"

namespace Brevanto::SharedData {

const AchievementConfig& AchievementData::AsAchievement(const ProgressItemConfig& config) {
    const auto* achievement = dynamic_cast<const AchievementConfig*>(&config);
    if (!achievement) throw std::invalid_argument("An achievement record needs an achievement configuration");
    return *achievement;
}

AchievementData::Step* AchievementData::GetCurrentStep() {
    if (currentStep < 0 || static_cast<std::size_t>(currentStep) >= steps.size()) return nullptr;
    return &steps[static_cast<std::size_t>(currentStep)];
}

const AchievementData::Step* AchievementData::GetCurrentStep() const {
    return const_cast<AchievementData*>(this)->GetCurrentStep();
}

bool AchievementData::InRange(const AchievementConfig& config) const {
    // A negative step from the back-end is as unusable as one past the end.
    return currentStep >= 0 && static_cast<std::size_t>(currentStep) < config.steps.size() &&
           static_cast<std::size_t>(currentStep) < steps.size();
}

std::pair<int, int> AchievementData::GetProgress(const ProgressItemConfig& config) const {
    const AchievementConfig& achievement = AsAchievement(config);
    if (InRange(achievement)) {
        const auto index = static_cast<std::size_t>(currentStep);
        return {steps[index].progress, achievement.steps[index].targetAmount};
    }
    // Full progress; a configuration without steps has nothing to be full of.
    const int target = achievement.steps.empty() ? 0 : achievement.steps.back().targetAmount;
    return {target, target};
}

float AchievementData::GetProgressNormalized(const ProgressItemConfig& config) const {
    const AchievementConfig& achievement = AsAchievement(config);
    if (!InRange(achievement)) return 1.0f;
    const auto index = static_cast<std::size_t>(currentStep);
    const auto& step = achievement.steps[index];
    if (step.startAmount == step.targetAmount) return 0.0f;
    // In double: the differences of two ints can overflow an int.
    const double position = (static_cast<double>(steps[index].progress) - step.startAmount) /
                            (static_cast<double>(step.targetAmount) - step.startAmount);
    return static_cast<float>(std::clamp(position, 0.0, 1.0));
}

ProgressItemStatus AchievementData::GetStatus(const ProgressItemConfig& config) {
    const AchievementConfig& achievement = AsAchievement(config);
    if (!InRange(achievement)) return ProgressItemStatus::Rewarded;
    const auto index = static_cast<std::size_t>(currentStep);
    if (steps[index].rewardClaimed) return ProgressItemStatus::Rewarded;
    return steps[index].progress >= achievement.steps[index].targetAmount ? ProgressItemStatus::Completed
                                                                          : ProgressItemStatus::Active;
}

int AchievementData::GetReward(const ProgressItemConfig& config) const {
    const AchievementConfig& achievement = AsAchievement(config);
    if (!InRange(achievement)) return 0;
    return achievement.steps[static_cast<std::size_t>(currentStep)].reward;
}

}  // namespace Brevanto::SharedData
