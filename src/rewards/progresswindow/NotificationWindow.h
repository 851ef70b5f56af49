#pragma once
// NotificationWindow: the toast shown whenever a quest or an achievement becomes ready to claim:
// its heading (quest or achievement), its localized title and its reward. It hides itself after
// stayDuration seconds of real time; its button hides it and, once hidden, opens the
// reward-programme window. It follows the progress tracker from the moment the modules are
// initialised, and announces an item every time an update finds it completed. Main thread only.

#include <string>

#include "core/interfaces/IProgressTracker.h"
#include "platform/engine/Connection.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Routine.h"
#include "platform/engine/WeakHandle.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "ui/windows/WindowWithArgs.h"

namespace Brevanto::ProgressTracker::UI {

struct NotificationArgs {
    bool isQuest = false;
    int reward = 0;
    std::string name;
};

class NotificationWindow : public Windows::WindowWithArgs<NotificationArgs> {
public:
    using Args = NotificationArgs;

    void Init(Windows::WindowsManager* manager) override;
    using Windows::WindowWithArgs<NotificationArgs>::OnStartShowing;
    void OnStartShowing(const Args& args) override;
    void OnHidden() override;
    void OnDestroy() override;

    void OnViewClicked();
    float StayDuration() const { return stayDuration_; }
    Engine::UI::Text* ItemNameText() const { return itemNameText_.Get(); }
    Engine::UI::Text* RewardText() const { return rewardText_.Get(); }
    Engine::GameObject* QuestTitle() const { return questTitle_.Get(); }
    Engine::GameObject* AchievementTitle() const { return achievementTitle_.Get(); }
    Engine::UI::Button* ViewButton() const { return viewButton_.Get(); }

    void VisitFields(Engine::Reflect::FieldVisitor& visitor) override;
    static void DeclareType(Engine::Reflect::TypeBuilder<NotificationWindow>& type);

private:
    void OnModulesInitialized();
    void OnQuestUpdated(const SharedData::QuestData& data);
    void OnAchievementUpdated(const SharedData::AchievementData& data);
    Engine::Routine ShowRoutine(std::uint64_t showing);

    Engine::WeakHandle<Engine::UI::Text> itemNameText_;
    Engine::WeakHandle<Engine::UI::Text> rewardText_;
    Engine::WeakHandle<Engine::UI::Button> viewButton_;
    float stayDuration_ = 0.5f;
    Engine::WeakHandle<Engine::GameObject> questTitle_;
    Engine::WeakHandle<Engine::GameObject> achievementTitle_;

    bool clickedView_ = false;
    Core::IProgressTracker* progressTracker_ = nullptr;
    std::uint64_t showings_ = 0;
    Engine::Connection questUpdated_;
    Engine::Connection achievementUpdated_;
};

}  // namespace Brevanto::ProgressTracker::UI
