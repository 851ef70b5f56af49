/*
 * Drives a tabbed window from a progress tracker passed in at each showing and an offer wall
 * looked up once the modules are ready. Showing, resuming and tab clicks all end in the same tab
 * switch, which starts a request for the chosen tab's list; the answer fills that panel's element
 * set. Answers arrive through promises and reach the window by weak handles, since it may be gone
 * by then. A single loading flag is set and cleared along the way, and the per-frame update fades
 * the icon towards it.
 */
#include "rewards/progresswindow/ProgressTrackerWindow.h"

#include <utility>
#include <vector>

#include "core/AppBase.h"
#include "core/IBoot.h"
#include "core/interfaces/IOfferWall.h"
#include "core/interfaces/IWindowsManager.h"
#include "platform/engine/Mathf.h"
#include "platform/engine/Time.h"
#include "platform/log/Log.h"
#include "platform/reflect/FieldVisitor.h"
#include "platform/reflect/HandleTraits.h"
#include "platform/reflect/MathTraits.h"
#include "platform/reflect/Registry.h"
#include "platform/reflect/TypeBuilder.h"
#include "promise/ExceptionMessage.h"
#include "rewards/progresswindow/AchievementView.h"
#include "rewards/progresswindow/OfferView.h"
#include "rewards/progresswindow/QuestView.h"
#include "ui/stock/PopUpWindow.h"
#include "ui/windows/WindowsManager.h"

