#pragma once
// A quest: one target, possibly repeatable after a cooldown the back-end computes.

#include <string>
#include <vector>

#include "core/shared/ProgressItemConfig.h"
#include "core/shared/QuestData.h"

#include "platform/reflect/FieldVisitor.h"

namespace Brevanto::SharedData {

class QuestConfig : public ProgressItemConfig {
public:
    int targetAmount = 0;
    bool autoStart = false;
    // Carried for the back-end; not read by the client.
    std::vector<std::string> questsToUnlock;
    bool repeatable = false;
    // Carried for the back-end, which fills QuestData::unlockTimestamp.
    int cooldownHours = 0;
    int reward = 0;

    // A fresh record for this quest: no progress, nothing claimed, no cooldown.
    QuestData CreateQuest() const;

    void VisitFields(Engine::Reflect::FieldVisitor& visitor) override {
        ProgressItemConfig::VisitFields(visitor);
        visitor.Field("targetAmount", targetAmount);
        visitor.Field("autoStart", autoStart);
        visitor.Field("questsToUnlock", questsToUnlock);
        visitor.Field("repeatable", repeatable);
        visitor.Field("cooldownHours", cooldownHours);
        visitor.Field("reward", reward);
    }
};

}  // namespace Brevanto::SharedData
