// The consent module in a started application with the real window manager and the packaged
// consent window: what Comply answers, what it stores and whether the window showed, for a device
// that accepted before, a first run answered in the window, and a run where nobody can answer.

#include "integrations/privacy/PrivacyPolicyProvider.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "core/App.h"
#include "core/CoreTypes.h"
#include "core/EngineLogger.h"
#include "core/ModuleLink.h"
#include "integrations/privacy/PrivacyTypes.h"
#include "platform/assets/Resources.h"
#include "platform/device/Screen.h"
#include "platform/device/UserConsent.h"
#include "platform/prefs/Store.h"
#include "platform/reflect/TypeBuilder.h"
#include "platform/ui/PointerEventData.h"
#include "services/resources/ResourcesTypes.h"
#include "services/timer/TimerTypes.h"
#include "tests/support/FrameDriver.h"
#include "tests/support/LogCapture.h"
#include "tests/support/stubs/SheetLocalization.h"
#include "tests/support/stubs/StubModules.h"
#include "ui/stock/PrivacyPolicyWindow.h"
#include "ui/stock/StockTypes.h"
#include "ui/windows/WindowsManager.h"

namespace Brevanto::Privacy {
namespace {

namespace fs = std::filesystem;
using Engine::Device::UserConsent;
using Utils::UI::PrivacyPolicyWindow;
constexpr const char* KEY = PrivacyPolicyProvider::PRIVACY_POLICY_ACCEPTED_KEY;

// The sheet's consent text takes both links.
class TwoLinkLocalization : public ::Test::Stubs::SheetLocalization {
public:
    using SheetLocalization::GetText;
    // The base lookup gives the row for the key, then "{0}" is replaced by the first argument's
    // text, "{1}" by the second and so on. A slot with no matching argument stays in the text as
    // it is.
    std::string GetText(std::string_view key, const std::vector<Core::TextArg>& args) override {
        std::string text = SheetLocalization::GetText(key);
        for (std::size_t i = 0; i < args.size(); ++i) {
            const std::string slot = "{" + std::to_string(i) + "}";
            for (std::size_t at = text.find(slot); at != std::string::npos; at = text.find(slot))
                text.replace(at, slot.size(), args[i].Text());
        }
        return text;
    }
};

// Gives this suite its own instantiation of the App template; the tests start, reach and end the
// application through its static Create, Main and Unload.
class PrivacyApp : public Core::App<PrivacyApp> {};

// Replaces process-wide state (asset root, default preferences, screen size, launch consent) for
// the length of one test and puts it back afterwards. A test writes the configuration first, then
// calls Start, and may use Provider, Manager and Window once Start has returned true.
class PrivacyPolicyProviderTest : public ::testing::Test {
protected:
    PrivacyPolicyProviderTest() {
        // Start looks the modules up by name in this same global registry, so the registrations
        // have to come before it.
        auto& registry = Engine::Reflect::Registry::Global();
        Core::RegisterCoreTypes();
        ResourcesManager::RegisterResourcesTypes();
        FrameTimer::RegisterTimerTypes();
        Utils::UI::RegisterStockWindowTypes();
        RegisterPrivacyTypes();
        registry.Register<TwoLinkLocalization>("Test.Privacy.Localization")
            .Base<Core::Module>()
            .Implements<Core::ILocalizationManager>();
        ::Test::Stubs::SheetLocalization::DefaultRows() = {
            {"consent_text", "Read our <link={0}>Privacy Policy</link> and <link={1}>Terms</link>."}};
        // The random part keeps two test processes on one machine out of each other's folder.
        root_ = fs::temp_directory_path() / ("privacy-" + std::to_string(std::random_device{}()));
        // Configs stays empty here; WriteConfig fills it before each start.
        for (const char* folder : {"Windows", "Prefabs", "Configs"}) fs::create_directories(root_ / folder);
        // The real packaged prefabs are used, so a change to the window's layout or object names
        // shows up in these tests.
        const fs::path packaged(BREVANTO_ASSETS_DIR);
        fs::copy_file(packaged / "Prefabs" / "WindowsManager.prefab.json",
                      root_ / "Prefabs" / "WindowsManager.prefab.json");
        fs::copy_file(packaged / "Windows" / "PrivacyPolicyWindow.prefab.json",
                      root_ / "Windows" / "PrivacyPolicyWindow.prefab.json");
        // Both the old root and the old store are kept, because the destructor has to hand them
        // back.
        previousRoot_ = Engine::Assets::Resources::Root();
        Engine::Assets::Resources::SetRoot(root_);
        // An in-memory store starts without the acceptance key and leaves the preferences of the
        // machine's user alone.
        previousStore_ = Engine::Prefs::Store::SetDefault(Engine::Prefs::Store::OpenInMemory());
        Engine::Device::Screen::SetSize(1080, 1920);
        // Consent given at launch would answer in place of the window, so the flag and the
        // variable are cleared whatever the environment of the test run holds.
        UserConsent::Reset();
        UserConsent::SetInteractive(true);
        ::unsetenv(UserConsent::ACCEPT_PRIVACY_POLICY_VARIABLE);
    }
    // The application ends and one more frame runs while the test's store and assets are still in
    // place, so work done during the unload cannot reach the restored ones.
    ~PrivacyPolicyProviderTest() override {
        PrivacyApp::Unload();
        driver_.Step();
        UserConsent::Reset();
        ::unsetenv(UserConsent::ACCEPT_PRIVACY_POLICY_VARIABLE);
        Engine::Device::Screen::Reset();
        Engine::Prefs::Store::SetDefault(std::move(previousStore_));
        Engine::Assets::Resources::SetRoot(previousRoot_);
        // The overload with an error code does not throw, so a folder that cannot be removed does
        // not end the test run from inside a destructor.
        std::error_code ignored;
        fs::remove_all(root_, ignored);
    }

