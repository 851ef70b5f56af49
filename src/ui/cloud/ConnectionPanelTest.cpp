// The connection panel over a scripted authentication module and the real frame timer, on the
// manual clock (60 frames a second).

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "ui/cloud/CloudTestSupport.h"
#include "ui/cloud/ConnectionPanel.h"

namespace Brevanto::Utils::UI::Testing {
namespace {

// Holds one panel with its parts and offers checks for the two independent sides of its look:
// connecting or idle, and connected or disconnected.
class ConnectionPanelTest : public CloudTest {
protected:
    // Builds the panel: an online badge, an offline group holding the status, button and icon.
    void MakePanel() {
        Engine::GameObject* canvas = MakeCanvas();
        panelObject = MakeRect("Connection", canvas);
        online = MakeRect("Online", panelObject);
        offline = MakeRect("Offline", panelObject);
        // Belongs to both sets, so the order in which SetConnected walks them shows in the result.
        both = MakeRect("Both", panelObject);
        status = MakeRect("Status", offline)->AddComponent<Engine::UI::Text>();
        // A text that neither state uses, so a test can tell that the panel hasn't touched the
        // label yet.
        status->SetText("template");
        reconnect = MakeRect("Reconnect", offline)->AddComponent<Engine::UI::Button>();
        icon = MakeRect("Icon", offline);
        panel = panelObject->AddComponent<ConnectionPanel>();
        panel->SetParts({{online, both}, {offline, both}, reconnect, RT(icon), status});
    }
    // ActiveSelf looks at an object's own switch and not at its parents', so this check and
    // LooksIdle also work while the offline group or the whole panel is hidden. The texts compared
    // are the localized ones, not the keys.
    bool LooksConnecting() const {
        return icon->ActiveSelf() && !reconnect->GameObject()->ActiveSelf() &&
               status->GetText() == "Connecting...";
    }
    bool LooksIdle() const {
        return !icon->ActiveSelf() && reconnect->GameObject()->ActiveSelf() &&
               status->GetText() == "No connection";
    }
    bool ShowsConnected() const {
        return online->ActiveSelf() && !offline->ActiveSelf() && both->ActiveSelf();
    }
    bool ShowsDisconnected() const {
        return !online->ActiveSelf() && offline->ActiveSelf() && !both->ActiveSelf();
    }

