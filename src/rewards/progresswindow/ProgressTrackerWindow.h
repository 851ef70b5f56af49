#pragma once
// ProgressTrackerWindow: the reward-programme window. Three tabs (achievements, quests and the
// product's own offer wall), each a TabPanel with one element list; a loading icon that fades in
// while a list is fetched; the claim-error pop-up; the balance re-read when it opens (at most once
// per 5 s of real time). It is shown with the progress tracker as its argument and takes the
// tracker's events at its first opening, for good: from then on every failed claim shows the
// "generic_error" pop-up (also while the window is hidden) and every quest or achievement update
// rebuilds that list from a fresh read of the tracker, whichever tab shows.
//
// The offer tab's button shows only with an ICustomOfferWall module. An offer fetch that fails
// ends the loading look and says why in the tab's message label, instead of turning for ever.
// Main thread only.

#include <exception>
#include <string>

#include "core/interfaces/ICustomOfferWall.h"
#include "core/interfaces/IProgressTracker.h"
#include "platform/engine/Color.h"
#include "platform/engine/Connection.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/WeakHandle.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Text.h"
#include "rewards/progresswindow/TabPanel.h"
#include "ui/windows/WindowWithArgs.h"

namespace Brevanto::ProgressTracker::UI {

class ProgressTrackerWindow : public Windows::WindowWithArgs<Core::IProgressTracker*> {
public:
    static constexpr float REFRESH_INTERVAL_SECONDS = 5.0f;
    static constexpr const char* CLAIM_ERROR_KEY = "generic_error";
    static constexpr const char* OFFERS_FAILED_TEXT = "Offers could not be loaded: ";

    using Windows::WindowWithArgs<Core::IProgressTracker*>::OnStartShowing;
    void Init(Windows::WindowsManager* manager) override;
    void OnStartShowing(Core::IProgressTracker* const& progressTracker) override;
    void Update() override;
    void OnDestroy() override;

    // What a player sees, for tests and the demo.
    TabPanel* AchievementsPanel() const { return achievementsPanel_.Get(); }
    TabPanel* QuestsPanel() const { return questsPanel_.Get(); }
    TabPanel* OfferWallPanel() const { return offerWallPanel_.Get(); }
    TabPanel* ActiveTabPanel() const { return activeTabPanel_.Get(); }
    Engine::UI::CanvasGroup* LoadingIcon() const { return loadingIcon_.Get(); }
    Engine::GameObject* ExternalOfferWallButton() const { return externalOfferWallButton_.Get(); }
    Engine::UI::Text* OfferWallMessage() const { return offerWallMessage_.Get(); }
    bool Loading() const { return loading_; }
    Core::ICustomOfferWall* OfferWall() const { return offerWall_; }

    void OnTabPanelClick(TabPanel& tab);

    void VisitFields(Engine::Reflect::FieldVisitor& visitor) override;
    static void DeclareType(Engine::Reflect::TypeBuilder<ProgressTrackerWindow>& type);

private:
    void OnModulesInitialized();
    TabPanel* GetTabToShow();
    void UpdateAchievements();
    void UpdateQuests();
    void UpdateOfferWall();
    void OnClaimError(std::exception_ptr error);
    void OnAchievementUpdated(const SharedData::AchievementData& data);
    void OnQuestUpdated(const SharedData::QuestData& data);
    void OnResumed();
    void OnExternalOfferWallClicked();
    void SetOfferWallMessage(const std::string& text);
    // The tracker's events come from the application that made them: one that was unloaded
    // since is forgotten.
    bool TrackerAlive() const;

    Engine::WeakHandle<TabPanel> achievementsPanel_;
    Engine::WeakHandle<TabPanel> questsPanel_;
    Engine::WeakHandle<TabPanel> offerWallPanel_;
    Engine::WeakHandle<Engine::GameObject> externalOfferWallButton_;
    Engine::WeakHandle<Engine::UI::CanvasGroup> loadingIcon_;
    Engine::Color selectedColor_{1.0f, 1.0f, 1.0f, 1.0f};
    Engine::Color unselectedColor_{0.5f, 0.5f, 0.5f, 1.0f};
    Engine::WeakHandle<Engine::UI::Button> closeReconnectButton_;
    Engine::WeakHandle<Engine::UI::Text> offerWallMessage_;

    Core::IProgressTracker* progressTracker_ = nullptr;
    std::uint64_t trackerGeneration_ = 0;
    Core::ICustomOfferWall* offerWall_ = nullptr;
    float lastRefreshTime_ = 0.0f;
    bool loading_ = true;
    Engine::WeakHandle<TabPanel> activeTabPanel_;
    // Counts offer fetches: the answer of an older one is dropped.
    std::uint64_t offerFetch_ = 0;

    Engine::Connection claimError_;
    Engine::Connection achievementUpdated_;
    Engine::Connection questUpdated_;
    Engine::Connection resumed_;
};

}  // namespace Brevanto::ProgressTracker::UI
