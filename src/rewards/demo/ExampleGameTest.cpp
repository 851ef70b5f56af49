// The demo screen from its scene file, started against the local back-end with the demo's own
// title data: every button drives its facade operation and shows or logs the answer; a failed
// start-up shows the error and the retry button; the two lottery keys report the result and the
// lock of "test".

#include "rewards/demo/ExampleGame.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "core/interfaces/ICloudAuthentication.h"
#include "core/interfaces/ILocalizationManager.h"
#include "core/interfaces/IWindowsManager.h"
#include "platform/ads/AdsSdk.h"
#include "platform/ads/DesktopAdNetwork.h"
#include "platform/assets/Resources.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/SceneManager.h"
#include "platform/input/InputFeed.h"
#include "platform/input/ScriptedInput.h"
#include "platform/reflect/Registry.h"
#include "platform/render/RenderTypes.h"
#include "platform/ui/ScreenSimulation.h"
#include "platform/ui/UiTypes.h"
#include "rewards/fortunewheel/FortuneWheelWindow.h"
#include "rewards/lottery/Lottery.h"
#include "rewards/progresswindow/ProgressTrackerWindow.h"
#include "rewards/rateus/RateUsWindow.h"
#include "rewards/sdk/QuarvexConfig.h"
#include "rewards/sdk/SdkBackendFixture.h"
#include "ui/stock/PopUpWindow.h"

namespace {

using QuarvexSDK::Quarvex;
using QuarvexSDK::QuarvexApp;
using QuarvexSDK::Lottery::Lottery;
using Level = Engine::Log::Level;

// Fixture for the demo screen. A test normally calls Started(), which writes the title data,
// starts the back-end, loads the scene and waits for the SDK; it then presses buttons or feeds
// keys and polls with Until() for a log line, a label or a window. Tests that need a broken or
// unreachable start call WriteDemoTitleData(), StartBackend() and Load() themselves, because
// Started() expects success.
class ExampleGameTest : public QuarvexSDK::Testing::SdkBackendFixture {
protected:
    ExampleGameTest() {
        // Lottery state is static and would carry over from an earlier test in the same process,
        // so it is cleared both here and in the destructor. The type registrations must come
        // before Load(), since the scene's components are created through the registry.
        Lottery::ResetForTests();
        Engine::UI::RegisterTypes();
        Engine::Render::RegisterRenderTypes();
        RegisterDemoTypes(Engine::Reflect::Registry::Global());
    }
    ~ExampleGameTest() override {
        // Order matters: the SDK goes first, then one frame runs while the ad network is still
        // current, and only then is the network withdrawn. The fixture's own members are destroyed
        // after this body, so the network object is still alive throughout.
        Quarvex::ResetForTests();
        driver.Step();
        Engine::Ads::AdsSdk::SetCurrent(nullptr);
        Lottery::ResetForTests();
    }

    // The demo's shipped title data, as the demo application starts its back-end with.
    void WriteDemoTitleData() {
        // The title data is read from the source tree, and each file's stem becomes its key: a
        // file named "abc.json" is written under "abc" with its whole text as the value. The
        // iterator throws if the folder does not exist. Callers run this before StartBackend().
        const std::filesystem::path folder =
            std::filesystem::path(BREVANTO_SOURCE_DIR) / "src" / "rewards" / "demo" / "title-data";
        for (const auto& file : std::filesystem::directory_iterator(folder)) {
            std::ifstream in(file.path());
            std::stringstream text;
            text << in.rdbuf();
            WriteTitleData(file.path().stem().string(), text.str());
        }
    }

