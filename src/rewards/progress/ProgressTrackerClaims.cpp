// Increments counted on the device, reward claims decided by the back-end, cooldowns and the
// reward test.

#include <fmt/format.h>

#include "core/BootConfig.h"
#include "platform/device/AppInfo.h"
#include "platform/log/Log.h"
#include "promise/ExceptionMessage.h"
#include "rewards/progress/ProgressItemNotFound.h"
#include "rewards/progress/ProgressTracker.h"

namespace Brevanto::ProgressTracker {

using Core::CloudScriptArgs;
using Core::CloudScriptResponseCode;
using Promises::Promise;
using SharedData::AchievementData;
using SharedData::ProgressItemStatus;
using SharedData::QuestData;

namespace {

using Promises::Failure;

// Raises an update event; a failing subscriber is logged and does not undo the change.
template <class T>
void RaiseUpdated(Engine::Event<const T&>& event, const T& record) {
    try {
        event.Raise(record);
    } catch (...) {
        Engine::Log::Exception(std::current_exception());
    }
}

}  // namespace

Promises::IPromisePtr<> ProgressTracker::IncrementQuest(const std::string& id, int amount) {
    if (!FindQuestData(id)) return Promise<>::Rejected(std::make_exception_ptr(ProgressItemNotFound(id)));
    IncrementLocalQuest(id, amount);
    SyncData();
    return Promise<>::Resolved();
}

Promises::IPromisePtr<> ProgressTracker::IncrementAchievement(const std::string& id, int amount) {
    if (!FindAchievementData(id))
        return Promise<>::Rejected(std::make_exception_ptr(ProgressItemNotFound(id)));
    IncrementLocalAchievement(id, amount);
    SyncData();
    return Promise<>::Resolved();
}

void ProgressTracker::IncrementLocalQuest(const std::string& id, int amount) {
    if (amount < 1) return;
    auto config = GetQuestConfig(id);
    auto record = FindQuestData(id);
    if (!config || !record) {
        LogError("Cannot increment quest with id '" + id + "'! Doesn't exist");
        return;
    }
    const ProgressItemStatus status = StatusOf(*record, *config);
    if (status != ProgressItemStatus::Active) {
        LogError(fmt::format("Cannot increment quest with id '{0}'! Current status is {1}", id,
                             SharedData::ToString(status)));
        return;
    }
    // Capped at the target; computed wide so a huge amount cannot overflow.
    const std::int64_t progress = std::int64_t{record->progress} + amount;
    record->progress = progress >= config->targetAmount ? config->targetAmount : static_cast<int>(progress);
    RaiseUpdated(onQuestUpdated_, *record);
}

bool ProgressTracker::IncrementLocalAchievement(const std::string& id, int amount) {
    if (amount < 1) return false;
    auto found = TryGetAchievement(id);
    if (!found) return false;
    AchievementData& record = *found->data;
    const auto& steps = found->config->steps;
    const int stepCount = static_cast<int>(steps.size());
    std::int64_t add = amount;
    while (record.currentStep >= 0 && record.currentStep < stepCount) {
        // A record from the back-end may lack the entry of its current step.
        while (static_cast<int>(record.steps.size()) <= record.currentStep)
            record.steps.push_back(AchievementData::Step{false, steps[record.currentStep].startAmount});
        AchievementData::Step& step = record.steps[record.currentStep];
        const int target = steps[record.currentStep].targetAmount;
        const std::int64_t progress = std::int64_t{step.progress} + add;
        if (progress < target) {
            step.progress = static_cast<int>(progress);
            break;
        }
        const std::int64_t rest = progress - target;
        step.progress = target;
        if (rest < 1 || !found->config->allowOvershoot || record.currentStep == stepCount - 1) break;
        record.currentStep += 1;
        if (static_cast<int>(record.steps.size()) == record.currentStep)
            record.steps.push_back(AchievementData::Step{false, steps[record.currentStep].startAmount});
        add = rest;
    }
    RaiseUpdated(onAchievementUpdated_, record);
    return true;
}

void ProgressTracker::UpdateQuest(const std::string& id, const QuestData& data) {
    if (!localData_) return;
    for (auto& record : localData_->quests) {
        if (record->id != id) continue;
        record = std::make_shared<QuestData>(data);
        RaiseUpdated(onQuestUpdated_, *record);
        return;
    }
}

void ProgressTracker::UpdateAchievement(const std::string& id, const AchievementData& data) {
    if (!localData_) return;
    for (auto& record : localData_->achievements) {
        if (record->id != id) continue;
        record = std::make_shared<AchievementData>(data);
        RaiseUpdated(onAchievementUpdated_, *record);
        return;
    }
}

namespace {

// The answer of a claim: resolved on success; on failure OnClaimError first, then rejected.
template <class Tracker>
Promises::IPromisePtr<> ClaimResult(const Promises::PromisePtr<>& result, Engine::WeakHandle<Tracker> self) {
    return result->Then({}, [self](const std::exception_ptr& error) {
        if (Tracker* tracker = self.Get()) {
            try {
                tracker->OnClaimError().Raise(error);
            } catch (...) {
                Engine::Log::Exception(std::current_exception());
            }
        }
    });
}

// The failure of a claim answer, or none when it succeeded.
template <class Reply>
std::optional<std::string> ClaimFailure(const std::pair<Reply, CloudScriptResponseCode>& answer) {
    if (answer.second != CloudScriptResponseCode::OK) return Core::CloudScriptResponseCodeName(answer.second);
    if (answer.first.code != 200) return std::to_string(answer.first.code);
    return std::nullopt;
}

}  // namespace

template <class Reply, class Request>
Promises::IPromisePtr<> ProgressTracker::SendClaim(const char* function, const Request& request,
                                                   const std::string& id,
                                                   void (ProgressTracker::*update)(const std::string&,
                                                                                   const Reply&)) {
    auto result = Promise<>::Create();
    auto answer = ClaimResult(result, WeakAs<ProgressTracker>());
    if (cloudScriptManager_ == nullptr) {
        result->Reject(Failure(Core::CloudScriptResponseCodeName(CloudScriptResponseCode::NotLoggedIn)));
        return answer;
    }
    const auto self = WeakAs<ProgressTracker>();
    cloudScriptManager_->ExecuteCloudScript<Reply>(function, CloudScriptArgs::Record(request), true, false)
        ->Done([self, result, id, update](const std::pair<Reply, CloudScriptResponseCode>& reply) {
            ProgressTracker* tracker = self.Get();
            if (tracker == nullptr) {
                result->Reject(Failure("The progress tracker is gone"));
                return;
            }
            if (auto failure = ClaimFailure(reply)) {
                result->Reject(Failure(*failure));
                return;
            }
            // The new balance is shown before the record's update event.
            try {
                if (tracker->walletManager_ != nullptr)
                    tracker->walletManager_->ForceRefresh(reply.first.wallet.rubyCredits);
            } catch (...) {
                Engine::Log::Exception(std::current_exception());
            }
            (tracker->*update)(id, reply.first);
            result->Resolve();
        });
    return answer;
}

void ProgressTracker::ApplyClaim(const std::string& id, const ClaimQuestRewardResponse& reply) {
    UpdateQuest(id, reply.quest);
}

void ProgressTracker::ApplyClaim(const std::string& id, const ClaimAchievementRewardResponse& reply) {
    UpdateAchievement(id, reply.achievement);
}

Promises::IPromisePtr<> ProgressTracker::ClaimQuestReward(const std::string& id) {
    auto record = FindQuestData(id);
    if (!record) return Promise<>::Rejected(std::make_exception_ptr(ProgressItemNotFound(id)));
    void (ProgressTracker::*apply)(const std::string&, const ClaimQuestRewardResponse&) =
        &ProgressTracker::ApplyClaim;
    return SendClaim(
        "ClaimQuestReward",
        ClaimQuestRequest{*record, Core::BootConfig::BuildNumber(), Engine::Device::AppInfo::PackageId()}, id,
        apply);
}

Promises::IPromisePtr<> ProgressTracker::ClaimAchievementReward(const std::string& id) {
    auto record = FindAchievementData(id);
    if (!record) return Promise<>::Rejected(std::make_exception_ptr(ProgressItemNotFound(id)));
    void (ProgressTracker::*apply)(const std::string&, const ClaimAchievementRewardResponse&) =
        &ProgressTracker::ApplyClaim;
    return SendClaim("ClaimAchievementReward",
                     ClaimAchievementRequest{*record, Core::BootConfig::BuildNumber(),
                                             Engine::Device::AppInfo::PackageId()},
                     id, apply);
}

Core::TimeSpan ProgressTracker::GetQuestCooldown(const std::string& id) {
    auto found = TryGetQuest(id);
    if (!found) return Core::TimeSpan::zero();
    const std::int64_t now = ServerNow();
    if (now >= found->data->unlockTimestamp) return Core::TimeSpan::zero();
    return std::chrono::seconds(found->data->unlockTimestamp - now);
}

bool ProgressTracker::IsAnyRewardAvailable(bool& isQuest) {
    isQuest = false;
    if (!localData_) return false;
    for (const auto& record : localData_->quests) {
        auto config = GetQuestConfig(record->id);
        if (config && StatusOf(*record, *config) == ProgressItemStatus::Completed) {
            isQuest = true;
            return true;
        }
    }
    for (const auto& record : localData_->achievements) {
        auto config = GetAchievementConfig(record->id);
        if (config && record->GetStatus(*config) == ProgressItemStatus::Completed) return true;
    }
    return false;
}

}  // namespace Brevanto::ProgressTracker
