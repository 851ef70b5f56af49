// The account window, the cloud-save pop-up and the web-site button over the scripted
// authentication module, with the packaged window templates.

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/interfaces/IServerTime.h"
#include "platform/engine/GameObject.h"
#include "platform/input/ScriptedInput.h"
#include "platform/ui/Button.h"
#include "platform/ui/InputField.h"
#include "platform/ui/PointerEventData.h"
#include "platform/ui/Text.h"
#include "ui/cloud/CloudManagerWindow.h"
#include "ui/cloud/CloudTestSupport.h"
#include "ui/stock/EnterTextWindow.h"
#include "ui/stock/PopUpWindow.h"
#include "ui/utils/UIExtentions.h"

namespace Brevanto::Utils::UI::Testing {
namespace {

// A server clock that stands still at the value of `now` and answers with promises that are
// already resolved. It starts 90 seconds after FixedSave's timestamp, which makes the age checked
// in the download test exact.
class ScriptedServerTime : public Core::Module, public Core::IServerTime {
public:
    Core::StatefulEvent<std::int64_t> now{1'700'000'000};
    Promises::IPromisePtr<std::int64_t> GetUnixNow() override {
        return Promise<std::int64_t>::Resolved(now.Value());
    }
    Core::IStatefulEvent<std::int64_t>& Now() override { return now; }
    Promises::IPromisePtr<Engine::Device::LocalDateTime> GetNow() override {
        return Promise<Engine::Device::LocalDateTime>::Resolved({});
    }
    // A stamp that has passed gives 0, not a negative number: with `now` at 1'700'000'000, a stamp
    // of 1'700'000'060 gives 60 and one of 1'699'999'910 gives 0.
    std::int64_t GetSecondsLeft(std::int64_t stamp) override {
        return stamp > now.Value() ? stamp - now.Value() : 0;
    }
};

class FixedSave : public Core::ICloudSave {
public:
    std::vector<std::pair<std::string, std::string>> GetValuesDescription() const override {
        // The first key has a row in the fixture's localization sheet and the second has none, so
        // one save covers both a translated key and a key shown as it is.
        return {{"#online", "12"}, {"coins", "340"}};
    }
    // Tied to the starting value of ScriptedServerTime::now: if one changes without the other, the
    // age is no longer 90 seconds.
    std::int64_t SaveTimestamp() const override { return 1'700'000'000 - 90; }
};

class CloudManagerWindowTest : public CloudTest {
protected:
    // The CloudTest constructor has already registered the shared types. This one has to be in the
    // registry before SetUp runs, because Link looks it up by name.
    CloudManagerWindowTest() {
        Engine::Reflect::Registry::Global()
            .Register<ScriptedServerTime>("Test.Cloud.ScriptedServerTime")
            .Base<Core::Module>()
            .Implements<Core::IServerTime>();
    }
    void SetUp() override {
        StartApp(true,
                 {Link("Test.Cloud.ScriptedFacebookCloud", "Brevanto.Core.IFacebookCloudAuthentication"),
                  Link("Test.Cloud.ScriptedServerTime", "Brevanto.Core.IServerTime")});
    }
    ScriptedFacebookCloud& Facebook() {
        return Module<ScriptedFacebookCloud, Core::IFacebookCloudAuthentication>();
    }
    // Sets the profile alone, which is all that LoggedIn() looks at. It raises no event and leaves
    // `connected` as it is, so call it before ShowAccount for the window to pick it up.
    void LogIn(const std::string& name) {
        Auth().profile = std::make_unique<ScriptedProfile>();
        Auth().profile->displayName = name;
    }
    // CloudSaveType stays null, which the scripted DownloadSaveRecord ignores. Settle lets the
    // opening animation and queued window actions finish before the caller looks at the panels.
    CloudManagerWindow& ShowAccount() {
        CloudManagerWindow::Args args;
        args.Manager = &Auth();
        args.Facebook = &Facebook();
        args.OnSyncCloudSave = [this](std::shared_ptr<Core::ICloudSave> save) { synced.push_back(save); };
        Manager().Show<CloudManagerWindow, CloudManagerWindow::Args>(args);
        Settle();
        return W<CloudManagerWindow>();
    }
    Engine::GameObject* Part(Windows::Window& window, const char* path) {
        Engine::GameObject* object = window.GameObject()->Find(path);
        // Throwing names the wrong path in the test output, where a null pointer would crash in
        // the callers, which use the result unchecked.
        if (object == nullptr) throw std::runtime_error(std::string("no ") + path);
        return object;
    }
    // Looks at the parents too: an active button under a hidden panel counts as not shown. Use
    // ActiveSelf() to ask about the object's own flag.
    bool Shown(Windows::Window& window, const char* path) { return Part(window, path)->ActiveInHierarchy(); }
    std::string Label(Windows::Window& window, const char* path) {
        return Part(window, path)->GetComponent<Engine::UI::Text>()->PlainText();
    }
    void Press(Windows::Window& window, const char* path) {
        Part(window, path)->GetComponent<Engine::UI::Button>()->Press();
        // One frame and no Settle, so a test can still look at the state between the press and the
        // answer.
        Frame();
    }
    // The message box's text, or "" while it is hidden.
    std::string MessageBox() {
        // The box may still be queued or opening when a handler has just run, so settle before
        // asking whether it is shown.
        Settle();
        PopUpWindow& box = W<PopUpWindow>();
        return box.IsShown() ? Label(box, "Message") : std::string();
    }
    void CloseMessageBox() {
        if (W<PopUpWindow>().IsShown()) W<PopUpWindow>().Hide();
        Settle();
    }

