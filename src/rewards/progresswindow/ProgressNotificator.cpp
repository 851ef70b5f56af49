/*
 * Reduces both kinds of tracker update to one question, whether any reward can be claimed, and
 * sets the object's active state from the answer. The tracker pointer is kept together with the
 * generation of the application that supplied it, and the check compares that generation before it
 * uses the pointer.
 */
#include "rewards/progresswindow/ProgressNotificator.h"

#include "core/AppBase.h"
#include "platform/engine/GameObject.h"
#include "platform/reflect/Registry.h"
#include "platform/reflect/TypeBuilder.h"

namespace Brevanto::ProgressTracker::UI {

void ProgressNotificator::Awake() {
    GameObject()->SetActive(false);
    Core::App<>::WaitForState(Core::AppState::ModulesInitialized, [self = WeakAs<ProgressNotificator>()] {
        if (ProgressNotificator* badge = self.Get()) badge->OnModulesInitialized();
    });
}

void ProgressNotificator::OnModulesInitialized() {
    Core::IApp* app = Core::App<>::Core();
    progressTracker_ = app != nullptr ? app->GetModule<Core::IProgressTracker>() : nullptr;
    if (progressTracker_ == nullptr) return;
    generation_ = Core::App<>::Generation();
    achievementUpdated_ =
        progressTracker_->OnAchievementUpdated().Subscribe(this, &ProgressNotificator::OnAchievementUpdated);
    questUpdated_ = progressTracker_->OnQuestUpdated().Subscribe(this, &ProgressNotificator::OnQuestUpdated);
    // Rewards that were already claimable before the subscriptions need not bring an update, so
    // the first check is made directly.
    CheckAvaialbility();
}

void ProgressNotificator::OnAchievementUpdated(const SharedData::AchievementData& /*data*/) {
    CheckAvaialbility();
}

void ProgressNotificator::OnQuestUpdated(const SharedData::QuestData& /*data*/) {
    CheckAvaialbility();
}

void ProgressNotificator::CheckAvaialbility() {
    // The tracker of an application unloaded since is gone.
    if (progressTracker_ == nullptr || Core::App<>::Core() == nullptr ||
        Core::App<>::Generation() != generation_)
        return;
    // The call fills this in to tell quests from achievements; the badge shows for either, so the
    // value is not read.
    bool isQuest = false;
    GameObject()->SetActive(progressTracker_->IsAnyRewardAvailable(isQuest));
}

void ProgressNotificator::OnDestroy() {
    achievementUpdated_ = {};
    questUpdated_ = {};
}

void ProgressNotificator::DeclareType(Engine::Reflect::TypeBuilder<ProgressNotificator>& type) {
    type.template Base<Engine::Behaviour>();
}

}  // namespace Brevanto::ProgressTracker::UI
