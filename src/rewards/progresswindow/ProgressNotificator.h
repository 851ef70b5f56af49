#pragma once
// ProgressNotificator: a badge that is visible exactly while some quest or achievement reward can
// be claimed. It hides itself when made, then follows the progress tracker's updates once the
// modules are initialised; without a tracker it stays hidden.

#include <cstdint>

#include "core/interfaces/IProgressTracker.h"
#include "platform/engine/Behaviour.h"
#include "platform/engine/Connection.h"
#include "platform/reflect/TypeBuilder.h"

namespace Brevanto::ProgressTracker::UI {

class ProgressNotificator : public Engine::Behaviour {
public:
    void Awake() override;
    void OnDestroy() override;
    void CheckAvaialbility();

    static void DeclareType(Engine::Reflect::TypeBuilder<ProgressNotificator>& type);

private:
    void OnModulesInitialized();
    void OnAchievementUpdated(const SharedData::AchievementData& data);
    void OnQuestUpdated(const SharedData::QuestData& data);

    Core::IProgressTracker* progressTracker_ = nullptr;
    std::uint64_t generation_ = 0;
    Engine::Connection achievementUpdated_;
    Engine::Connection questUpdated_;
};

}  // namespace Brevanto::ProgressTracker::UI
