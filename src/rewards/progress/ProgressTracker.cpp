#include "rewards/progress/ProgressTracker.h"

#include "core/IApp.h"
#include "core/IBoot.h"
#include "core/ModuleTraits.h"
#include "core/interfaces/INotificationsManager.h"
#include "core/interfaces/ISerializator.h"
#include "core/interfaces/IServerTime.h"
#include "platform/log/Log.h"

namespace Brevanto::ProgressTracker {

using SharedData::AchievementConfig;
using SharedData::AchievementData;
using SharedData::ProgressItemStatus;
using SharedData::QuestConfig;
using SharedData::QuestData;

ProgressTracker::ProgressTracker() : config_(std::make_shared<ProgressTrackerConfig>()) {}

ProgressTracker::~ProgressTracker() = default;

void ProgressTracker::DeclareType(Engine::Reflect::TypeBuilder<ProgressTracker>& type) {
    type.Base<Core::BehaviourModule>()
        .Implements<Core::IProgressTracker>()
        .Trait<Core::ICloudScriptManager, Core::ICloudConfigManager, Core::IWalletManager>(
            Core::ModuleTraits::DEPENDS_ON_MODULES)
        .Trait<ProgressTrackerConfig>(Core::ModuleTraits::CONFIGURABLE)
        .Method("SetConfig", &Core::BehaviourModule::SetConfig);
}

void ProgressTracker::Unload() {
    // Answers still on their way must not reach the application being unloaded.
    unloaded_ = true;
    paused_.Disconnect();
    cloudScriptManager_ = nullptr;
    cloudConfigManager_ = nullptr;
    walletManager_ = nullptr;
    BehaviourModule::Unload();
}

void ProgressTracker::Log(std::string_view message) const {
    if (config_->enableDebugLog) Engine::Log::Message(std::string(LOG_PREFIX) + std::string(message));
}

void ProgressTracker::LogError(std::string_view message) const {
    if (config_->enableDebugLog) Engine::Log::Error(std::string(LOG_PREFIX) + std::string(message));
}

// ---- look-ups ----

std::shared_ptr<QuestConfig> ProgressTracker::GetQuestConfig(const std::string& id) {
    auto it = questConfigs_.find(id);
    return it != questConfigs_.end() ? it->second : nullptr;
}

std::shared_ptr<AchievementConfig> ProgressTracker::GetAchievementConfig(const std::string& id) {
    auto it = achievementConfigs_.find(id);
    return it != achievementConfigs_.end() ? it->second : nullptr;
}

std::shared_ptr<QuestData> ProgressTracker::FindQuestData(const std::string& id) {
    if (!localData_) return nullptr;
    for (const auto& record : localData_->quests) {
        if (record->id == id) return record;
    }
    return nullptr;
}

std::shared_ptr<AchievementData> ProgressTracker::FindAchievementData(const std::string& id) {
    if (!localData_) return nullptr;
    for (const auto& record : localData_->achievements) {
        if (record->id == id) return record;
    }
    return nullptr;
}

std::optional<ProgressTracker::QuestLookup> ProgressTracker::TryGetQuest(const std::string& id) {
    QuestLookup found{FindQuestData(id), GetQuestConfig(id)};
    if (!found.config) {
        LogError("Cannot find Quest config with id '" + id + "'!");
        return std::nullopt;
    }
    if (!found.data) {
        LogError("Cannot find Quest data with id '" + id + "'!");
        return std::nullopt;
    }
    return found;
}

std::optional<ProgressTracker::AchievementLookup> ProgressTracker::TryGetAchievement(const std::string& id) {
    AchievementLookup found{FindAchievementData(id), GetAchievementConfig(id)};
    if (!found.config) {
        LogError("Cannot find Achievement config with id '" + id + "'!");
        return std::nullopt;
    }
    if (!found.data) {
        LogError("Cannot find Achievement data with id '" + id + "'!");
        return std::nullopt;
    }
    return found;
}

std::int64_t ProgressTracker::ServerNow() {
    Core::IServerTime* time = LiveApp() != nullptr ? LiveApp()->ServerTime() : nullptr;
    return time != nullptr ? time->Now().Value() : QuestData::ServerNow();
}

ProgressItemStatus ProgressTracker::StatusOf(QuestData& data, const QuestConfig& config) {
    return data.GetStatus(config, ServerNow());
}

ProgressItemStatus ProgressTracker::GetQuestStatus(const std::string& id) {
    auto found = TryGetQuest(id);
    if (!found) return ProgressItemStatus::Obsolete;
    return StatusOf(*found->data, *found->config);
}

ProgressItemStatus ProgressTracker::GetAchievementStatus(const std::string& id) {
    auto found = TryGetAchievement(id);
    if (!found) return ProgressItemStatus::Obsolete;
    return found->data->GetStatus(*found->config);
}

std::pair<int, int> ProgressTracker::GetQuestProgress(const std::string& id) {
    auto found = TryGetQuest(id);
    if (!found) return {-1, -1};
    return {found->data->progress, found->config->targetAmount};
}

std::tuple<int, int, int> ProgressTracker::GetAchievementProgress(const std::string& id) {
    auto found = TryGetAchievement(id);
    if (!found) return {-1, -1, -1};
    const auto [current, target] = found->data->GetProgress(*found->config);
    return {current, target, found->data->currentStep};
}

void ProgressTracker::RefreshCredits() {
    if (walletManager_ != nullptr) walletManager_->Refresh();
}

// ---- listings ----

// The sequence is built at the call from the current records: every entry is the live record,
// so a walk shows its current state. Records without a configuration are left out; an entry's
// claim goes through the tracker while it exists.
template <class Entry, class Records, class FindConfig, class Claim>
std::vector<Entry> ProgressTracker::ListEntries(const Records& records, FindConfig findConfig, Claim claim) {
    std::vector<Entry> entries;
    const auto self = WeakAs<ProgressTracker>();
    for (const auto& record : records) {
        auto config = (this->*findConfig)(record->id);
        if (!config) continue;
        std::string id = record->id;
        entries.push_back({config, record, [self, id, claim]() -> Promises::IPromisePtr<> {
                               ProgressTracker* tracker = self.Get();
                               if (tracker == nullptr)
                                   return Promises::Promise<>::Rejected(std::make_exception_ptr(
                                       std::runtime_error("The progress tracker is gone")));
                               return (tracker->*claim)(id);
                           }});
    }
    return entries;
}

Promises::IPromisePtr<std::vector<Core::QuestEntry>> ProgressTracker::GetQuests() {
    std::vector<Core::QuestEntry> entries;
    if (localData_)
        entries = ListEntries<Core::QuestEntry>(localData_->quests, &ProgressTracker::GetQuestConfig,
                                                &ProgressTracker::ClaimQuestReward);
    return Promises::Promise<std::vector<Core::QuestEntry>>::Resolved(std::move(entries));
}

Promises::IPromisePtr<std::vector<Core::AchievementEntry>> ProgressTracker::GetAchievements() {
    std::vector<Core::AchievementEntry> entries;
    if (localData_)
        entries = ListEntries<Core::AchievementEntry>(localData_->achievements,
                                                      &ProgressTracker::GetAchievementConfig,
                                                      &ProgressTracker::ClaimAchievementReward);
    return Promises::Promise<std::vector<Core::AchievementEntry>>::Resolved(std::move(entries));
}

// ---- pause ----

void ProgressTracker::OnPaused() {
    if (!localData_) return;
    Core::INotificationsManager* notifications =
        LiveApp() != nullptr ? LiveApp()->GetModule<Core::INotificationsManager>() : nullptr;
    if (notifications != nullptr) {
        for (const auto& record : localData_->quests) {
            auto config = GetQuestConfig(record->id);
            if (!config || StatusOf(*record, *config) != ProgressItemStatus::OnCooldown) continue;
            const std::int64_t delay = record->unlockTimestamp - ServerNow();
            if (delay <= config_->minDelayToShowQuestNotification) continue;
            // A reminder that cannot be scheduled must not keep the record from being saved.
            try {
                notifications->ScheduleDefault(config_->questNotificationMessageKey,
                                               config_->questNotificationDescKey, delay, std::nullopt);
            } catch (...) {
                Engine::Log::Exception(std::current_exception());
            }
        }
    }
    Core::ISerializator* store = LiveApp() != nullptr ? LiveApp()->Serializator() : nullptr;
    if (store == nullptr) return;
    store->Serialize(ProgressChecksum{localData_->CalculateChecksum()}, true);
    store->Serialize(*localData_, true);
}

}  // namespace Brevanto::ProgressTracker
