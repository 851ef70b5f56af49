// The privacy consent at the start of the whole SDK, booted from the packaged manifest on a fresh
// data folder against the local back-end: the consent window answered through the window manager
// in this process, and a run where nobody can answer it.

#include <cstdlib>
#include <string>

#include "core/interfaces/ICloudAuthentication.h"
#include "core/interfaces/IWindowsManager.h"
#include "platform/device/Application.h"
#include "platform/device/UserConsent.h"
#include "platform/engine/GameObject.h"
#include "platform/prefs/Store.h"
#include "platform/ui/PointerEventData.h"
#include "rewards/sdk/SdkBackendFixture.h"
#include "ui/stock/PrivacyPolicyWindow.h"

namespace {

using Brevanto::Utils::UI::PrivacyPolicyWindow;
using Engine::Device::UserConsent;
using QuarvexSDK::Quarvex;
using QuarvexSDK::QuarvexApp;

constexpr const char* ACCEPTED_KEY = "privacy_policy_accepted";

class ConsentTest : public QuarvexSDK::Testing::SdkBackendFixture {
protected:
    ConsentTest() {
        // A first run: nothing accepted yet, at launch or in the environment.
        UserConsent::SetPrivacyPolicyAcceptedAtLaunch(false);
        ::unsetenv(UserConsent::ACCEPT_PRIVACY_POLICY_VARIABLE);
    }
    std::size_t Logins() { return server.Requests().Calls("Client/LoginWithCustomID").size(); }
    PrivacyPolicyWindow* ConsentWindow() {
        auto* windows = QuarvexApp::Main().GetModule<Brevanto::Core::IWindowsManager>();
        return windows != nullptr ? windows->GetWindow<PrivacyPolicyWindow>() : nullptr;
    }
    // Runs frames until the consent window is on screen and its show animation has ended.
    bool WindowUp() {
        return Settle([&] {
            PrivacyPolicyWindow* window =
                Brevanto::Core::App<>::Core() != nullptr ? ConsentWindow() : nullptr;
            return window != nullptr && window->IsShown() &&
                   !QuarvexApp::Main().GetModule<Brevanto::Core::IWindowsManager>()->IsShowingAnimation();
        });
    }
};

TEST_F(ConsentTest, AFirstRunAsksInTheWindowAndLogsInOnlyAfterTheAcceptance) {
    UserConsent::SetInteractive(true);
    StartBackend();
    Quarvex::Init();
    ASSERT_TRUE(WindowUp());
    // The start-up waits for the answer and nothing has gone to the back-end yet.
    SettleFrames(30);
    EXPECT_FALSE(Quarvex::Initialized());
    EXPECT_EQ(Logins(), 0u);
    PrivacyPolicyWindow& window = *ConsentWindow();
    EXPECT_NE(window.PrivacyText()->Text()->GetText().find("https://quarvex.brevanto.com/privacy"),
              std::string::npos);
    EXPECT_FALSE(window.AcceptButton()->IsInteractable());

    Engine::UI::PointerEventData click;
    window.AgreementToggle()->OnPointerClick(click);
    window.AcceptButton()->Press();
    ASSERT_TRUE(Started());
    EXPECT_TRUE(QuarvexApp::Main().Auth()->LoggedIn());
    EXPECT_EQ(Logins(), 1u);
    EXPECT_EQ(Engine::Prefs::Store::Default().GetInt(ACCEPTED_KEY), 1);
    EXPECT_TRUE(Settle([&] { return !window.IsShown(); }));
    EXPECT_FALSE(Engine::Device::Application::QuitRequested());
}

TEST_F(ConsentTest, ARefusalInTheWindowEndsTheApplicationWithoutLoggingIn) {
    UserConsent::SetInteractive(true);
    StartBackend();
    Quarvex::Init();
    ASSERT_TRUE(WindowUp());
    ConsentWindow()->GameObject()->Find("Card/Decline")->GetComponent<Engine::UI::Button>()->Press();
    ASSERT_TRUE(Settle([] { return Engine::Device::Application::QuitRequested(); }));
    SettleFrames(10);
    EXPECT_EQ(Logins(), 0u);
    EXPECT_FALSE(Engine::Prefs::Store::Default().HasKey(ACCEPTED_KEY));
}

TEST_F(ConsentTest, WithNobodyToAnswerAndNoConsentTheStartUpEndsWithoutLoggingInAndSaysHow) {
    UserConsent::SetInteractive(false);
    UserConsent::SetHowToAccept("pass --accept-the-policy");
    StartBackend();
    Quarvex::Init();
    ASSERT_TRUE(Started());
    EXPECT_FALSE(QuarvexApp::Main().Auth()->LoggedIn());
    EXPECT_FALSE(ConsentWindow()->IsShown());
    EXPECT_FALSE(Engine::Device::Application::QuitRequested());
    EXPECT_EQ(server.Requests().Size(), 0u);
    EXPECT_TRUE(log.HasSubstring("To accept it, pass --accept-the-policy."));
    EXPECT_FALSE(Engine::Prefs::Store::Default().HasKey(ACCEPTED_KEY));
}

}  // namespace