    // Loads the demo scene; the back-end must be started (or taken down) first.
    ExampleGame* Load(Engine::Ads::DesktopAdSettings ads = {}) {
        // These three fields are overwritten whatever the caller passed, so ads load at once, last
        // half a second and are watched without a user. Other settings, such as showError, pass
        // through unchanged.
        ads.loadDelay = 0.0;
        ads.adLength = 0.5;
        ads.autoplay = Engine::Ads::Autoplay::Watch;
        network = std::make_shared<Engine::Ads::DesktopAdNetwork>(ads);
        // The network is made current before the scene loads, because the demo component may start
        // the SDK as soon as it runs.
        Engine::Ads::AdsSdk::SetCurrent(network);
        Engine::Assets::Resources::RegisterScenes();
        Engine::SceneManager::LoadScene("QuarvexDemo");
        // One frame lets the loaded scene come to life before the component is looked up. The
        // result is null when the scene holds no ExampleGame, which callers check.
        driver.Step();
        return Engine::FindObjectOfType<ExampleGame>();
    }
    ExampleGame* Started(Engine::Ads::DesktopAdSettings ads = {}) {
        WriteDemoTitleData();
        StartBackend();
        ExampleGame* game = Load(ads);
        // EXPECT is used because ASSERT needs a function returning void. A failed wait below is
        // therefore recorded but the game is still returned, and the test carries on.
        EXPECT_NE(game, nullptr);
        if (game == nullptr) return nullptr;
        EXPECT_TRUE(Settle([&] { return log.Has(Level::Message, ExampleGame::INIT_SUCCESS_LINE); }));
        // The lottery is waited for separately from the success line, so key presses in a test do
        // not arrive before it is ready.
        EXPECT_TRUE(Settle([] { return Lottery::Initialized(); }));
        return game;
    }
    // Frames until `done`, giving the back-end and the ad network real time between them.
    bool Until(const std::function<bool()>& done, int frames = 3000) {
        // The condition is tested before each frame, so one that already holds costs no frame, and
        // once more after the last. Each round waits up to 5 ms of real time for queued
        // main-thread work and then steps the engine. With 3000 frames that gives the back-end up
        // to about 15 seconds before the wait fails.
        for (int i = 0; i < frames; ++i) {
            if (done()) return true;
            ::Test::PumpMainThreadUntil([&] { return Quiet() && Engine::MainThread::Pending() > 0; },
                                        std::chrono::milliseconds(5));
            driver.Step();
        }
        return done();
    }
    static bool Shown(const Engine::GameObject* object) {
        // A missing object counts as not shown, so a false result alone does not prove that the
        // reference is set.
        return object != nullptr && object->ActiveInHierarchy();
    }
    template <class T>
    static bool Shown(const Engine::WeakHandle<T>& component) {
        return component.Get() != nullptr && component.Get()->GameObject()->ActiveInHierarchy();
    }
    static std::string TextOf(const Engine::WeakHandle<Engine::UI::Text>& label) {
        // The placeholder keeps a missing label distinguishable from one whose text is empty.
        return label.Get() != nullptr ? label.Get()->GetText() : std::string("<none>");
    }
    static void Press(const Engine::WeakHandle<Engine::UI::Button>& button) {
        // A fatal failure here leaves only this helper, not the calling test. The null handle is
        // not dereferenced, but the test goes on to its next check.
        ASSERT_NE(button.Get(), nullptr);
        button.Get()->Press();
    }
    std::string Player() {
        // Translates the custom id the SDK logged in with into the back-end's player id, so it is
        // meaningful only after login. An unknown id gives an empty string.
        return server.Data().PlayerByCustomId(QuarvexApp::Main().Auth()->LoggedInCustomId()).value_or("");
    }
    // A label other than the demo's status line shows `text` on screen (a message box).
    bool TextOnScreen(const std::string& text, const ExampleGame& game) {
        // The status label is left out because it repeats the same text; counting it would let the
        // check pass with no message box open.
        for (Engine::UI::Text* label : Engine::FindObjectsOfType<Engine::UI::Text>())
            if (label != game.statusText.Get() && label->GetText() == text &&
                label->GameObject()->ActiveInHierarchy())
                return true;
        return false;
    }
    template <class W>
    static bool WindowShown() {
        auto* windows = QuarvexApp::Main().GetModule<Brevanto::Core::IWindowsManager>();
        // A missing manager or a window that cannot be found reads as not shown, so this can be
        // polled while the window is still being created.
        W* window = windows != nullptr ? windows->GetWindow<W>() : nullptr;
        return window != nullptr && window->IsShown();
    }