    std::vector<std::shared_ptr<Core::ICloudSave>> synced;
};

TEST_F(CloudManagerWindowTest, LoggedOutItShowsOnlyTheLoginPanelAndReadsNoProfile) {
    CloudManagerWindow& window = ShowAccount();
    EXPECT_TRUE(window.IsShown());
    EXPECT_TRUE(Shown(window, "Login"));
    EXPECT_FALSE(Shown(window, "Profile"));
    EXPECT_FALSE(Shown(window, "Loading"));
    // ScriptedCloudAuth counts each Profile() call, so 0 shows that the login panel is chosen from
    // LoggedIn() without touching the null profile.
    EXPECT_EQ(Auth().profileReads, 0);
}

TEST_F(CloudManagerWindowTest, TheStatusFollowsTheStoredLoginNotTheLiveConnection) {
    LogIn("Ada");
    // Sets the two sources against each other: a profile exists but the connection flag is false.
    // "Online" and the hidden connect button can then come only from the stored login.
    Auth().connected.SetValue(false);
    CloudManagerWindow& window = ShowAccount();
    Frame();
    EXPECT_TRUE(Shown(window, "Profile"));
    EXPECT_FALSE(Shown(window, "Login"));
    EXPECT_EQ(Label(window, "Profile/Name"), "Ada");
    EXPECT_EQ(Label(window, "Profile/Status"), "Online");
    EXPECT_EQ(Part(window, "Profile/Status")->GetComponent<Engine::UI::Text>()->Color(),
              (Engine::Color{0.0f, 1.0f, 0.0f, 1.0f}));
    EXPECT_FALSE(Shown(window, "Profile/Buttons/Connect"));
    EXPECT_TRUE(Shown(window, "Profile/Buttons/LinkFacebook"));
    EXPECT_TRUE(Shown(window, "Profile/Buttons/Download"));
}

TEST_F(CloudManagerWindowTest, LogoutSwitchesToTheLoginPanelAtOnce) {
    LogIn("Ada");
    CloudManagerWindow& window = ShowAccount();
    Press(window, "Profile/Buttons/Logout");
    // No Settle is needed: the scripted Logout clears the profile during the press, and the panels
    // must have switched by the end of that one frame.
    EXPECT_FALSE(Auth().LoggedIn());
    EXPECT_TRUE(Shown(window, "Login"));
    EXPECT_FALSE(Shown(window, "Profile"));
}

// Reconnect outcomes: only Success passes silently; a failed login shows UnknownError; each
// ends the loading look and refills the window from the login state.
struct ReconnectCase {
    const char* name;
    std::function<void(ScriptedCloudAuth&)> answer;
    const char* message;
    bool loggedInAfter;
};

TEST_F(CloudManagerWindowTest, EveryReconnectOutcomeEndsLoadingAndRefillsTheWindow) {
    // Timeout is the one result here whose key has a row in the localization sheet, hence the
    // readable sentence; the other messages are expected as the bare key.
    const ReconnectCase cases[] = {
        {"success", [](ScriptedCloudAuth& a) { a.AnswerLogin(CloudActionResult::Success, true); }, "", true},
        {"time-out", [](ScriptedCloudAuth& a) { a.AnswerLogin(CloudActionResult::Timeout); },
         "The server took too long.", true},
        {"new account",
         [](ScriptedCloudAuth& a) { a.AnswerLogin(CloudActionResult::NewAccountCreated, true); },
         "#NewAccountCreated", true},
        {"fails outright", [](ScriptedCloudAuth& a) { a.FailLogin("no player data"); }, "#UnknownError",
         true},
        {"ends logged out",
         [](ScriptedCloudAuth& a) {
             // Cleared before the answer because the window refills while the promise is being
             // resolved. AnswerLogin creates a profile only for Success, so it stays null here.
             a.profile = nullptr;
             a.AnswerLogin(CloudActionResult::AccountNotFound, false);
         },
         "#AccountNotFound", false},
    };
    for (const ReconnectCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Gives each case a fresh profile. `connected` is not reset and carries over from the
        // previous case.
        LogIn("Ada");
        CloudManagerWindow& window = ShowAccount();
        // The connect button shows only without a stored login, where the profile panel is hidden:
        // the handler is driven directly.
        window.OnConnectClick();
        EXPECT_TRUE(window.Loading());
        EXPECT_FALSE(Part(window, "Profile/Buttons/Connect")->ActiveSelf());
        c.answer(Auth());
        // Checked with no frame in between: the loading look has to end inside the Resolve or
        // Reject call itself.
        EXPECT_FALSE(window.Loading());
        EXPECT_EQ(MessageBox(), c.message);
        EXPECT_EQ(Shown(window, "Profile"), c.loggedInAfter);
        EXPECT_EQ(Shown(window, "Login"), !c.loggedInAfter);
        if (c.loggedInAfter) {
            EXPECT_EQ(Label(window, "Profile/Name"), "Ada");
            EXPECT_FALSE(Part(window, "Profile/Buttons/Connect")->ActiveSelf());  // a stored login exists
        }
        // PopUpWindow is looked up by type, so a box left open would still report itself shown in
        // the next case and hand over its old text.
        CloseMessageBox();
        window.Hide();
        Settle();
    }
}

TEST_F(CloudManagerWindowTest, PlayNowHidesTheWindowWhateverItAnswersAndAFailureEndsWithAnError) {
    for (CloudActionResult result : {CloudActionResult::Timeout, CloudActionResult::AccountNotFound}) {
        CloudManagerWindow& window = ShowAccount();
        Press(window, "Login/Buttons/PlayNow");
        EXPECT_TRUE(window.Loading());
        // Neither result creates a profile in AnswerLogin, so the next round and the rejected
        // login below start from the login panel again.
        Auth().AnswerLogin(result);
        Settle();
        EXPECT_FALSE(window.IsShown());
        EXPECT_EQ(MessageBox(), "");
    }
    CloudManagerWindow& window = ShowAccount();
    Press(window, "Login/Buttons/PlayNow");
    Auth().FailLogin("no player data");
    EXPECT_FALSE(window.Loading());
    EXPECT_EQ(MessageBox(), "#UnknownError");
}

TEST_F(CloudManagerWindowTest, FacebookLoginHidesOnSuccessAndShowsEveryOtherEnding) {
    CloudManagerWindow& window = ShowAccount();
    Press(window, "Login/Buttons/Facebook");
    // This login waits in the Facebook module, not in Auth(). Each press creates a new promise, so
    // read `pendingLogin` again after every press. An ending other than Success leaves the window
    // open, which is why the button can be pressed again.
    Facebook().pendingLogin->Resolve(CloudActionResult::AccountNotFound);
    EXPECT_FALSE(window.Loading());
    EXPECT_EQ(MessageBox(), "#AccountNotFound");
    CloseMessageBox();
    Press(window, "Login/Buttons/Facebook");
    Facebook().pendingLogin->Reject(std::make_exception_ptr(std::runtime_error("Facebook login cancelled")));
    EXPECT_FALSE(window.Loading());
    EXPECT_EQ(MessageBox(), "#UnknownError");
    CloseMessageBox();
    Press(window, "Login/Buttons/Facebook");
    Facebook().pendingLogin->Resolve(CloudActionResult::Success);
    Settle();
    EXPECT_FALSE(window.IsShown());
}

TEST_F(CloudManagerWindowTest, ChangingTheNameNeedsAConnectionAndRefreshesWhateverTheAnswer) {
    LogIn("Ada");
    CloudManagerWindow& window = ShowAccount();
    Press(window, "Profile/Buttons/ChangeName");
    Settle();
    EXPECT_FALSE(W<EnterTextWindow>().IsShown());  // disconnected: nothing opens

    Auth().connected.SetValue(true);
    Press(window, "Profile/Buttons/ChangeName");
    Settle();
    EnterTextWindow& entry = W<EnterTextWindow>();
    ASSERT_TRUE(entry.IsShown());
    // The field opens with the current name filled in, so SetText replaces "Ada" and does not add
    // to an empty field.
    EXPECT_EQ(entry.TextField()->GetText(), "Ada");
    entry.TextField()->SetText("Grace");
    Press(entry, "Confirm");
    Settle();
    EXPECT_EQ(Auth().profile->displayName, "Grace");
    EXPECT_FALSE(window.Loading());
    // The scripted SetDisplayName stores the name before its promise resolves, so the refresh that
    // follows already reads "Grace".
    EXPECT_EQ(Label(window, "Profile/Name"), "Grace");
}

TEST_F(CloudManagerWindowTest, AFetchedSaveIsAdoptedOnlyBySyncAndTheBackKeySettlesThePopUp) {
    LogIn("Ada");
    auto save = std::make_shared<FixedSave>();
    CloudManagerWindow& window = ShowAccount();
    Press(window, "Profile/Buttons/Download");
    EXPECT_TRUE(window.Loading());
    Auth().pendingDownload->Resolve(save);
    EXPECT_FALSE(window.Loading());
    Settle();
    SyncCloudSaveWindowPopUp& popUp = W<SyncCloudSaveWindowPopUp>();
    ASSERT_TRUE(popUp.IsShown());
    ElementSet* values = Part(popUp, "Values")->GetComponent<ElementSet>();
    ASSERT_EQ(values->ActiveElementsCount(), 2);
    // Rows keep the order of GetValuesDescription: index 0 is the "#online" pair and index 1 the
    // "coins" pair.
    Engine::GameObject* second = values->GetElementAt<CloudSaveValueDescription>(1)->GameObject();
    EXPECT_EQ(second->Find("Name")->GetComponent<Engine::UI::Text>()->PlainText(), "coins");
    EXPECT_EQ(second->Find("Text")->GetComponent<Engine::UI::Text>()->PlainText(), "340");
    Engine::GameObject* first = values->GetElementAt<CloudSaveValueDescription>(0)->GameObject();
    EXPECT_EQ(first->Find("Name")->GetComponent<Engine::UI::Text>()->PlainText(),
              "Online");  // a key, localized
    auto* local = CloudApp::Main().GetModule<Core::ILocalizationManager>();
    // The expected text comes from the same formatter, fed with 1'700'000'000 minus the save's
    // timestamp, which is 90 seconds. The test checks the age and the prefix, not the formatter's
    // wording.
    EXPECT_EQ(Label(popUp, "Saved"),
              "#saved " + UIExtentions::ToTimeAgoString(std::chrono::seconds(90), local));

    Engine::Input::ScriptedInput keys;
    keys.Key(Engine::Input::KeyCode::Escape);
    Frame();
    Settle();
    EXPECT_FALSE(popUp.IsShown());
    // Closing with the back key does not count as consent: the callback has not run, although the
    // download succeeded.
    EXPECT_TRUE(synced.empty());

    Press(window, "Profile/Buttons/Download");
    Auth().pendingDownload->Resolve(save);
    Settle();
    Press(popUp, "Sync");
    Settle();
    ASSERT_EQ(synced.size(), 1u);
    // Compares pointers: the callback receives the very object the download delivered, not a copy.
    EXPECT_EQ(synced[0], save);
    EXPECT_FALSE(popUp.IsShown());

    Press(window, "Profile/Buttons/Download");
    Auth().pendingDownload->Reject(std::make_exception_ptr(std::runtime_error("no save yet")));
    EXPECT_FALSE(window.Loading());
    EXPECT_EQ(MessageBox(), "#UnknownError");
}

TEST_F(CloudManagerWindowTest, TheWebSiteButtonAsksTheModuleToOpenThePlayersPage) {
    auto* button = Engine::GameObject::Create("Web")->AddComponent<CloudAuthButton>();
    Engine::UI::PointerEventData data;
    button->OnPointerClick(data);
    // The component is given no module and no window here, so the count shows that it reaches the
    // authentication module through the running application.
    EXPECT_EQ(Auth().webOpens, 1);
}

}  // namespace
}  // namespace Brevanto::Utils::UI::Testing
