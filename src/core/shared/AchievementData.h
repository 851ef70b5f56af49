#pragma once
// The player's progress on one achievement: one entry per step reached so far.

#include <string>
#include <vector>

#include "core/shared/IProgressData.h"

#include "platform/reflect/FieldVisitor.h"

namespace Brevanto::SharedData {

class AchievementConfig;

class AchievementData : public IProgressData {
public:
    struct Step {
        bool rewardClaimed = false;
        int progress = 0;

        void VisitFields(Engine::Reflect::FieldVisitor& visitor) {
            visitor.Field("rewardClaimed", rewardClaimed);
            visitor.Field("progress", progress);
        }
    };

    std::vector<Step> steps{Step{}};
    int currentStep = 0;
    std::string id;

    // The entry at currentStep; nullptr when the back-end's copy has no such entry.
    Step* GetCurrentStep();
    const Step* GetCurrentStep() const;

    // The current step is in range when it indexes both the configured steps and the record's
    // own entries; out of range reads as every step done (Rewarded, full progress, no reward).
    std::string GetId() const override { return id; }
    std::pair<int, int> GetProgress(const ProgressItemConfig& config) const override;
    float GetProgressNormalized(const ProgressItemConfig& config) const override;
    ProgressItemStatus GetStatus(const ProgressItemConfig& config) override;
    int GetReward(const ProgressItemConfig& config) const override;

    void VisitFields(Engine::Reflect::FieldVisitor& visitor) {
        visitor.Field("steps", steps);
        visitor.Field("currentStep", currentStep);
        visitor.Field("id", id);
    }

private:
    static const AchievementConfig& AsAchievement(const ProgressItemConfig& config);
    bool InRange(const AchievementConfig& config) const;
};

}  // namespace Brevanto::SharedData
