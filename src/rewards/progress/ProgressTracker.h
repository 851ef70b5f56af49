#pragma once
// The progress tracker: the player's quests and achievements, counted on the device, kept in
// step with the back-end as one record (compared by checksum and by a total-progress score),
// claimed from the back-end, and whether this build is the live one. A scene-object module;
// main thread only. Its start-up holds the application's start-up open until the first sync
// pass and version check have answered; nothing it calls can leave it waiting for ever.

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "core/BehaviourModule.h"
#include "core/interfaces/ICloudConfigManager.h"
#include "core/interfaces/ICloudScriptManager.h"
#include "core/interfaces/IProgressTracker.h"
#include "core/interfaces/IWalletManager.h"
#include "platform/engine/Connection.h"
#include "platform/reflect/TypeBuilder.h"
#include "promise/StatefulEvent.h"
#include "rewards/progress/ProgressData.h"
#include "rewards/progress/ProgressTrackerConfig.h"
#include "rewards/progress/ProgressWireRecords.h"

namespace Brevanto::ProgressTracker {

class ProgressTracker : public Core::BehaviourModule, public Core::IProgressTracker {
public:
    static constexpr float SYNC_THROTTLE_SECONDS = 3.0f;
    static constexpr const char* LOG_PREFIX = "PROGRESS TRACKER: ";

    ProgressTracker();
    ~ProgressTracker() override;

    // IProgressTracker.
    Engine::Event<std::exception_ptr>& OnClaimError() override { return onClaimError_; }
    Engine::Event<const SharedData::AchievementData&>& OnAchievementUpdated() override {
        return onAchievementUpdated_;
    }
    Engine::Event<const SharedData::QuestData&>& OnQuestUpdated() override { return onQuestUpdated_; }
    Promises::IPromisePtr<std::vector<Core::AchievementEntry>> GetAchievements() override;
    Promises::IPromisePtr<std::vector<Core::QuestEntry>> GetQuests() override;
    Promises::IPromisePtr<> IncrementAchievement(const std::string& id, int amount) override;
    Promises::IPromisePtr<> IncrementQuest(const std::string& id, int amount) override;
    Promises::IPromisePtr<> ClaimAchievementReward(const std::string& id) override;
    Promises::IPromisePtr<> ClaimQuestReward(const std::string& id) override;
    SharedData::ProgressItemStatus GetQuestStatus(const std::string& id) override;
    std::shared_ptr<SharedData::QuestConfig> GetQuestConfig(const std::string& id) override;
    std::shared_ptr<SharedData::AchievementConfig> GetAchievementConfig(const std::string& id) override;
    Core::TimeSpan GetQuestCooldown(const std::string& id) override;
    SharedData::ProgressItemStatus GetAchievementStatus(const std::string& id) override;
    void RefreshCredits() override;
    std::pair<int, int> GetQuestProgress(const std::string& id) override;
    std::tuple<int, int, int> GetAchievementProgress(const std::string& id) override;
    bool IsAnyRewardAvailable(bool& isQuest) override;
    Core::IStatefulEvent<bool>& IsAppLive() override { return isLive_; }
    std::shared_ptr<SharedData::QuestData> FindQuestData(const std::string& id) override;

    // The module's own steps; each answers a promise that never rejects.
    Promises::IPromisePtr<> SyncConfig();
    Promises::IPromisePtr<> SyncData();
    Promises::IPromisePtr<> CheckVersion();
    // The total-progress score of a record under the current configuration.
    int CalculateTotalProgress(const ProgressData& record) const;

    // The player's records; null until the start-up loaded or created them.
    const ProgressData* LocalData() const { return localData_.get(); }
    const ProgressTrackerConfig& Config() const { return *config_; }

    void Unload() override;

    static void DeclareType(Engine::Reflect::TypeBuilder<ProgressTracker>& type);

protected:
    Promises::IPromisePtr<> GetInitPromise() override;

private:
    // The application while this module belongs to it; null once it was unloaded (the module's
    // object lives on until the end of that frame, and answers may still arrive).
    Core::IApp* LiveApp() const { return unloaded_ ? nullptr : App(); }

    struct QuestLookup {
        std::shared_ptr<SharedData::QuestData> data;
        std::shared_ptr<SharedData::QuestConfig> config;
    };
    struct AchievementLookup {
        std::shared_ptr<SharedData::AchievementData> data;
        std::shared_ptr<SharedData::AchievementConfig> config;
    };

    std::shared_ptr<SharedData::AchievementData> FindAchievementData(const std::string& id);
    std::optional<QuestLookup> TryGetQuest(const std::string& id);
    std::optional<AchievementLookup> TryGetAchievement(const std::string& id);
    SharedData::ProgressItemStatus StatusOf(SharedData::QuestData& data,
                                            const SharedData::QuestConfig& config);
    std::int64_t ServerNow();

    void IncrementLocalQuest(const std::string& id, int amount);
    bool IncrementLocalAchievement(const std::string& id, int amount);
    template <class Entry, class Records, class FindConfig, class Claim>
    std::vector<Entry> ListEntries(const Records& records, FindConfig findConfig, Claim claim);
    // Sends a reward claim; on the back-end's acceptance shows the new balance, then applies the
    // reply's record through `update`.
    template <class Reply, class Request>
    Promises::IPromisePtr<> SendClaim(const char* function, const Request& request, const std::string& id,
                                      void (ProgressTracker::*update)(const std::string&, const Reply&));
    void ApplyClaim(const std::string& id, const ClaimQuestRewardResponse& reply);
    void ApplyClaim(const std::string& id, const ClaimAchievementRewardResponse& reply);
    void UpdateQuest(const std::string& id, const SharedData::QuestData& data);
    void UpdateAchievement(const std::string& id, const SharedData::AchievementData& data);

    void RebuildMaps();
    void AddMissingRecords();
    std::unique_ptr<ProgressData> CreateFreshData() const;
    void AutoSync();
    void RestoreData(ProgressData& freshData);
    void OnPaused();

    void Log(std::string_view message) const;
    void LogError(std::string_view message) const;

    Engine::Event<std::exception_ptr> onClaimError_;
    Engine::Event<const SharedData::AchievementData&> onAchievementUpdated_;
    Engine::Event<const SharedData::QuestData&> onQuestUpdated_;

    Core::ICloudScriptManager* cloudScriptManager_ = nullptr;
    Core::ICloudConfigManager* cloudConfigManager_ = nullptr;
    Core::IWalletManager* walletManager_ = nullptr;

    // Shared so that a configuration load still under way when the module goes has a target.
    std::shared_ptr<ProgressTrackerConfig> config_;
    std::map<std::string, std::shared_ptr<SharedData::AchievementConfig>> achievementConfigs_;
    std::map<std::string, std::shared_ptr<SharedData::QuestConfig>> questConfigs_;
    std::unique_ptr<ProgressData> localData_;
    float lastSyncTime_ = 0.0f;
    bool unloaded_ = false;
    Core::StatefulEvent<bool> isLive_{false};
    Engine::Connection paused_;
};

}  // namespace Brevanto::ProgressTracker
