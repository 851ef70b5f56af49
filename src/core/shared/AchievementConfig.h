#pragma once
// An achievement: a ladder of steps, each with its own target and reward.

#include <vector>

#include "core/shared/AchievementData.h"
#include "core/shared/ProgressItemConfig.h"

#include "platform/reflect/FieldVisitor.h"

namespace Brevanto::SharedData {

class AchievementConfig : public ProgressItemConfig {
public:
    struct StepConfig {
        int reward = 0;
        int startAmount = 0;
        int targetAmount = 0;

        void VisitFields(Engine::Reflect::FieldVisitor& visitor) {
            visitor.Field("reward", reward);
            visitor.Field("startAmount", startAmount);
            visitor.Field("targetAmount", targetAmount);
        }
    };

    std::vector<StepConfig> steps{StepConfig{}};
    // Progress past a step's target carries into the next step (the progress tracker applies it).
    bool allowOvershoot = false;

    // A fresh record: step 0, one entry starting at the first step's startAmount (0 when the
    // configuration has no steps).
    AchievementData CreateAchievement() const;

    void VisitFields(Engine::Reflect::FieldVisitor& visitor) override {
        ProgressItemConfig::VisitFields(visitor);
        visitor.Field("steps", steps);
        visitor.Field("allowOvershoot", allowOvershoot);
    }
};

}  // namespace Brevanto::SharedData
