#pragma once
// The player's progress on one quest: saved locally, sent with claims, replaced by the
// back-end's copies.

#include <cstdint>
#include <functional>
#include <string>

#include "core/shared/IProgressData.h"

#include "platform/reflect/FieldVisitor.h"

namespace Brevanto::SharedData {

class QuestConfig;

class QuestData : public IProgressData {
public:
    // Server time (Unix seconds) until which a repeatable quest cools down; 0 for none.
    std::int64_t unlockTimestamp = 0;
    std::string id;
    bool rewardClaimed = false;
    int progress = 0;
    int completedTimesAmount = 0;

    std::string GetId() const override { return id; }
    std::pair<int, int> GetProgress(const ProgressItemConfig& config) const override;
    // progress / targetAmount, not clamped; 1 for a target of 0 or less, which is reached at once.
    float GetProgressNormalized(const ProgressItemConfig& config) const override;
    // Reads the current server time from the time source.
    ProgressItemStatus GetStatus(const ProgressItemConfig& config) override;
    ProgressItemStatus GetStatus(const QuestConfig& config, std::int64_t serverNowSeconds);
    int GetReward(const ProgressItemConfig& config) const override;

    // Where GetStatus reads the server's current time (Unix seconds). The application points it
    // at its server-time module; until then it is the device clock, which that module follows.
    using TimeSource = std::function<std::int64_t()>;
    static void SetServerTimeSource(TimeSource source);
    static std::int64_t ServerNow();

    void VisitFields(Engine::Reflect::FieldVisitor& visitor) {
        visitor.Field("unlockTimestamp", unlockTimestamp);
        visitor.Field("id", id);
        visitor.Field("rewardClaimed", rewardClaimed);
        visitor.Field("progress", progress);
        visitor.Field("completedTimesAmount", completedTimesAmount);
    }
};

}  // namespace Brevanto::SharedData
