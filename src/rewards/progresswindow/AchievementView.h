#pragma once
// AchievementView: an achievement entry; a multi-step achievement also shows its steps as stars
// (all lit once the last step was rewarded).

#include "core/shared/AchievementConfig.h"
#include "core/shared/AchievementData.h"
#include "rewards/progresswindow/BaseProgressView.h"
#include "ui/widgets/StarBar.h"

namespace Brevanto::ProgressTracker::UI {

class AchievementView : public BaseProgressView<SharedData::AchievementConfig, SharedData::AchievementData> {
public:
    void SetStarBar(Utils::UI::StarBar* bar) { starBar_ = bar; }

    void VisitFields(Engine::Reflect::FieldVisitor& visitor) override;
    static void DeclareType(Engine::Reflect::TypeBuilder<AchievementView>& type);

protected:
    void OnSetUp(const Entry& entry) override;

private:
    Engine::WeakHandle<Utils::UI::StarBar> starBar_;
};

}  // namespace Brevanto::ProgressTracker::UI