    std::shared_ptr<Engine::Ads::DesktopAdNetwork> network;
    ::Test::TempDir resources_{"demo-resources"};
};

TEST_F(ExampleGameTest, TheSceneWiresEveryReferenceAndStartsOnTheMainScreen) {
    ExampleGame* game = Started();
    ASSERT_NE(game, nullptr);
    // The list covers all thirteen button handles of ExampleGame; a button added to the class has
    // to be added here as well.
    for (const auto* button :
         {&game->incrementQuestButton, &game->incrementAchievementButton, &game->showProgressButton,
          &game->watchRewardedAdButton, &game->watchInterstitialAdButton, &game->toggleBanner,
          &game->retryButton, &game->showRateUs, &game->spendGlimmet, &game->showFortuneWheelButton,
          &game->showMessageButton, &game->languageButton, &game->notificationButton})
        EXPECT_NE(button->Get(), nullptr);
    EXPECT_TRUE(Shown(game->mainScreen.Get()));
    EXPECT_FALSE(Shown(game->loadingObject.Get()));
    EXPECT_FALSE(Shown(game->errorText));
    EXPECT_FALSE(Shown(game->retryButton));
    EXPECT_EQ(TextOf(game->glimmetsAmountText), "0");
}

TEST_F(ExampleGameTest, SpendingShowsTheAnswerAndTheNewBalance) {
    ExampleGame* game = Started();
    ASSERT_NE(game, nullptr);
    // A new player has nothing to spend: the back-end refuses and the balance stays.
    Press(game->spendGlimmet);
    ASSERT_TRUE(Until([&] { return log.Has(Level::Message, "spent: False"); }));
    EXPECT_EQ(TextOf(game->glimmetsAmountText), "0");

    // The credits are added directly on the server, so the client does not know of them until the
    // refresh below.
    server.Data().AddCredits(Player(), 5);
    Quarvex::RefreshGlimmetsAmount();
    ASSERT_TRUE(Until([&] { return TextOf(game->glimmetsAmountText) == "5"; }));
    Press(game->spendGlimmet);
    ASSERT_TRUE(Until([&] { return log.Has(Level::Message, "spent: True"); }));
    // The label is read without waiting: the new balance must already be on screen when the answer
    // is logged. Spending takes one, so 5 becomes 4 both here and in the server's wallet.
    EXPECT_EQ(TextOf(game->glimmetsAmountText), "4");
    EXPECT_EQ(server.Data().GetWallet(Player()).credits, 4);
}

TEST_F(ExampleGameTest, QuestAndAchievementButtonsCountOnTheBackEnd) {
    ExampleGame* game = Started();
    ASSERT_NE(game, nullptr);
    // Each case points at the handle inside the game component and reads progress back through the
    // SDK facade, not from the demo screen.
    struct Case {
        Engine::WeakHandle<Engine::UI::Button>* button;
        const char* line;
        std::function<int()> progress;
    };
    const Case cases[] = {
        {&game->incrementQuestButton, "Quest incremented!",
         [] { return Quarvex::GetQuestProgress(ExampleGame::TEST_QUEST).first; }},
        {&game->incrementAchievementButton, "Achievement incremented!",
         [] { return std::get<0>(Quarvex::GetAchievementProgress(ExampleGame::TEST_ACHIEVEMENT)); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        EXPECT_EQ(c.progress(), 0);
        Press(*c.button);
        ASSERT_TRUE(Until([&] { return log.Has(Level::Message, c.line); }));
        // The button must be usable again by the time its line is logged.
        EXPECT_TRUE(c.button->Get()->Interactable());
        EXPECT_EQ(c.progress(), 1);
        EXPECT_EQ(game->Status(), c.line);
    }
}

TEST_F(ExampleGameTest, AdButtonsShowTheirAnswersAsMessages) {
    ExampleGame* game = Started();
    ASSERT_NE(game, nullptr);
    Press(game->watchRewardedAdButton);
    ASSERT_TRUE(Until([&] { return game->Status() == "rewarded: True"; }));
    // The message box may open some frames after the status line changes, so the window and its
    // text are each waited for.
    EXPECT_TRUE(Until([&] { return WindowShown<Brevanto::Utils::UI::PopUpWindow>(); }));
    EXPECT_TRUE(Until([&] { return TextOnScreen("rewarded: True", *game); }));
}

TEST_F(ExampleGameTest, ARefusedInterstitialShowsTheRefusal) {
    Engine::Ads::DesktopAdSettings ads;
    // Load() keeps this field, so the network refuses to show the ad with this text.
    ads.showError = "No interstitial is ready";
    ExampleGame* game = Started(ads);
    ASSERT_NE(game, nullptr);
    Press(game->watchInterstitialAdButton);
    // Waits for any status after the start-up line instead of the expected one, so a wrong answer
    // fails below with its text printed rather than as a timeout.
    ASSERT_TRUE(
        Until([&] { return !game->Status().empty() && game->Status() != ExampleGame::INIT_SUCCESS_LINE; }));
    EXPECT_NE(game->Status(), "interstitial shown");
    EXPECT_NE(game->Status().find("No interstitial is ready"), std::string::npos) << game->Status();
}

TEST_F(ExampleGameTest, TheInterstitialIsShownWhenTheNetworkHasOne) {
    ExampleGame* game = Started();
    ASSERT_NE(game, nullptr);
    Press(game->watchInterstitialAdButton);
    ASSERT_TRUE(Until([&] { return game->Status() == "interstitial shown"; })) << game->Status();
}

TEST_F(ExampleGameTest, TheBannerButtonTogglesTheBanner) {
    ExampleGame* game = Started();
    ASSERT_NE(game, nullptr);
    // The starting state is read, not assumed; two presses must lead away from it and back again.
    const bool before = Quarvex::IsBannerShown().Value();
    Press(game->toggleBanner);
    ASSERT_TRUE(Until([&] { return Quarvex::IsBannerShown().Value() != before; }));
    Press(game->toggleBanner);
    ASSERT_TRUE(Until([&] { return Quarvex::IsBannerShown().Value() == before; }));
}

TEST_F(ExampleGameTest, WindowButtonsOpenTheirWindows) {
    ExampleGame* game = Started();
    ASSERT_NE(game, nullptr);
    struct Case {
        const char* name;
        Engine::WeakHandle<Engine::UI::Button>* button;
        std::function<bool()> shown;
    };
    const Case cases[] = {
        {"progress", &game->showProgressButton,
         [] { return WindowShown<Brevanto::ProgressTracker::UI::ProgressTrackerWindow>(); }},
        {"fortune wheel", &game->showFortuneWheelButton,
         [] { return WindowShown<QuarvexSDK::FortuneWheel::FortuneWheelWindow>(); }},
        {"rate us", &game->showRateUs, [] { return WindowShown<Brevanto::RateUsManager::RateUsWindow>(); }},
        {"message", &game->showMessageButton,
         [&] {
             // Both parts are needed: the same pop-up type also carries the ad answers, so the
             // window alone would not show that this is the demo message.
             return WindowShown<Brevanto::Utils::UI::PopUpWindow>() &&
                    TextOnScreen(ExampleGame::DEMO_MESSAGE, *game);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case must begin with no window open, or a leftover one could satisfy its check. The
        // HideAll() and the wait at the end of the loop restore that state for the next case.
        EXPECT_FALSE(Quarvex::IsWindowShown());
        Press(*c.button);
        EXPECT_TRUE(Until(c.shown));
        auto* windows = QuarvexApp::Main().GetModule<Brevanto::Core::IWindowsManager>();
        ASSERT_NE(windows, nullptr);
        windows->HideAll();
        ASSERT_TRUE(Until([] { return !Quarvex::IsWindowShown(); }));
    }
}

TEST_F(ExampleGameTest, TheLanguageButtonMovesToTheNextLanguage) {
    ExampleGame* game = Started();
    ASSERT_NE(game, nullptr);
    const auto languages = Quarvex::GetAvailableLanguages();
    // With a single language the next one would be the same, and the comparison below could not
    // hold.
    ASSERT_GT(languages.size(), 1u);
    const auto before = QuarvexApp::Main().Local()->CurrentLanguage();
    Press(game->languageButton);
    // No frame runs between the press and this check, so the language has to change within the
    // press itself.
    EXPECT_NE(QuarvexApp::Main().Local()->CurrentLanguage(), before);
    EXPECT_TRUE(log.HasSubstring("language: "));
}

TEST_F(ExampleGameTest, TheLotteryKeysReportTheResultAndTheLockOfTest) {
    ExampleGame* game = Started();
    ASSERT_NE(game, nullptr);
    // "test" opens after three plays of "test3".
    for (int play = 1; play <= 3; ++play) {
        // The key is held for exactly one frame, so Update() sees it go down, and is released
        // before the waiting starts.
        Engine::Input::FeedKey(Engine::Input::KeyCode::Space, true);
        driver.Step();
        Engine::Input::FeedKey(Engine::Input::KeyCode::Space, false);
        // The expected text differs on every pass, so a line from an earlier play cannot satisfy
        // the wait: "locked: 1, 3", then "locked: 2, 3", then "not locked". The demo logs the lock
        // at error level even though nothing has failed.
        const std::string lock = play < 3 ? "locked: " + std::to_string(play) + ", 3" : "not locked";
        ASSERT_TRUE(Until([&] { return log.Has(Level::Error, lock); })) << lock;
        EXPECT_TRUE(log.HasSubstring("changed: {"));
    }
    EXPECT_GE(log.Count(Level::Message), 3);
    // The draw is random, so any of the three amounts is accepted.
    EXPECT_TRUE(log.Has(Level::Message, "Success 0") || log.Has(Level::Message, "Success 1") ||
                log.Has(Level::Message, "Success 5"));
    Engine::Input::FeedKey(Engine::Input::KeyCode::A, true);
    driver.Step();
    Engine::Input::FeedKey(Engine::Input::KeyCode::A, false);
    ASSERT_TRUE(Until(
        [&] { return log.Has(Level::Message, "Success 10") || log.Has(Level::Message, "Success 25"); }));
    // The prizes are paid on the back-end and the balance on screen follows them.
    const std::int64_t paid = server.Data().GetWallet(Player()).credits;
    // The wallet holds the sum of all four plays. If Space gave 1, 0 and 5 and A gave 10, it would
    // be 16; the A prize alone guarantees at least 10.
    EXPECT_GE(paid, 10);
    EXPECT_TRUE(Until([&] { return TextOf(game->glimmetsAmountText) == std::to_string(paid); }))
        << TextOf(game->glimmetsAmountText) << " shown, " << paid << " paid";
}

TEST_F(ExampleGameTest, AFailedStartUpShowsTheErrorAndTheRetryButtonWhichRetries) {
    // Packaged resources without the boot configuration: the application cannot boot.
    const std::filesystem::path assets = resources_.Path() / "assets";
    // The test works on a temporary copy so that the real assets stay untouched. The boot
    // configuration is moved out of the copy, not deleted, so that it can be put back for the
    // retry.
    std::filesystem::copy(BREVANTO_ASSETS_DIR, assets, std::filesystem::copy_options::recursive);
    std::filesystem::rename(assets / "Configs" / "BootConfig.json", resources_.Path() / "BootConfig.json");
    Engine::Assets::Resources::SetRoot(assets);
    Engine::Assets::Resources::Refresh();
    // A configuration remembered from an earlier boot would hide the missing file, so it is
    // dropped along with the refreshed resource index.
    Brevanto::Core::BootConfig::Forget();
    WriteDemoTitleData();
    StartBackend();
    ExampleGame* game = Load();
    ASSERT_NE(game, nullptr);
    ASSERT_TRUE(Until([&] { return log.HasSubstring(ExampleGame::INIT_FAILURE_LINE); }));
    EXPECT_FALSE(Shown(game->mainScreen.Get()));
    EXPECT_FALSE(Shown(game->loadingObject.Get()));
    EXPECT_TRUE(Shown(game->errorText));
    EXPECT_TRUE(Shown(game->retryButton));
    EXPECT_FALSE(TextOf(game->errorText).empty());
    // The logged line must be the prefix followed by exactly the text on screen, which ties the
    // two reports to the same error.
    EXPECT_TRUE(log.HasSubstring(ExampleGame::INIT_FAILURE_LINE + TextOf(game->errorText)))
        << TextOf(game->errorText);

    // Never started: Reconnect refuses, and the retry starts the SDK again, which now boots.
    std::filesystem::rename(resources_.Path() / "BootConfig.json", assets / "Configs" / "BootConfig.json");
    Engine::Assets::Resources::Refresh();
    Brevanto::Core::BootConfig::Forget();
    Press(game->retryButton);
    // Checked straight after the press with no frame between: the refusal is logged and the
    // loading object appears within the press itself.
    EXPECT_TRUE(log.Has(Level::Error, "Cannot reconnect. Quarvex is not initialized"));
    EXPECT_TRUE(Shown(game->loadingObject.Get()));
    // The first start never logged success, so this line can only come from the retry.
    ASSERT_TRUE(Until([&] { return log.Has(Level::Message, ExampleGame::INIT_SUCCESS_LINE); }));
    EXPECT_TRUE(Shown(game->mainScreen.Get()));
    EXPECT_FALSE(Shown(game->errorText));
    EXPECT_FALSE(Shown(game->retryButton));
}

TEST_F(ExampleGameTest, ALostConnectionShowsDisconnectedAndTheRetryButtonReconnects) {
    ExampleGame* game = Started();
    ASSERT_NE(game, nullptr);
    TakeBackendDown();
    // Taking the server down is not enough for the test; the reconnect attempt makes the SDK find
    // out that it is gone.
    Quarvex::Reconnect();
    ASSERT_TRUE(Until(
        [&] { return TextOf(game->errorText) == ExampleGame::DISCONNECTED_TEXT && Shown(game->errorText); }));
    EXPECT_TRUE(Shown(game->retryButton));
    EXPECT_FALSE(Shown(game->mainScreen.Get()));

    // The server has to be back before the press, since the test presses retry only once.
    BringBackendUp();
    Press(game->retryButton);
    ASSERT_TRUE(Until([&] { return Shown(game->mainScreen.Get()); }));
    EXPECT_FALSE(Shown(game->errorText));
    EXPECT_FALSE(Shown(game->retryButton));
}

TEST_F(ExampleGameTest, AnInterstitialSkippedByItsFrequencyShowsTheFrequencyMessage) {
    // Every second refusal shows an interstitial: the first press is skipped by the rule.
    const std::shared_ptr<QuarvexSDK::QuarvexConfig> config =
        Engine::Assets::Resources::Load<QuarvexSDK::QuarvexConfig>("Configs/QuarvexConfig");
    ASSERT_NE(config, nullptr);
    // A copy of the values, taken before the change, because the loaded configuration is shared
    // with the SDK and would otherwise stay altered for later tests.
    const QuarvexSDK::QuarvexConfig::InterstitialsConfig before = config->defaultInterstitialsConfig;
    // With a frequency of 2 the first press counts 1/2 and is skipped, and the second reaches 2
    // and shows the ad. It is set before Started() so that the SDK starts with it.
    config->defaultInterstitialsConfig.adFrequencyAfterRewardedAdRefused = 2;
    // Restoring in a destructor also covers the early return of a failed ASSERT.
    struct Restore {
        std::shared_ptr<QuarvexSDK::QuarvexConfig> config;
        QuarvexSDK::QuarvexConfig::InterstitialsConfig values;
        ~Restore() { config->defaultInterstitialsConfig = values; }
    } restore{config, before};
    ExampleGame* game = Started();
    ASSERT_NE(game, nullptr);
    Press(game->watchInterstitialAdButton);
    const std::string skipped = "Frequency counter is in progress. 1/2. Skipping...";
    ASSERT_TRUE(Until([&] { return game->Status() == skipped; })) << game->Status();
    EXPECT_TRUE(Until([&] { return TextOnScreen(skipped, *game); }));
    // The message box from the skipped press is closed first, so the second press starts with no
    // window open.
    QuarvexApp::Main().GetModule<Brevanto::Core::IWindowsManager>()->HideAll();
    ASSERT_TRUE(Until([] { return !Quarvex::IsWindowShown(); }));
    Press(game->watchInterstitialAdButton);
    ASSERT_TRUE(Until([&] { return game->Status() == "interstitial shown"; })) << game->Status();
}

TEST_F(ExampleGameTest, ATapOnAButtonReachesItThroughTheEventSystem) {
    // A fixed screen size is applied before the scene loads, so the layout does not depend on the
    // machine.
    Engine::UI::ScreenSimulation::Apply(540, 1110);
    ExampleGame* game = Started();
    ASSERT_NE(game, nullptr);
    driver.Step(2);  // laid out
    auto* rect = Engine::UI::RectTransformOf(game->incrementQuestButton.Get()->GameObject());
    ASSERT_NE(rect, nullptr);
    const auto corners = rect->WorldCorners();
    // Corners 0 and 2 are diagonally opposite, so their midpoint is the centre: (100, 200) and
    // (300, 260) give (200, 230).
    const Engine::Vector2 centre{(corners[0].x + corners[2].x) / 2, (corners[0].y + corners[2].y) / 2};
    ASSERT_TRUE(rect->ContainsScreenPoint(centre));
    Engine::Input::ScriptedInput input;
    // Unlike Press(), which calls the button directly, the tap has to find the button by its
    // screen position.
    input.Tap(centre);
    ASSERT_TRUE(Until([&] { return log.Has(Level::Message, "Quest incremented!"); }));
    EXPECT_EQ(Quarvex::GetQuestProgress(ExampleGame::TEST_QUEST).first, 1);
}

TEST_F(ExampleGameTest, StartedWithTheBackEndUnreachableItShowsDisconnectedUntilARetryConnects) {
    WriteDemoTitleData();
    StartBackend();
    // The back-end is started and then taken down before the scene loads, so the SDK's first
    // connection attempt already fails.
    TakeBackendDown();
    ExampleGame* game = Load();
    ASSERT_NE(game, nullptr);
    // Initialization and connection are separate: the success line is logged even though the
    // server cannot be reached, and the connected state stays false.
    ASSERT_TRUE(Until([&] { return log.Has(Level::Message, ExampleGame::INIT_SUCCESS_LINE); }));
    EXPECT_FALSE(Quarvex::Connected().Value());
    EXPECT_FALSE(Shown(game->mainScreen.Get()));
    EXPECT_FALSE(Shown(game->loadingObject.Get()));
    EXPECT_TRUE(Shown(game->errorText));
    EXPECT_EQ(TextOf(game->errorText), ExampleGame::DISCONNECTED_TEXT);
    EXPECT_TRUE(Shown(game->retryButton));

    BringBackendUp();
    Press(game->retryButton);
    ASSERT_TRUE(Until([&] { return Shown(game->mainScreen.Get()); }));
    EXPECT_TRUE(Quarvex::Connected().Value());
    EXPECT_FALSE(Shown(game->errorText));
    EXPECT_FALSE(Shown(game->retryButton));
}

}  // namespace
