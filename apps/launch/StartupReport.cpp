/*
 * Records how the start-up ended, and when, in process-wide state, and logs its progress. The
 * success callback and a log sink that looks for the failure line compete to settle the outcome,
 * and the first one stands. After success the component logs the login result, then follows the
 * connection and the balance through handlers. Those handlers hold only weak references to a small
 * shared block, whose flag tells them when the component is gone.
 */
#include "StartupReport.h"

#include <atomic>
#include <string>
#include <string_view>

#include "ProcessClock.h"
#include "core/App.h"
#include "core/AppState.h"
#include "core/interfaces/ICloudAuthentication.h"
#include "core/interfaces/IPrivacyPolicyProvider.h"
#include "platform/log/Log.h"
#include "promise/ExceptionMessage.h"
#include "rewards/sdk/Quarvex.h"
#include "rewards/sdk/QuarvexApp.h"

namespace Launch {
namespace {

using Brevanto::Core::AppState;

// Leaves Pending at most once, since both writers exchange only from Pending.
std::atomic<StartupReport::Outcome> outcome{StartupReport::Outcome::Pending};
// Both times are stored before the outcome changes, so a reader that has seen Succeeded finds them
// set.
std::optional<double> succeededAfterMs;
std::optional<double> succeededAfterMainMs;

class FailureSink : public Engine::Log::ISink {
public:
    void Write(Engine::Log::Level level, std::string_view text) override {
        // The line must begin with the failure text; a shorter line is simply compared whole and
        // does not match.
        if (level >= Engine::Log::Level::Error && text.substr(0, failure.size()) == failure) {
            StartupReport::Outcome pending = StartupReport::Outcome::Pending;
            outcome.compare_exchange_strong(pending, StartupReport::Outcome::Failed);
        }
    }

private:
    std::string_view failure = StartupReport::FAILURE_LINE;
};

FailureSink failureSink;
bool watching = false;

void LogState(AppState state) {
    Engine::Log::Message(std::string("Application state: ") + Brevanto::Core::AppStateName(state));
}

}  // namespace

StartupReport::Outcome StartupReport::Result() {
    return outcome.load();
}

std::optional<double> StartupReport::SucceededAfterMs() {
    return succeededAfterMs;
}

std::optional<double> StartupReport::SucceededAfterMainMs() {
    return succeededAfterMainMs;
}

void StartupReport::WatchForFailure() {
    if (watching) return;
    Engine::Log::AddSink(&failureSink);
    watching = true;
}

void StartupReport::StopWatchingForFailure() {
    if (!watching) return;
    Engine::Log::RemoveSink(&failureSink);
    watching = false;
}

void StartupReport::Awake() {
    // The application is in its first state from the moment start-up begins; the later two are
    // announced as they are entered.
    LogState(AppState::Loading);
    for (AppState state : {AppState::CoreModulesInitialized, AppState::ModulesInitialized}) {
        // The state is captured by value because the callback may run after the loop has moved on.
        Brevanto::Core::App<>::WaitForState(state, [state] { LogState(state); });
    }
}

void StartupReport::Start() {
    std::weak_ptr<Shared> shared = shared_;
    // Joins the start-up the bootstrap began (or runs at once when it has already ended).
    QuarvexSDK::Quarvex::Init([this, shared] {
        // The lock fails once the component is freed, and the flag is false once OnDestroy has
        // run; this is used only after both checks.
        auto alive = shared.lock();
        if (!alive || !alive->alive) return;
        OnStarted();
    });
}

void StartupReport::OnDestroy() {
    shared_->alive = false;
}

void StartupReport::OnStarted() {
    succeededAfterMs = ProcessClock::SinceProcessStart();
    succeededAfterMainMs = ProcessClock::SinceFirstInitialiser();
    Outcome pending = Outcome::Pending;
    outcome.compare_exchange_strong(pending, Outcome::Succeeded);

    using QuarvexSDK::Quarvex;
    // The facade mirrors the login module's flag only after its queued callbacks (this one)
    // have run, so the login result is read from the module itself.
    bool loggedIn = false;
    // These defaults stand if a module is absent or a call throws. If Connected() throws after
    // LoggedIn() gave true, the log says "logged in, not connected".
    bool connected = false;
    bool consented = true;
    try {
        QuarvexSDK::QuarvexApp& app = Brevanto::Core::App<QuarvexSDK::QuarvexApp>::Main();
        if (Brevanto::Core::ICloudAuthentication* auth = app.Auth()) {
            loggedIn = auth->LoggedIn();
            connected = auth->Connected().Value();
        }
        if (Brevanto::Core::IPrivacyPolicyProvider* privacy = app.Privacy())
            consented = privacy->IsInCompliance();
    } catch (...) {
        Engine::Log::Exception(std::current_exception());
    }
    Engine::Log::Message(std::string("Login result: ") +
                         (loggedIn    ? (connected ? "logged in, connected" : "logged in, not connected")
                          : consented ? "not logged in (offline)"
                                      : "not logged in (the privacy policy is not accepted)"));
    // Set before subscribing, so the handler logs only a change from the result just written:
    // after "logged in, connected", a late true from the facade is dropped.
    shared_->lastConnected = connected;
    std::weak_ptr<Shared> shared = shared_;
    Quarvex::Connected().AddOnValueChanged(
        Brevanto::Core::ValueHanlder<bool>::Bind(shared_.get(), [shared](bool online) {
            auto alive = shared.lock();
            if (!alive || !alive->alive || alive->lastConnected == online) return;
            alive->lastConnected = online;
            Engine::Log::Message(std::string("Connection: ") + (online ? "connected" : "not connected"));
        }));
    // The outcome is already settled here, so a missing balance is logged as an error without
    // turning success into failure.
    try {
        Brevanto::Core::IStatefulEvent<int>& glimmets = Quarvex::Glimmets();
        ReportGlimmets(glimmets.Value());
        glimmets.AddOnValueChanged(
            Brevanto::Core::ValueHanlder<int>::Bind(shared_.get(), [this, shared](int balance) {
                auto alive = shared.lock();
                if (!alive || !alive->alive) return;
                ReportGlimmets(balance);
            }));
    } catch (...) {
        Engine::Log::Error("Glimmets: unavailable (" +
                           Brevanto::Promises::ExceptionMessage(std::current_exception()) + ")");
    }
}

void StartupReport::ReportGlimmets(int balance) {
    // An empty lastBalance differs from every number, so the first balance is logged even when it
    // is 0. Balances of 250, 250 and 300 give two lines.
    if (shared_->lastBalance == balance) return;
    shared_->lastBalance = balance;
    Engine::Log::Message("Glimmets: " + std::to_string(balance));
}

}  // namespace Launch
