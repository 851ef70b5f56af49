#pragma once
// Quests and achievements of the reward programme.

#include <exception>
#include <functional>
#include <memory>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "core/IModule.h"
#include "core/interfaces/TimeTypes.h"
#include "core/shared/AchievementConfig.h"
#include "core/shared/AchievementData.h"
#include "core/shared/ProgressItemStatus.h"
#include "core/shared/QuestConfig.h"
#include "core/shared/QuestData.h"
#include "platform/engine/Event.h"
#include "promise/IPromise.h"
#include "promise/IStatefulEvent.h"

namespace Brevanto::Core {

// One item with its configuration, the player's record and the claim of its reward.
template <class Config, class Data>
struct ProgressEntry {
    std::shared_ptr<Config> config;
    std::shared_ptr<Data> data;
    std::function<Promises::IPromisePtr<>()> claim;
};
using AchievementEntry = ProgressEntry<SharedData::AchievementConfig, SharedData::AchievementData>;
using QuestEntry = ProgressEntry<SharedData::QuestConfig, SharedData::QuestData>;

class IProgressTracker : public virtual IModule {
public:
    virtual Engine::Event<std::exception_ptr>& OnClaimError() = 0;
    virtual Engine::Event<const SharedData::AchievementData&>& OnAchievementUpdated() = 0;
    virtual Engine::Event<const SharedData::QuestData&>& OnQuestUpdated() = 0;
    virtual Promises::IPromisePtr<std::vector<AchievementEntry>> GetAchievements() = 0;
    virtual Promises::IPromisePtr<std::vector<QuestEntry>> GetQuests() = 0;
    virtual Promises::IPromisePtr<> IncrementAchievement(const std::string& id, int amount) = 0;
    virtual Promises::IPromisePtr<> IncrementQuest(const std::string& id, int amount) = 0;
    virtual Promises::IPromisePtr<> ClaimAchievementReward(const std::string& id) = 0;
    virtual Promises::IPromisePtr<> ClaimQuestReward(const std::string& id) = 0;
    virtual SharedData::ProgressItemStatus GetQuestStatus(const std::string& id) = 0;
    virtual std::shared_ptr<SharedData::QuestConfig> GetQuestConfig(const std::string& id) = 0;
    virtual std::shared_ptr<SharedData::AchievementConfig> GetAchievementConfig(const std::string& id) = 0;
    virtual TimeSpan GetQuestCooldown(const std::string& id) = 0;
    virtual SharedData::ProgressItemStatus GetAchievementStatus(const std::string& id) = 0;
    virtual void RefreshCredits() = 0;
    // (progress, target).
    virtual std::pair<int, int> GetQuestProgress(const std::string& id) = 0;
    // (progress, target, current step).
    virtual std::tuple<int, int, int> GetAchievementProgress(const std::string& id) = 0;
    virtual bool IsAnyRewardAvailable(bool& quest) = 0;
    virtual IStatefulEvent<bool>& IsAppLive() = 0;
    virtual std::shared_ptr<SharedData::QuestData> FindQuestData(const std::string& id) = 0;
};

}  // namespace Brevanto::Core
