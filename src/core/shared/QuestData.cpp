#include "core/shared/QuestData.h"

#include <chrono>
#include <mutex>
#include <stdexcept>

#include "core/shared/QuestConfig.h"

namespace Brevanto::SharedData {

namespace {

const QuestConfig& AsQuest(const ProgressItemConfig& config) {
    const auto* quest = dynamic_cast<const QuestConfig*>(&config);
    if (!quest) throw std::invalid_argument("A quest record needs a quest configuration");
    return *quest;
}

struct TimeSourceSlot {
    std::mutex lock;
    QuestData::TimeSource source;
};

TimeSourceSlot& Slot() {
    static TimeSourceSlot slot;
    return slot;
}

}  // namespace

void QuestData::SetServerTimeSource(TimeSource source) {
    auto& slot = Slot();
    std::lock_guard guard(slot.lock);
    slot.source = std::move(source);
}

std::int64_t QuestData::ServerNow() {
    TimeSource source;
    {
        auto& slot = Slot();
        std::lock_guard guard(slot.lock);
        source = slot.source;
    }
    if (source) return source();
    return std::chrono::duration_cast<std::chrono::seconds>(
               std::chrono::system_clock::now().time_since_epoch())
        .count();
}

std::pair<int, int> QuestData::GetProgress(const ProgressItemConfig& config) const {
    return {progress, AsQuest(config).targetAmount};
}

float QuestData::GetProgressNormalized(const ProgressItemConfig& config) const {
    const int target = AsQuest(config).targetAmount;
    // Back-end data may carry a target of 0: such a quest is complete, not a division by zero.
    if (target <= 0) return 1.0f;
    return static_cast<float>(progress) / static_cast<float>(target);
}

ProgressItemStatus QuestData::GetStatus(const ProgressItemConfig& config) {
    const QuestConfig& quest = AsQuest(config);
    return GetStatus(quest, ServerNow());
}

ProgressItemStatus QuestData::GetStatus(const QuestConfig& config, std::int64_t serverNowSeconds) {
    if (rewardClaimed) {
        if (!config.repeatable) return ProgressItemStatus::Rewarded;
        // The claim of a repeatable quest is spent by the first query that sees it.
        rewardClaimed = false;
        return ProgressItemStatus::Active;
    }
    if (unlockTimestamp != 0 && unlockTimestamp >= serverNowSeconds) return ProgressItemStatus::OnCooldown;
    return progress >= config.targetAmount ? ProgressItemStatus::Completed : ProgressItemStatus::Active;
}

int QuestData::GetReward(const ProgressItemConfig& config) const {
    return AsQuest(config).reward;
}

}  // namespace Brevanto::SharedData