    // The "$type" value must match the name RegisterPrivacyTypes gives the configuration class.
    // The stream is a temporary, so the file is flushed and closed when the statement ends and
    // Start can read it at once.
    void WriteConfig(bool showOnLoad, bool toggleOn) {
        std::ofstream(root_ / "Configs" / "PrivacyPolicyConfig.json", std::ios::trunc)
            << R"({"$type": "Brevanto.Privacy.PrivacyPolicyConfig", "showOnLoad": )"
            << (showOnLoad ? "true" : "false")
            << R"(, "privacyLink": "https://example.com/privacy", "termsOfServiceLink": "https://example.com/terms",)"
            << R"( "localizationKey": "consent_text", "enableToggleByDefault": )"
            << (toggleOn ? "true" : "false") << "}";
    }

    // Returns whether the application came up within a single frame. It may be called again in the
    // same test after the previous application was unloaded.
    bool Start() {
        // The configuration is written anew for each case: no cached copy may answer instead.
        Engine::Assets::Resources::Clear();
        Engine::Assets::Resources::Refresh();
        auto& registry = Engine::Reflect::Registry::Global();
        // Each link pairs an implementation with the interface it is fetched by. The window
        // manager also names its prefab and the consent module its configuration, both as paths
        // under the asset root without the file ending.
        manifest_ = std::make_unique<::Test::Stubs::StubManifest>(std::vector<Core::ModuleLink>{
            Core::ModuleLink::Create(*registry.Find("Brevanto.ResourcesManager.ResourcesManager"),
                                     *registry.Find("Brevanto.Core.IResourcesManager")),
            Core::ModuleLink::Create(*registry.Find("Test.Privacy.Localization"),
                                     *registry.Find("Brevanto.Core.ILocalizationManager")),
            Core::ModuleLink::Create(*registry.Find("Brevanto.FrameTimer.FrameTimer"),
                                     *registry.Find("Brevanto.Core.ITimer")),
            Core::ModuleLink::Create(*registry.Find("Brevanto.Windows.WindowsManager"),
                                     *registry.Find("Brevanto.Core.IWindowsManager"),
                                     Core::BehaviourModuleLink("Prefabs/WindowsManager")),
            Core::ModuleLink::Create(*registry.Find("Brevanto.Privacy.PrivacyPolicyProvider"),
                                     *registry.Find("Brevanto.Core.IPrivacyPolicyProvider"), {},
                                     Core::ModuleConfigLink("Configs/PrivacyPolicyConfig")),
        });
        // Create receives a plain pointer to the manifest, so the fixture keeps the manifest alive
        // in a member while the application runs.
        auto ready = PrivacyApp::Create(nullptr, &logger_, manifest_.get(), false);
        driver_.Step();
        return ready->CurrentState() == Promises::PromiseState::Resolved;
    }

