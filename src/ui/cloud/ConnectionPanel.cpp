/*
 * Keeps a panel in step with the authentication module's connection flag and with running login
 * attempts. Awake puts the work off until the modules are initialized; SetUp then finds the
 * module, subscribes and sets the first look. From there SetConnected switches the two object
 * sets, while SetConnecting independently switches icon, button and status text. Callbacks that
 * may come late hold a weak handle to the panel, but the flag subscription holds a plain pointer,
 * so StopFollowing has to remove it on destruction.
 */
#include "ui/cloud/ConnectionPanel.h"

#include "core/AppBase.h"
#include "core/AppState.h"
#include "core/IApp.h"
#include "core/interfaces/ITimer.h"
#include "platform/reflect/FieldVisitor.h"
#include "platform/reflect/Registry.h"
#include "platform/reflect/TypeBuilder.h"
#include "promise/Promise.h"
#include "ui/stock/LocalizedLabel.h"

namespace Brevanto::Utils::UI {

// Must run before SetUp, which attaches the click listener to the button known at that moment; a
// button assigned later would get none. The parts are kept as weak handles, so each use has to
// allow for a part that is gone.
void ConnectionPanel::SetParts(const Parts& parts) {
    connectedState_.assign(parts.connectedState.begin(), parts.connectedState.end());
    disconnectedState_.assign(parts.disconnectedState.begin(), parts.disconnectedState.end());
    reconnectButton_ = parts.reconnectButton;
    connectingIcon_ = parts.connectingIcon;
    statusText_ = parts.statusText;
}

void ConnectionPanel::Awake() {
    // The panel can be destroyed before the modules are up; the handle is then empty and SetUp is
    // skipped.
    Core::App<>::WaitForState(Core::AppState::ModulesInitialized, [self = WeakAs<ConnectionPanel>()] {
        if (ConnectionPanel* panel = self.Get()) panel->SetUp();
    });
}

void ConnectionPanel::SetUp() {
    Core::IApp* app = Core::App<>::Core();
    cloud_ = app != nullptr ? app->GetModule<Core::ICloudAuthentication>() : nullptr;
    if (cloud_ == nullptr) {
        // cloud_ stays null from here on, so OnReconnectClick does nothing and StopFollowing has
        // no module to leave.
        GameObject()->SetActive(false);
        return;
    }
    appGeneration_ = Core::App<>::Generation();
    // StopFollowing has to pass the same object and method pair to take this handler off again.
    cloud_->Connected().AddOnValueChanged(
        Core::ValueHanlder<bool>(this, &ConnectionPanel::Connected_OnValueChanged));
    if (Engine::UI::Button* button = reconnectButton_.Get())
        clickListener_ = button->OnClick().AddListener([self = WeakAs<ConnectionPanel>()] {
            if (ConnectionPanel* panel = self.Get()) panel->OnReconnectClick();
        });
    SetConnected(cloud_->Connected().Value());
    loginAttempt_ = cloud_->OnLoginAttempt().Subscribe(this, &ConnectionPanel::Cloud_OnLoginAttempt);
    SetLocalizedText(statusText_.Get(), CONNECTION_LOST_KEY);
    SetConnecting(false);
}

void ConnectionPanel::OnDestroy() {
    StopFollowing();
}

void ConnectionPanel::StopFollowing() {
    // The module may be gone along with its application, so cloud_ is used only while the
    // application it came from is still running. Set up under generation 3 and destroyed under
    // generation 4, the panel merely drops the pointer.
    if (cloud_ != nullptr && Core::App<>::Core() != nullptr && Core::App<>::Generation() == appGeneration_)
        cloud_->Connected().RemoveOnValueChanged(
            Core::ValueHanlder<bool>(this, &ConnectionPanel::Connected_OnValueChanged));
    cloud_ = nullptr;
    loginAttempt_.Disconnect();
    if (Engine::UI::Button* button = reconnectButton_.Get()) button->OnClick().RemoveListener(clickListener_);
    clickListener_ = 0;
}

void ConnectionPanel::SetConnected(bool connected) {
    // Disconnected first: an object in both sets ends up showing exactly while connected.
    for (auto& handle : disconnectedState_)
        if (Engine::GameObject* object = handle.Get()) object->SetActive(!connected);
    // With connected true, an object in both sets is hidden above and shown here; with false it is
    // shown above and hidden here.
    for (auto& handle : connectedState_)
        if (Engine::GameObject* object = handle.Get()) object->SetActive(connected);
}

void ConnectionPanel::Connected_OnValueChanged(bool connected) {
    SetConnected(connected);
    if (connecting_ && !ownRace_) SetConnecting(false);
}

// The idle text is the connection-lost one even while connected, so hiding it then is left to the
// disconnected set.
void ConnectionPanel::SetConnecting(bool isConnecting) {
    connecting_ = isConnecting;
    SetLocalizedText(statusText_.Get(), isConnecting ? CONNECTING_KEY : CONNECTION_LOST_KEY);
    if (Engine::UI::RectTransform* icon = connectingIcon_.Get()) icon->GameObject()->SetActive(isConnecting);
    if (Engine::UI::Button* button = reconnectButton_.Get()) button->GameObject()->SetActive(!isConnecting);
}

void ConnectionPanel::Cloud_OnLoginAttempt() {
    // A hidden panel ignores the attempt entirely: no change of look and no wait.
    if (!GameObject()->ActiveInHierarchy()) return;
    SetConnecting(true);
    if (ownRace_) return;
    // Say attempt 1 starts at 0 s and attempt 2 at 3 s. The first wait ends at 5 s, finds 2
    // instead of 1 and leaves the look alone; the second ends it at 8 s.
    const std::uint64_t attempt = ++outsideAttempt_;
    WaitForReconnect()->Done([self = WeakAs<ConnectionPanel>(), attempt] {
        ConnectionPanel* panel = self.Get();
        if (panel != nullptr && !panel->ownRace_ && panel->outsideAttempt_ == attempt)
            panel->SetConnecting(false);
    });
}

Promises::IPromisePtr<> ConnectionPanel::WaitForReconnect() {
    Core::IApp* app = Core::App<>::Core();
    Core::ITimer* timer = app != nullptr ? app->GetModule<Core::ITimer>() : nullptr;
    // Without a timer the caller gets a promise that this class never resolves, so the wait never
    // ends the look.
    return timer != nullptr ? timer->WaitFor(RECONNECT_WAIT_SECONDS) : Promises::Promise<>::Create();
}

void ConnectionPanel::OnReconnectClick() {
    if (cloud_ == nullptr) return;
    std::vector<Promises::IPromisePtr<>> racers;
    if (Core::IApp* app = Core::App<>::Core())
        if (Core::ITimer* timer = app->GetModule<Core::ITimer>())
            racers.push_back(timer->WaitFor(RECONNECT_WAIT_SECONDS));
    // Dropping the result gives the login the same empty promise type as the timer's wait, which
    // the race needs. A refused login thus ends the race just as a successful one does.
    racers.push_back(cloud_->Login()->Then([](const Core::CloudActionResult&) {}));
    // Either way out of the race ends the connecting look: a login that fails outright too.
    Promises::Promise<>::Race(racers)->Always([self = WeakAs<ConnectionPanel>()] {
        // When the timer wins, the login keeps running; its late answer still reaches the panel
        // through the connection flag.
        if (ConnectionPanel* panel = self.Get()) panel->SetConnecting(false);
    });
}

void ConnectionPanel::VisitFields(Engine::Reflect::FieldVisitor& visitor) {
    Engine::Behaviour::VisitFields(visitor);
    // The visited fields are the parts a template supplies; module pointer, subscriptions and
    // counters are run-time state and stay out.
    visitor.Field("connectedState", connectedState_);
    visitor.Field("disconnectedState", disconnectedState_);
    visitor.Field("reconnectButton", reconnectButton_);
    visitor.Field("connectingIcon", connectingIcon_);
    visitor.Field("statusText", statusText_);
}

void ConnectionPanel::DeclareType(Engine::Reflect::TypeBuilder<ConnectionPanel>& type) {
    type.template Base<Engine::Behaviour>();
}

}  // namespace Brevanto::Utils::UI
