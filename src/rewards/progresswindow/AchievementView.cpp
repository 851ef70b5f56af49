#include "rewards/progresswindow/AchievementView.h"

#include "platform/reflect/Registry.h"
#include "platform/reflect/TypeBuilder.h"

namespace Brevanto::ProgressTracker::UI {

void AchievementView::OnSetUp(const Entry& entry) {
    BaseSetUp(entry);
    Utils::UI::StarBar* bar = starBar_.Get();
    if (bar == nullptr || entry.config == nullptr || entry.data == nullptr) return;
    const int steps = static_cast<int>(entry.config->steps.size());
    bar->Owner()->SetActive(steps > 1);
    const bool rewarded = entry.data->GetStatus(*entry.config) == SharedData::ProgressItemStatus::Rewarded;
    bar->SetUp({rewarded ? steps : entry.data->currentStep, steps});
}

void AchievementView::VisitFields(Engine::Reflect::FieldVisitor& visitor) {
    BaseProgressView::VisitFields(visitor);
    visitor.Field("starBar", starBar_);
}

void AchievementView::DeclareType(Engine::Reflect::TypeBuilder<AchievementView>& type) {
    type.template Base<BaseProgressView::Base>();
}

}  // namespace Brevanto::ProgressTracker::UI