    // Dereferences what the application returns, so it needs a successful Start and no Unload
    // since.
    Core::IPrivacyPolicyProvider& Provider() {
        return *PrivacyApp::Main().GetModule<Core::IPrivacyPolicyProvider>();
    }
    // The application hands the module out by its interface; the cast gets back to the concrete
    // manager, whose animation state, action queue and windows the tests read.
    Windows::WindowsManager& Manager() {
        return *dynamic_cast<Windows::WindowsManager*>(PrivacyApp::Main().GetModule<Core::IWindowsManager>());
    }
    // Also called where no window is expected, since the table reads IsShown in those rows too.
    PrivacyPolicyWindow& Window() { return *Manager().GetWindow<PrivacyPolicyWindow>(); }
    // Runs frames until the manager neither animates nor has actions queued, so that a window is
    // fully open or fully closed before it is checked. The bound turns a window that does not come
    // to rest into a failed assertion instead of an endless loop.
    bool Settle() {
        return driver_.StepUntil(
            [&] { return !Manager().IsShowingAnimation() && Manager().QueuedActionCount() == 0; }, 2000);
    }
    static Engine::Prefs::Store& Prefs() { return Engine::Prefs::Store::Default(); }

    ::Test::FrameDriver driver_;
    ::Test::LogCapture log_;

private:
    fs::path root_;
    fs::path previousRoot_;
    // Owns the store that was the default before the test; the destructor moves it back.
    std::unique_ptr<Engine::Prefs::Store> previousStore_;
    Core::EngineLogger logger_;
    std::unique_ptr<::Test::Stubs::StubManifest> manifest_;
};

// Each row goes through a whole life of the application: preferences and launch consent are set,
// the module starts, Comply is called, the window is answered if it shows, and the answer, the
// stored key and the compliance are compared before the unload.
TEST_F(PrivacyPolicyProviderTest, ComplyAnswersStoresAndShowsAsTheDeviceAndTheRunAllow) {
    // None belongs to the rows in which no window is expected, so there is nothing to press.
    enum class Answer { None, Accept, Refuse };
    enum class Outcome { True, False, Unavailable };
    // An empty storedBefore or storedAfter means that the key is absent, which is different from a
    // stored 0.
    struct Case {
        const char* name;
        bool showOnLoad;
        std::optional<int> storedBefore;
        bool toggleOn;         // enableToggleByDefault
        bool interactive;      // somebody can answer the window
        bool atLaunch;         // accepted by the application's flag or settings
        const char* variable;  // BREVANTO_ACCEPT_PRIVACY_POLICY, or null for unset
        Answer answer;
        Outcome outcome;
        bool windowShown;
        std::optional<int> storedAfter;
    };
    // Two rows show the edges of the rule. With asking switched off the answer is true although
    // nothing is stored, so IsInCompliance stays false. With 7 stored the answer is true and 7 is
    // still there afterwards: the presence of the key counts, and it is not rewritten to 1.
    const Case cases[] = {
        {"asking switched off", false, std::nullopt, false, true, false, nullptr, Answer::None, Outcome::True,
         false, std::nullopt},
        {"accepted on this device before", true, 1, false, true, false, nullptr, Answer::None, Outcome::True,
         false, 1},
        {"the key's value is not looked at", true, 7, false, true, false, nullptr, Answer::None,
         Outcome::True, false, 7},
        {"first run, accepted in the window", true, std::nullopt, false, true, false, nullptr, Answer::Accept,
         Outcome::True, true, 1},
        {"first run, toggle on by default", true, std::nullopt, true, true, false, nullptr, Answer::Accept,
         Outcome::True, true, 1},
        {"first run, refused in the window", true, std::nullopt, false, true, false, nullptr, Answer::Refuse,
         Outcome::False, true, std::nullopt},
        {"nobody to answer, accepted at launch", true, std::nullopt, false, false, true, nullptr,
         Answer::None, Outcome::True, false, 1},
        {"nobody to answer, accepted by the variable", true, std::nullopt, false, false, false, "1",
         Answer::None, Outcome::True, false, 1},
        {"nobody to answer, the variable not exactly 1", true, std::nullopt, false, false, false, "yes",
         Answer::None, Outcome::Unavailable, false, std::nullopt},
        {"nobody to answer and no consent", true, std::nullopt, false, false, false, nullptr, Answer::None,
         Outcome::Unavailable, false, std::nullopt},
        {"nobody to answer, but accepted before", true, 1, false, false, false, nullptr, Answer::None,
         Outcome::True, false, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Saved before the start, so that unsaved changes found at the end of the row can come
        // only from the run itself.
        Prefs().DeleteAll();
        if (c.storedBefore) Prefs().SetInt(KEY, *c.storedBefore);
        Prefs().Save();
        // The launch consent and the variable outlive the application, so each row sets them all
        // and inherits nothing from the row before.
        UserConsent::SetInteractive(c.interactive);
        UserConsent::SetPrivacyPolicyAcceptedAtLaunch(c.atLaunch);
        // Null removes the variable, while the last argument of 1 lets a row overwrite a value
        // that is already set.
        if (c.variable != nullptr)
            ::setenv(UserConsent::ACCEPT_PRIVACY_POLICY_VARIABLE, c.variable, 1);
        else
            ::unsetenv(UserConsent::ACCEPT_PRIVACY_POLICY_VARIABLE);
        WriteConfig(c.showOnLoad, c.toggleOn);
        ASSERT_TRUE(Start());

        // In the rows with a window the promise is still open here; its state is looked at only
        // after the button press further down.
        auto answer = Provider().Comply();
        ASSERT_TRUE(Settle());
        EXPECT_EQ(Window().IsShown(), c.windowShown);
        if (c.windowShown) {
            EXPECT_EQ(Window().AgreementToggle()->IsOn(), c.toggleOn);
            // Checks the whole path of the text: the localization key from the configuration, the
            // row it selects, and the two links put into their slots in the right order.
            EXPECT_EQ(Window().PrivacyText()->Text()->GetText(),
                      "Read our <link=https://example.com/privacy>Privacy Policy</link> and "
                      "<link=https://example.com/terms>Terms</link>.");
            // Nothing is stored while the player reads.
            EXPECT_FALSE(Prefs().HasKey(KEY));
            if (c.answer == Answer::Accept) {
                // The toggle is clicked only where it starts off. The row with the toggle on by
                // default presses Accept straight away, which shows that the configured state
                // counts as agreement.
                if (!c.toggleOn) {
                    Engine::UI::PointerEventData click;
                    Window().AgreementToggle()->OnPointerClick(click);
                }
                Window().AcceptButton()->Press();
            } else {
                // The decline button is found by its path in the packaged prefab, so renaming
                // either object there breaks this lookup.
                Window().GameObject()->Find("Card/Decline")->GetComponent<Engine::UI::Button>()->Press();
            }
            // Lets the closing animation finish before the window is expected to be gone.
            ASSERT_TRUE(Settle());
            EXPECT_FALSE(Window().IsShown());
        }
        switch (c.outcome) {
            case Outcome::True:
            case Outcome::False: {
                ASSERT_EQ(answer->CurrentState(), Promises::PromiseState::Resolved);
                // Starts as the opposite of the expected answer, so a handler that is not called
                // fails the row: for Outcome::True it starts as false and must be turned to true.
                bool value = !(c.outcome == Outcome::True);
                answer->Done([&](const bool& v) { value = v; });
                EXPECT_EQ(value, c.outcome == Outcome::True);
                break;
            }
            case Outcome::Unavailable: {
                ASSERT_EQ(answer->CurrentState(), Promises::PromiseState::Rejected);
                std::string reason;
                // The rejection arrives as an exception pointer, so it is rethrown to learn its
                // type. Another type leaves the reason empty, and the check for the instructions
                // below then fails.
                answer->Catch([&](const std::exception_ptr& error) {
                    try {
                        std::rethrow_exception(error);
                    } catch (const ConsentUnavailableError& e) {
                        reason = e.what();
                    } catch (...) {
                    }
                });
                // The error has to carry the instructions themselves, since the caller may show
                // nothing but this text.
                EXPECT_NE(reason.find(UserConsent::HowToAccept()), std::string::npos) << reason;
                EXPECT_TRUE(log_.HasSubstring("BREVANTO_ACCEPT_PRIVACY_POLICY=1"));
                break;
            }
        }
        EXPECT_EQ(Prefs().HasKey(KEY), c.storedAfter.has_value());
        if (c.storedAfter) {
            EXPECT_EQ(Prefs().GetInt(KEY), *c.storedAfter);
        }
        // An acceptance has to be written out at once; a value that was set but not saved would be
        // lost if the process ended here.
        EXPECT_FALSE(Prefs().HasUnsavedChanges());
        // Compliance follows the stored key and not the answer, so it is compared with storedAfter
        // rather than with the outcome.
        EXPECT_EQ(Provider().IsInCompliance(), c.storedAfter.has_value());
        // The next row builds a new application and a new manifest, so this one has to be gone
        // first.
        PrivacyApp::Unload();
        driver_.Step();
    }
}

// Covers what one showing per application cannot: two calls during the same showing, and a new
// call after a refusal.
TEST_F(PrivacyPolicyProviderTest, ARefusalAsksAgainAndASecondCallSharesTheOpenShowing) {
    // The toggle starts on, so Accept can be pressed later without a click on it.
    WriteConfig(true, true);
    ASSERT_TRUE(Start());
    auto first = Provider().Comply();
    auto again = Provider().Comply();
    ASSERT_TRUE(Settle());
    // Compares the pointers: both callers hold the very same promise, so one press answers both.
    EXPECT_EQ(first, again);
    Window().GameObject()->Find("Card/Decline")->GetComponent<Engine::UI::Button>()->Press();
    ASSERT_TRUE(Settle());
    // A refusal resolves the promise; it is an answer and not an error.
    EXPECT_EQ(first->CurrentState(), Promises::PromiseState::Resolved);

    // Not remembered: the next call shows the window again.
    auto next = Provider().Comply();
    ASSERT_TRUE(Settle());
    EXPECT_TRUE(Window().IsShown());
    Window().AcceptButton()->Press();
    ASSERT_TRUE(Settle());
    // Starts as false, so the check below also fails if the handler does not run.
    bool accepted = false;
    next->Done([&](const bool& v) { accepted = v; });
    EXPECT_TRUE(accepted);
    EXPECT_TRUE(Provider().IsInCompliance());
}

// The window is open and unanswered when the application ends, and the waiting caller must still
// get an answer.
TEST_F(PrivacyPolicyProviderTest, AnApplicationEndingWhileTheWindowAsksAnswersNoConsent) {
    WriteConfig(true, false);
    ASSERT_TRUE(Start());
    auto answer = Provider().Comply();
    ASSERT_TRUE(Settle());
    PrivacyApp::Unload();
    driver_.Step();
    // The end of the application resolves with false instead of rejecting, so a caller handles it
    // like a refusal.
    ASSERT_EQ(answer->CurrentState(), Promises::PromiseState::Resolved);
    // Starts as true, so only a handler that really ran with false passes.
    bool value = true;
    answer->Done([&](const bool& v) { value = v; });
    EXPECT_FALSE(value);
    // Ending the application is no acceptance: with no key stored, a later start would ask again.
    EXPECT_FALSE(Prefs().HasKey(KEY));
}

}  // namespace
}  // namespace Brevanto::Privacy