namespace Brevanto::ProgressTracker::UI {

namespace {

void Activate(Engine::GameObject* object) {
    if (object != nullptr) object->SetActive(true);
}

}  // namespace

void ProgressTrackerWindow::Init(Windows::WindowsManager* manager) {
    WindowWithArgs::Init(manager);
    if (Engine::UI::CanvasGroup* icon = loadingIcon_.Get()) {
        icon->SetAlpha(1.0f);
        Activate(icon->GameObject());
    }
    // The panel objects are all switched on here; which one is shown is settled later by the tab
    // switch.
    for (TabPanel* panel : {questsPanel_.Get(), achievementsPanel_.Get(), offerWallPanel_.Get()})
        if (panel != nullptr) Activate(panel->GameObject());
    if (Core::IApp* app = Core::App<>::Core(); app != nullptr && app->Boot() != nullptr)
        resumed_ = app->Boot()->OnResumed().Subscribe(this, &ProgressTrackerWindow::OnResumed);
    Engine::UI::Button* close = closeReconnectButton_.Get();
    // The window's own close button already hides it.
    if (close != nullptr && close != CloseButton())
        close->OnClick().AddListener([self = WeakAs<ProgressTrackerWindow>()] {
            if (ProgressTrackerWindow* window = self.Get()) window->Hide();
        });
    if (Engine::GameObject* external = externalOfferWallButton_.Get())
        if (auto* button = external->GetComponent<Engine::UI::Button>())
            button->OnClick().AddListener([self = WeakAs<ProgressTrackerWindow>()] {
                if (ProgressTrackerWindow* window = self.Get()) window->OnExternalOfferWallClicked();
            });
    // Panels get their click handler only once the modules are ready, because whether there is an
    // offer wall is one of the values handed to them.
    Core::App<>::WaitForState(Core::AppState::ModulesInitialized, [self = WeakAs<ProgressTrackerWindow>()] {
        if (ProgressTrackerWindow* window = self.Get()) window->OnModulesInitialized();
    });
    loading_ = true;
}

void ProgressTrackerWindow::OnModulesInitialized() {
    Core::IApp* app = Core::App<>::Core();
    offerWall_ = app != nullptr ? app->GetModule<Core::ICustomOfferWall>() : nullptr;
    // One handler serves all three panels; the tab passed in tells them apart.
    auto click = [self = WeakAs<ProgressTrackerWindow>()](TabPanel& tab) {
        if (ProgressTrackerWindow* window = self.Get()) window->OnTabPanelClick(tab);
    };
    if (TabPanel* panel = achievementsPanel_.Get())
        panel->Init(click, true, selectedColor_, unselectedColor_);
    if (TabPanel* panel = questsPanel_.Get()) panel->Init(click, true, selectedColor_, unselectedColor_);
    if (TabPanel* panel = offerWallPanel_.Get())
        panel->Init(click, offerWall_ != nullptr, selectedColor_, unselectedColor_);
    SetOfferWallMessage("");
}

void ProgressTrackerWindow::OnStartShowing(Core::IProgressTracker* const& progressTracker) {
    WindowWithArgs::OnStartShowing(progressTracker);
    const float now = Engine::Time::RealtimeSinceStartup();
    // Showing the window again within the interval skips the refresh. A null tracker leaves the
    // stored time untouched, so it does not use up the interval.
    if (now - lastRefreshTime_ > REFRESH_INTERVAL_SECONDS && progressTracker != nullptr) {
        lastRefreshTime_ = now;
        progressTracker->RefreshCredits();
    }
    // The window subscribes once per application: a later showing with a live tracker keeps the
    // existing connections, so an update is not handled twice. After a reload the pointer is stale
    // and everything is taken anew.
    if (progressTracker_ == nullptr || !TrackerAlive()) {
        progressTracker_ = progressTracker;
        trackerGeneration_ = Core::App<>::Generation();
        if (progressTracker_ != nullptr) {
            claimError_ =
                progressTracker_->OnClaimError().Subscribe(this, &ProgressTrackerWindow::OnClaimError);
            achievementUpdated_ = progressTracker_->OnAchievementUpdated().Subscribe(
                this, &ProgressTrackerWindow::OnAchievementUpdated);
            questUpdated_ =
                progressTracker_->OnQuestUpdated().Subscribe(this, &ProgressTrackerWindow::OnQuestUpdated);
        }
    }
    if (TabPanel* tab = GetTabToShow()) OnTabPanelClick(*tab);
}

// Compares generations without touching the tracker itself, since the pointer may belong to an
// application that has been unloaded. Call it before each use of the stored pointer.
bool ProgressTrackerWindow::TrackerAlive() const {
    return progressTracker_ != nullptr && Core::App<>::Core() != nullptr &&
           Core::App<>::Generation() == trackerGeneration_;
}

// A claimable reward wins over the tab the user last had open; with none, that last tab returns,
// and the first time it is the achievements. The result is null if the chosen panel is not set.
TabPanel* ProgressTrackerWindow::GetTabToShow() {
    bool isQuest = false;
    if (TrackerAlive() && progressTracker_->IsAnyRewardAvailable(isQuest))
        return isQuest ? questsPanel_.Get() : achievementsPanel_.Get();
    if (TabPanel* active = activeTabPanel_.Get()) return active;
    return achievementsPanel_.Get();
}

void ProgressTrackerWindow::OnTabPanelClick(TabPanel& tab) {
    // Hiding comes before showing because both may be the same panel: a click on the open tab
    // hides it, shows it again and reloads its list.
    if (TabPanel* active = activeTabPanel_.Get()) active->Hide();
    if (Engine::GameObject* external = externalOfferWallButton_.Get()) {
        Core::IApp* app = Core::App<>::Core();
        // The button needs both a tab that asks for it and an external offer wall module to open.
        external->SetActive(tab.ShowExternalOfferWallButton() && app != nullptr &&
                            app->GetModule<Core::IOfferWall>() != nullptr);
    }
    activeTabPanel_ = &tab;
    tab.Show();
    if (&tab == achievementsPanel_.Get())
        UpdateAchievements();
    else if (&tab == questsPanel_.Get())
        UpdateQuests();
    else if (&tab == offerWallPanel_.Get())
        UpdateOfferWall();
}

void ProgressTrackerWindow::UpdateAchievements() {
    if (!TrackerAlive()) return;
    // The list may arrive after the window is destroyed, so the callback looks the window up again
    // instead of capturing it directly.
    progressTracker_->GetAchievements()->Done(
        [self = WeakAs<ProgressTrackerWindow>()](const std::vector<Core::AchievementEntry>& entries) {
            ProgressTrackerWindow* window = self.Get();
            if (window == nullptr) return;
            if (TabPanel* panel = window->achievementsPanel_.Get())
                if (Utils::UI::ElementSet* set = panel->ElementSet()) set->SetUp<AchievementView>(entries);
            window->loading_ = false;
        });
}

void ProgressTrackerWindow::UpdateQuests() {
    if (!TrackerAlive()) return;
    progressTracker_->GetQuests()->Done(
        [self = WeakAs<ProgressTrackerWindow>()](const std::vector<Core::QuestEntry>& entries) {
            ProgressTrackerWindow* window = self.Get();
            if (window == nullptr) return;
            if (TabPanel* panel = window->questsPanel_.Get())
                if (Utils::UI::ElementSet* set = panel->ElementSet()) set->SetUp<QuestView>(entries);
            window->loading_ = false;
        });
}

void ProgressTrackerWindow::UpdateOfferWall() {
    TabPanel* panel = offerWallPanel_.Get();
    Utils::UI::ElementSet* set = panel != nullptr ? panel->ElementSet() : nullptr;
    if (set != nullptr) set->Clear();
    SetOfferWallMessage("");
    // Numbers each request so that only the latest answer counts. If the tab is clicked again
    // while request 1 is open, the counter becomes 2; answer 1 then finds 2 instead of 1 and is
    // dropped, and answer 2 fills the list. Counting before the null test also outdates older
    // requests.
    const std::uint64_t fetch = ++offerFetch_;
    if (offerWall_ == nullptr) {
        // Nothing to fetch from: an empty list, not a loading look.
        loading_ = false;
        return;
    }
    // Set before the callbacks are attached, so that a callback clearing the flag has the last
    // word.
    loading_ = true;
    auto self = WeakAs<ProgressTrackerWindow>();
    Promises::IPromisePtr<> fetched;
    // An exception thrown by the call itself becomes a rejected promise, so it takes the same path
    // as a failed fetch: a log line and a message in the tab.
    try {
        fetched = offerWall_->FetchOffersData();
    } catch (...) {
        fetched = Promises::Promise<>::Rejected(std::current_exception());
    }
    // A null promise is treated as a failure too, which makes the calls below valid.
    if (!fetched)
        fetched = Promises::Promise<>::Rejected(std::make_exception_ptr(std::runtime_error("no answer")));
    fetched->Done([self, fetch] {
        ProgressTrackerWindow* window = self.Get();
        // The wall is tested again because the list is read from it now, not from the promise,
        // which carries no value.
        if (window == nullptr || window->offerFetch_ != fetch || window->offerWall_ == nullptr) return;
        if (TabPanel* offers = window->offerWallPanel_.Get())
            if (Utils::UI::ElementSet* list = offers->ElementSet())
                list->SetUp<Quarvex::UI::OfferView>(window->offerWall_->GetOffers());
        window->loading_ = false;
    });
    fetched->Catch([self, fetch](std::exception_ptr error) {
        ProgressTrackerWindow* window = self.Get();
        if (window == nullptr || window->offerFetch_ != fetch) return;
        const std::string why = Promises::ExceptionMessage(error);
        Engine::Log::Warning("ProgressTrackerWindow: the offers could not be fetched: " + why);
        window->SetOfferWallMessage(OFFERS_FAILED_TEXT + why);
        window->loading_ = false;
    });
}

// An empty text also switches the message object off, so clearing and hiding are one call.
void ProgressTrackerWindow::SetOfferWallMessage(const std::string& text) {
    if (Engine::UI::Text* message = offerWallMessage_.Get()) {
        message->SetText(text);
        message->GameObject()->SetActive(!text.empty());
    }
}

// The pop-up gets a fixed key whatever the error was, and nothing appears without a window
// manager.
void ProgressTrackerWindow::OnClaimError(std::exception_ptr /*error*/) {
    if (Windows::WindowsManager* manager = Manager())
        manager->Show<Utils::UI::PopUpWindow, std::string>(CLAIM_ERROR_KEY);
}

// The changed entry is not patched in; the whole list is requested again, whichever tab is open.
void ProgressTrackerWindow::OnAchievementUpdated(const SharedData::AchievementData& /*data*/) {
    UpdateAchievements();
}

void ProgressTrackerWindow::OnQuestUpdated(const SharedData::QuestData& /*data*/) {
    UpdateQuests();
}

void ProgressTrackerWindow::OnResumed() {
    // Runs the showing steps again with the same tracker. Credits are refreshed if the interval
    // has passed, and the tab is chosen anew, so a reward that became claimable meanwhile can
    // switch tabs.
    if (IsShown()) OnStartShowing(Arguments());
}

void ProgressTrackerWindow::OnExternalOfferWallClicked() {
    Core::IApp* app = Core::App<>::Core();
    if (Core::IOfferWall* wall = app != nullptr ? app->GetModule<Core::IOfferWall>() : nullptr) wall->Show();
}

void ProgressTrackerWindow::Update() {
    if (!IsShown()) return;
    Engine::UI::CanvasGroup* icon = loadingIcon_.Get();
    if (icon == nullptr) return;
    const float target = loading_ ? 1.0f : 0.0f;
    const float alpha = icon->Alpha();
    if (alpha == target) return;
    // Moves a share of the remaining distance each frame: at 60 frames a second t is 1/3, so a
    // fade from 1 goes to 0.67, then 0.44. From 0.05 seconds a frame upwards t is 1 and the fade
    // ends at once. Unscaled time keeps it moving while game time is paused.
    const float t = Engine::Mathf::Clamp01(Engine::Time::UnscaledDeltaTime() * 20.0f);
    float next = alpha + (target - alpha) * t;
    // The fade ends instead of creeping towards its end for ever.
    if (std::abs(next - target) < 0.002f) next = target;
    icon->SetAlpha(next);
}

void ProgressTrackerWindow::OnDestroy() {
    // The connections were made with a plain pointer to this window, unlike the weak handles
    // elsewhere, so they are let go before the base class is torn down.
    claimError_ = {};
    achievementUpdated_ = {};
    questUpdated_ = {};
    resumed_ = {};
    WindowWithArgs::OnDestroy();
}

void ProgressTrackerWindow::VisitFields(Engine::Reflect::FieldVisitor& visitor) {
    // The base class visits its own fields first; the names below are the keys under which a
    // visitor sees the panels, colours and buttons.
    WindowWithArgs::VisitFields(visitor);
    visitor.Field("achievementsPanel", achievementsPanel_);
    visitor.Field("questsPanel", questsPanel_);
    visitor.Field("offerWallPanel", offerWallPanel_);
    visitor.Field("externalOfferWallButton", externalOfferWallButton_);
    visitor.Field("loadingIcon", loadingIcon_);
    visitor.Field("selectedColor", selectedColor_);
    visitor.Field("unselectedColor", unselectedColor_);
    visitor.Field("closeReconnectButton", closeReconnectButton_);
    visitor.Field("offerWallMessage", offerWallMessage_);
}

void ProgressTrackerWindow::DeclareType(Engine::Reflect::TypeBuilder<ProgressTrackerWindow>& type) {
    type.template Base<Windows::Window>();
}

}  // namespace Brevanto::ProgressTracker::UI
