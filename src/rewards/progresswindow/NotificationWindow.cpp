#include "rewards/progresswindow/NotificationWindow.h"

#include <utility>
#include <vector>

#include "core/AppBase.h"
#include "core/interfaces/ILocalizationManager.h"
#include "core/interfaces/IWindowsManager.h"
#include "platform/reflect/FieldVisitor.h"
#include "platform/reflect/HandleTraits.h"
#include "platform/reflect/Registry.h"
#include "platform/reflect/TypeBuilder.h"
#include "rewards/progresswindow/ProgressTrackerWindow.h"
#include "ui/windows/WindowsManager.h"

namespace Brevanto::ProgressTracker::UI {

namespace {

using SharedData::ProgressItemStatus;

std::string LocalizedTitle(const std::string& key, int target) {
    Core::IApp* app = Core::App<>::Core();
    Core::ILocalizationManager* local = app != nullptr ? app->Local() : nullptr;
    if (local == nullptr) return key;
    return local->GetText(key, {Core::TextArg(target)});
}

}  // namespace

void NotificationWindow::Init(Windows::WindowsManager* manager) {
    WindowWithArgs::Init(manager);
    if (Engine::UI::Button* view = viewButton_.Get())
        view->OnClick().AddListener([self = WeakAs<NotificationWindow>()] {
            if (NotificationWindow* window = self.Get()) window->OnViewClicked();
        });
    Core::App<>::WaitForState(Core::AppState::ModulesInitialized, [self = WeakAs<NotificationWindow>()] {
        if (NotificationWindow* window = self.Get()) window->OnModulesInitialized();
    });
}

void NotificationWindow::OnModulesInitialized() {
    Core::IApp* app = Core::App<>::Core();
    progressTracker_ = app != nullptr ? app->GetModule<Core::IProgressTracker>() : nullptr;
    if (progressTracker_ == nullptr) return;
    achievementUpdated_ =
        progressTracker_->OnAchievementUpdated().Subscribe(this, &NotificationWindow::OnAchievementUpdated);
    questUpdated_ = progressTracker_->OnQuestUpdated().Subscribe(this, &NotificationWindow::OnQuestUpdated);
}

void NotificationWindow::OnQuestUpdated(const SharedData::QuestData& data) {
    if (progressTracker_ == nullptr ||
        progressTracker_->GetQuestStatus(data.id) != ProgressItemStatus::Completed)
        return;
    std::shared_ptr<SharedData::QuestConfig> config = progressTracker_->GetQuestConfig(data.id);
    if (config == nullptr) return;
    Show(Args{true, config->reward, LocalizedTitle(config->titleKey, config->targetAmount)});
}

void NotificationWindow::OnAchievementUpdated(const SharedData::AchievementData& data) {
    if (progressTracker_ == nullptr ||
        progressTracker_->GetAchievementStatus(data.id) != ProgressItemStatus::Completed)
        return;
    std::shared_ptr<SharedData::AchievementConfig> config = progressTracker_->GetAchievementConfig(data.id);
    // A record whose step the configuration does not have announces nothing.
    if (config == nullptr || data.currentStep < 0 ||
        data.currentStep >= static_cast<int>(config->steps.size()))
        return;
    const auto& step = config->steps[static_cast<std::size_t>(data.currentStep)];
    Show(Args{false, step.reward, LocalizedTitle(config->titleKey, step.targetAmount)});
}

void NotificationWindow::OnStartShowing(const Args& args) {
    WindowWithArgs::OnStartShowing(args);
    if (Engine::GameObject* quest = questTitle_.Get()) quest->SetActive(args.isQuest);
    if (Engine::GameObject* achievement = achievementTitle_.Get()) achievement->SetActive(!args.isQuest);
    if (Engine::UI::Text* name = itemNameText_.Get()) name->SetText(args.name);
    if (Engine::UI::Text* reward = rewardText_.Get()) reward->SetText(std::to_string(args.reward));
    clickedView_ = false;
    StartRoutine(ShowRoutine(++showings_));
}

Engine::Routine NotificationWindow::ShowRoutine(std::uint64_t showing) {
    co_await Engine::WaitForSecondsRealtime{stayDuration_};
    // A later showing has its own stay.
    if (IsShown() && showing == showings_) Hide();
}

void NotificationWindow::OnViewClicked() {
    clickedView_ = true;
    Hide();
}

void NotificationWindow::OnHidden() {
    WindowWithArgs::OnHidden();
    if (!clickedView_) return;
    clickedView_ = false;
    Core::IApp* app = Core::App<>::Core();
    Core::IProgressTracker* tracker = app != nullptr ? app->GetModule<Core::IProgressTracker>() : nullptr;
    if (Windows::WindowsManager* manager = Manager())
        manager->Show<ProgressTrackerWindow, Core::IProgressTracker*>(tracker);
}

void NotificationWindow::OnDestroy() {
    questUpdated_ = {};
    achievementUpdated_ = {};
    WindowWithArgs::OnDestroy();
}

void NotificationWindow::VisitFields(Engine::Reflect::FieldVisitor& visitor) {
    WindowWithArgs::VisitFields(visitor);
    visitor.Field("itemNameText", itemNameText_);
    visitor.Field("rewardText", rewardText_);
    visitor.Field("viewButton", viewButton_);
    visitor.Field("stayDuration", stayDuration_);
    visitor.Field("questTitle", questTitle_);
    visitor.Field("achievementTitle", achievementTitle_);
}

void NotificationWindow::DeclareType(Engine::Reflect::TypeBuilder<NotificationWindow>& type) {
    type.template Base<Windows::Window>();
}

}  // namespace Brevanto::ProgressTracker::UI