    // These point to the parts of the latest MakePanel call and dangle once that panel is
    // destroyed, until the next call replaces them.
    Engine::GameObject* panelObject = nullptr;
    Engine::GameObject* online = nullptr;
    Engine::GameObject* offline = nullptr;
    Engine::GameObject* both = nullptr;
    Engine::GameObject* icon = nullptr;
    Engine::UI::Text* status = nullptr;
    Engine::UI::Button* reconnect = nullptr;
    ConnectionPanel* panel = nullptr;
};

TEST_F(ConnectionPanelTest, ItShowsTheTemplateUntilTheModulesAreUpThenFollowsTheFlag) {
    MakePanel();
    Frame();
    EXPECT_EQ(status->GetText(), "template");
    StartApp();
    EXPECT_TRUE(ShowsDisconnected());
    EXPECT_TRUE(LooksIdle());
    Auth().connected.SetValue(true);
    EXPECT_TRUE(ShowsConnected());  // "Both" is in both sets and shows exactly while connected
    Auth().connected.SetValue(false);
    EXPECT_TRUE(ShowsDisconnected());
}

TEST_F(ConnectionPanelTest, WithoutAnAuthenticationModuleThePanelHidesForGood) {
    MakePanel();
    StartApp(false);
    EXPECT_FALSE(panelObject->ActiveSelf());
}

// Each reconnect outcome, from a click while disconnected. `answer` runs after `wait` game
// seconds; the panel must be idle again exactly when `idleAfter` seconds have passed (or the
// answer came), and show the flag's state.
struct ReconnectCase {
    // Names the case in failure messages through SCOPED_TRACE.
    const char* name;
    float wait;
    std::function<void(ScriptedCloudAuth&)> answer;
    // The earlier of the answer and the panel's 5 second wait: an answer after 1 s gives 1, one
    // after 7 s gives 5.
    float idleAfter;
    bool connected;
};

TEST_F(ConnectionPanelTest, EveryReconnectOutcomeEndsTheConnectingLook) {
    const ReconnectCase cases[] = {
        {"quick success", 1.0f, [](ScriptedCloudAuth& a) { a.AnswerLogin(CloudActionResult::Success, true); },
         1.0f, true},
        {"refused", 1.0f,
         [](ScriptedCloudAuth& a) { a.AnswerLogin(CloudActionResult::AccountNotFound, false); }, 1.0f, false},
        {"own time-out, flag unchanged", 2.0f,
         [](ScriptedCloudAuth& a) { a.AnswerLogin(CloudActionResult::Timeout); }, 2.0f, false},
        {"fails outright", 1.0f, [](ScriptedCloudAuth& a) { a.FailLogin("no player data"); }, 1.0f, false},
        {"slower than the wait, then success", 7.0f,
         [](ScriptedCloudAuth& a) { a.AnswerLogin(CloudActionResult::Success, true); }, 5.0f, true},
    };
    for (const ReconnectCase& c : cases) {
        SCOPED_TRACE(c.name);
        MakePanel();
        StartApp();
        reconnect->Press();
        // Every case starts its own application, so the count covers this one click.
        EXPECT_EQ(Auth().logins, 1);
        EXPECT_TRUE(LooksConnecting());
        const double started = driver.Now();
        bool answered = false;
        // Negative means not idle yet; the first idle moment is kept and later ones don't
        // overwrite it.
        double idleAt = -1.0;
        // Eight seconds leave room for the slowest answer, at 7 s, and for its effect on the flag.
        while (driver.Now() - started < 8.0) {
            if (!answered && driver.Now() - started >= c.wait) {
                c.answer(Auth());
                answered = true;
            }
            // Checked after the answer and before the next frame, so a look that ends within the
            // answer itself is timed without a frame's delay.
            if (idleAt < 0.0 && LooksIdle()) idleAt = driver.Now() - started;
            Frame();
        }
        // The tolerance of 0.05 s equals three frames at 60 a second.
        EXPECT_NEAR(idleAt, c.idleAfter, 0.05);
        EXPECT_TRUE(LooksIdle());
        // In the slowest case the look ends at 5 s while still disconnected, and the answer at 7 s
        // then turns the flag on, so the end state is connected.
        EXPECT_EQ(ShowsConnected(), c.connected);
        // The application goes before the panel, so the panel's destruction also runs through the
        // branch where its module must no longer be used.
        CloudApp::Unload();
        Engine::DestroyImmediate(panelObject->Parent());
        Frame();
    }
}

TEST_F(ConnectionPanelTest, WithTheGameStoppedOnlyTheLoginsAnswerEndsTheWait) {
    MakePanel();
    StartApp();
    // The panel's wait counts game time, which stands still at scale zero; the 30 real seconds
    // below therefore don't end it.
    Engine::Time::SetTimeScale(0.0f);
    reconnect->Press();
    driver.AdvanceReal(30.0);
    Frame(10);
    EXPECT_TRUE(LooksConnecting());
    Auth().AnswerLogin(CloudActionResult::Success, true);
    EXPECT_TRUE(LooksIdle());
    EXPECT_TRUE(ShowsConnected());
}

TEST_F(ConnectionPanelTest, AReconnectWhileConnectedAnswersAtOnceWithoutTheConnectingLook) {
    MakePanel();
    StartApp();
    Auth().connected.SetValue(true);
    Auth().answerAtOnce = CloudActionResult::Success;
    reconnect->Press();
    // No frame runs between the click and this check, so the look must already be idle when Press
    // returns.
    EXPECT_TRUE(LooksIdle());
    EXPECT_TRUE(ShowsConnected());
}

TEST_F(ConnectionPanelTest, LoginAttemptsElsewhereShowConnectingOnlyWhileThePanelIsVisible) {
    MakePanel();
    StartApp();
    panelObject->SetActive(false);
    Auth().LoginWithDeviceId();
    EXPECT_TRUE(LooksIdle());
    // Finishes the first login before the second starts, so that the second attempt is a new one,
    // made with the panel visible.
    Auth().AnswerLogin(CloudActionResult::Timeout);
    panelObject->SetActive(true);
    Auth().LoginWithDeviceId();
    EXPECT_TRUE(LooksConnecting());
}

// The reconnect button hides while connecting, so an outside login must end the look by itself.
TEST_F(ConnectionPanelTest, AnOutsideLoginEndsConnectingAtTheFlagOrAfterTheWait) {
    MakePanel();
    StartApp();
    Auth().LoginWithDeviceId();
    // Half a second, far short of the 5 second wait, so what ends the look below is the flag and
    // not the timer.
    Frame(30);
    EXPECT_TRUE(LooksConnecting());
    Auth().AnswerLogin(CloudActionResult::Success, true);
    EXPECT_TRUE(LooksIdle());
    EXPECT_TRUE(ShowsConnected());

    // Back to disconnected, so that the second login is followed by no change of the flag and has
    // to run into the wait.
    Auth().connected.SetValue(false);
    Auth().LoginWithDeviceId();
    Auth().AnswerLogin(CloudActionResult::Timeout);  // leaves the flag alone
    // The first login's wait is still open: it began 0.5 s before the second login and ends 4.5 s
    // after it, inside this stretch. Still connecting at 4.9 s therefore also shows that the older
    // wait doesn't end the newer attempt's look.
    EXPECT_TRUE(driver.AdvanceGame(4.9));
    EXPECT_TRUE(LooksConnecting());
    // Brings the total to 5.1 s, just past the second wait.
    EXPECT_TRUE(driver.AdvanceGame(0.2));
    EXPECT_TRUE(LooksIdle());
    EXPECT_TRUE(ShowsDisconnected());
}

TEST_F(ConnectionPanelTest, ADestroyedPanelStopsFollowingTheModule) {
    MakePanel();
    StartApp();
    // Leaves a race open, so the panel is destroyed with both the login and the timer still
    // pending.
    reconnect->Press();
    Engine::Destroy(panelObject);
    Frame();
    EXPECT_EQ(Auth().OnLoginAttempt().Count(), 0);
    // Its race, the flag and later attempts reach nothing that is gone (AddressSanitizer watches).
    Auth().AnswerLogin(CloudActionResult::Success, true);
    Auth().connected.SetValue(false);
    Auth().LoginWithDeviceId();
    // 400 frames are about 6.7 s, enough for the 5 second waits to run out after the panel is
    // gone.
    Frame(400);
}

TEST_F(ConnectionPanelTest, APanelDestroyedBeforeTheModulesAreUpIsSkipped) {
    MakePanel();
    Engine::Destroy(panelObject);
    Frame();
    StartApp();
    // The callback waiting for the modules found an empty handle, so SetUp never ran and nothing
    // subscribed.
    EXPECT_EQ(Auth().OnLoginAttempt().Count(), 0);
}

}  // namespace
}  // namespace Brevanto::Utils::UI::Testing
