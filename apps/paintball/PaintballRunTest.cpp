// Runs the built game headless against its in-process back-end and reads what it writes.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "apps/launch/LaunchTestSupport.h"
#include "backend/Store.h"
#include "platform/prefs/Store.h"
#include "platform/render/PixelImage.h"
#include "platform/render/WindowTestSupport.h"

namespace {

namespace fs = std::filesystem;

constexpr const char* CONSENT_VARIABLE = "BREVANTO_ACCEPT_PRIVACY_POLICY";

using Launch::TestSupport::CountPixels;
using Launch::TestSupport::RunResult;
using Launch::TestSupport::WindowEnvironment;

class PaintballRunTest : public Launch::TestSupport::AppRunFixture {
protected:
    PaintballRunTest() : AppRunFixture(PAINTBALL_BINARY, "PAINTBALL_", "paintball-run") {}

    // The game with these arguments and extraEnv_, in an environment without the game's own settings.
    RunResult Run(const std::vector<std::string>& arguments) const {
        return AppRunFixture::Run(arguments, extraEnv_);
    }

    std::vector<std::string> Headless(std::vector<std::string> more) const {
        std::vector<std::string> args = {"--headless", "--data-dir", dataDir_.string()};
        args.insert(args.end(), more.begin(), more.end());
        return args;
    }

    static void ExpectFullStartUp(const RunResult& run) {
        SCOPED_TRACE(run.err);
        const std::size_t loading = run.Find("Application state: Loading");
        const std::size_t core = run.Find("Application state: CoreModulesInitialized");
        const std::size_t modules = run.Find("Application state: ModulesInitialized");
        ASSERT_NE(loading, std::string::npos);
        ASSERT_NE(core, std::string::npos);
        ASSERT_NE(modules, std::string::npos);
        EXPECT_LT(loading, core);
        EXPECT_LT(core, modules);
        EXPECT_NE(run.Find("Login result: logged in, connected"), std::string::npos);
        EXPECT_NE(run.Find("Glimmets: "), std::string::npos);
        EXPECT_NE(run.Find("Quarvex initialized"), std::string::npos);
        EXPECT_EQ(run.Find("Quarvex initialization failed"), std::string::npos);
    }

    std::vector<std::string> extraEnv_;
};

TEST_F(PaintballRunTest, ExitAfterInitBootsAgainstTheLocalBackendAndReportsItsTime) {
    const RunResult first = Run(Headless({"--exit-after-init"}));
    EXPECT_EQ(first.exitCode, 0) << first.err;
    ExpectFullStartUp(first);
    EXPECT_NE(first.out.find("Start-up time: "), std::string::npos) << first.out;
    EXPECT_NE(first.out.find(" ms after process start"), std::string::npos) << first.out;
    // The state stays in the data folder.
    EXPECT_TRUE(fs::exists(dataDir_ / "local-backend.sqlite"));
    EXPECT_TRUE(fs::exists(dataDir_ / "prefs.sqlite"));

    // A warm start in the same folder logs in as the same player, with the same balance.
    const RunResult warm = Run(Headless({"--exit-after-init"}));
    EXPECT_EQ(warm.exitCode, 0) << warm.err;
    ExpectFullStartUp(warm);
    auto balance = [](const RunResult& run) {
        const std::size_t at = run.Find("Glimmets: ");
        return at == std::string::npos ? std::string() : run.err.substr(at, run.err.find('\n', at) - at);
    };
    EXPECT_EQ(balance(first), balance(warm));
}

TEST_F(PaintballRunTest, FramesRunsThatManyFramesThenExitsCleanly) {
    // The loading scene takes some 210 frames at 90 a second before the game scene starts up.
    const RunResult run = Run(Headless({"--frames", "400"}));
    EXPECT_EQ(run.exitCode, 0) << run.err;
    ExpectFullStartUp(run);
    EXPECT_EQ(run.out.find("Start-up time: "), std::string::npos);
}

TEST_F(PaintballRunTest, TheAnalyticsServicesAndTheInstallReferrerStartWithTheGame) {
    extraEnv_ = {"BREVANTO_ACCEPT_PRIVACY_POLICY=1", "BREVANTO_REFERRER=utm_source=run-test",
                 "BREVANTO_REFERRER_DELAY=0"};
    const RunResult run = Run(Headless({"--frames", "200"}));
    EXPECT_EQ(run.exitCode, 0) << run.err;
    ExpectFullStartUp(run);
    EXPECT_NE(run.Find("Appsflyer is disabled. Ignoring..."), std::string::npos) << run.err;
    EXPECT_NE(run.Find("AndroidReferrerProvider referrer: utm_source=run-test"), std::string::npos)
        << run.err;
    EXPECT_EQ(run.Find("did not answer within"), std::string::npos) << run.err;
}

// Nobody can close a headless game, so without --frames it stops by itself.
TEST_F(PaintballRunTest, AHeadlessRunWithoutAFrameLimitEndsByItself) {
    const RunResult run = Run(Headless({}));
    EXPECT_EQ(run.exitCode, 0) << run.err;
    ExpectFullStartUp(run);
}

// The fortune wheel opened from the facade once the start-up succeeded: a gold rim around
// slices of several colours fills the middle of the window.
TEST_F(PaintballRunTest, AWindowedRunShowsTheFortuneWheel) {
    std::string why;
    const std::string display = Engine::Render::TestSupport::DisplayForWindowTests(why);
    if (display.empty()) GTEST_SKIP() << "no display: " << why;
    extraEnv_ = WindowEnvironment(display);
    const fs::path shot = root_ / "wheel.png";
    const RunResult run = Run({"--data-dir", dataDir_.string(), "--frames", "300", "--open-fortune-wheel",
                               "--screenshot", shot.string()});
    if (run.exitCode == 3) GTEST_SKIP() << "no window or GL context: " << run.err;
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(run.err.find("Lottery config not found"), std::string::npos) << run.err;
    Engine::Render::PixelImage image;
    ASSERT_TRUE(Engine::Render::PixelImage::ReadFile(shot.string(), image));
    // The slices take the palette in turn; which slice holds the top prize (drawn in gold)
    // is shuffled, so any one colour may be missing, but most of them show.
    struct Shade {
        int r, g, b;
    };
    const Shade palette[] = {{245, 66, 102}, {51, 158, 250}, {77, 209, 107},
                             {255, 158, 41}, {158, 92, 245}, {26, 204, 204}};
    int counts[std::size(palette)] = {};
    int gold = 0;
    // The wheel sits in the middle band of the window.
    for (int y = image.Height() / 4; y < image.Height() * 7 / 10; ++y) {
        for (int x = image.Width() / 10; x < image.Width() * 9 / 10; ++x) {
            const auto p = image.At(x, y);
            if (p.r > 200 && p.g > 130 && p.g < 230 && p.b < 110) ++gold;
            for (std::size_t i = 0; i < std::size(palette); ++i) {
                if (std::abs(p.r - palette[i].r) < 30 && std::abs(p.g - palette[i].g) < 30 &&
                    std::abs(p.b - palette[i].b) < 30)
                    ++counts[i];
            }
        }
    }
    const int area = image.Width() * image.Height();
    EXPECT_GT(gold, area / 100);
    int shown = 0;
    for (const int count : counts)
        if (count > area / 400) ++shown;
    EXPECT_GE(shown, 4) << "slice colours seen: " << shown;
}

// The scene's rewards button pressed once the start-up succeeded: the reward programme's window
// shows its tabs (the selected one in gold) and the entries of the shipped title data (light
// cards on the window's dark panel).
TEST_F(PaintballRunTest, AWindowedRunOpensTheRewardsWindowFromTheSceneButton) {
    std::string why;
    const std::string display = Engine::Render::TestSupport::DisplayForWindowTests(why);
    if (display.empty()) GTEST_SKIP() << "no display: " << why;
    extraEnv_ = WindowEnvironment(display, {"BREVANTO_ACCEPT_PRIVACY_POLICY=1"});
    const fs::path shot = root_ / "rewards.png";
    const RunResult run = Run({"--data-dir", dataDir_.string(), "--frames", "300", "--open-progress-window",
                               "--screenshot", shot.string()});
    if (run.exitCode == 3) GTEST_SKIP() << "no window or GL context: " << run.err;
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(run.Find("the scene has no rewards button"), std::string::npos) << run.err;
    Engine::Render::PixelImage image;
    ASSERT_TRUE(Engine::Render::PixelImage::ReadFile(shot.string(), image));
    const int w = image.Width(), h = image.Height();
    auto count = [&](int y0, int y1, auto&& test) { return CountPixels(image, y0, y1, test); };
    // The window's panel fills most of the frame.
    const int panel =
        count(0, h, [](auto p) { return p.b > 80 && p.b > p.r + 25 && p.b > p.g + 25 && p.r < 110; });
    EXPECT_GT(panel, w * h / 3);
    // The selected tab and the title in gold, in the upper third.
    EXPECT_GT(count(0, h / 3, [](auto p) { return p.r > 220 && p.g > 160 && p.g < 225 && p.b < 110; }),
              w * h / 400);
    // At least one entry card below the tabs.
    EXPECT_GT(
        count(h / 4, h * 3 / 4, [](auto p) { return p.r > 225 && p.g > 215 && p.b > 195 && p.b < 245; }),
        w * h / 100);
}

// In a window (a virtual display when there is none) the game draws its scene and writes the
// last frame: the background colour, the darker status panel and white text on it.
TEST_F(PaintballRunTest, AWindowedRunDrawsTheRoadADrumAndTheHudIntoItsScreenshot) {
    std::string why;
    const std::string display = Engine::Render::TestSupport::DisplayForWindowTests(why);
    if (display.empty()) GTEST_SKIP() << "no display: " << why;
    extraEnv_ = WindowEnvironment(display);
    const fs::path shot = root_ / "shot.png";
    // Long enough for the loading scene and the game's fade-in.
    const RunResult run =
        Run({"--data-dir", dataDir_.string(), "--frames", "420", "--screenshot", shot.string()});
    if (run.exitCode == 3) GTEST_SKIP() << "no window or GL context: " << run.err;
    ASSERT_EQ(run.exitCode, 0) << run.err;
    ExpectFullStartUp(run);
    Engine::Render::PixelImage image;
    ASSERT_TRUE(Engine::Render::PixelImage::ReadFile(shot.string(), image));
    ASSERT_GT(image.Width(), 100);
    ASSERT_GT(image.Height(), 200);
    const int w = image.Width(), h = image.Height();
    auto brightness = [&](int x, int y) {
        const auto p = image.At(x, y);
        return int(p.r) + int(p.g) + int(p.b);
    };
    auto count = [&](int y0, int y1, auto&& test) { return CountPixels(image, y0, y1, test); };
    // The road: a light deck between the player and the drum, beside the middle.
    EXPECT_GT(brightness(w * 3 / 10, h * 72 / 100), 600);
    // The drum: its dark hub in the middle of the window, and many light slats around it.
    const auto hub = image.At(w / 2, h * 39 / 100);
    EXPECT_LT(int(hub.r) + int(hub.g) + int(hub.b), 250);
    EXPECT_GT(int(hub.b), int(hub.r));
    // The HUD: the panel's white labels in the top quarter and the gold coin counter.
    EXPECT_GT(count(0, h / 4, [](auto p) { return int(p.r) + int(p.g) + int(p.b) > 700; }), 200);
    EXPECT_GT(count(0, h / 3, [](auto p) { return p.r > 200 && p.g > 150 && p.b < 110; }), 100);
}

// Each of the game's screens opened in a window over a player's saved progress: the shop's
// three categories, the daily-challenge calendar and the chest room, each on its dark panel.
// One windowed run a screen, so that each stays well within a test's time limit.
class PaintballScreenTest : public PaintballRunTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(PaintballScreenTest, AWindowedRunShowsTheGameScreen) {
    std::string why;
    const std::string display = Engine::Render::TestSupport::DisplayForWindowTests(why);
    if (display.empty()) GTEST_SKIP() << "no display: " << why;
    extraEnv_ = WindowEnvironment(display, {"BREVANTO_ACCEPT_PRIVACY_POLICY=1"});
    {
        fs::create_directories(dataDir_);
        fs::permissions(dataDir_, fs::perms::owner_all);
        auto prefs =
            Engine::Prefs::Store::Open((dataDir_ / Engine::Prefs::Store::DEFAULT_FILE_NAME).string());
        ASSERT_NE(prefs, nullptr);
        prefs->SetInt("CompletedLevel", 6);
        prefs->SetInt("CurrentMoney", 640);
        prefs->SetInt("Skins_2", 1);
        prefs->SetInt("Roads_3", 1);
        prefs->SetString("SelectedPaintBalls", "0|4|2|");
        prefs->SetInt("CompletedChallengeIndex", 10);
        ASSERT_TRUE(prefs->Save());
    }
    // A colour each screen shows in quantity: the price buttons, the days won, the chests.
    auto gold = [](const Engine::Render::Rgba8& p) {
        return p.r > 220 && p.g > 170 && p.g < 220 && p.b < 90;
    };
    const std::map<std::string, std::function<bool(const Engine::Render::Rgba8&)>> marks = {
        {"shop", gold},
        {"roads", gold},
        {"balls", [](const Engine::Render::Rgba8& p) { return p.r > 200 && p.g < 120 && p.b < 120; }},
        {"calendar",
         [](const Engine::Render::Rgba8& p) { return p.r < 60 && p.g > 170 && p.b > 100 && p.b < 150; }},
        {"chests",
         [](const Engine::Render::Rgba8& p) {
             return p.r > 150 && p.r < 210 && p.g > 80 && p.g < 130 && p.b < 60;
         }},
    };
    const std::string name = GetParam();
    const auto& mark = marks.at(name);
    const fs::path shot = root_ / (name + ".png");
    const RunResult run = Run({"--data-dir", dataDir_.string(), "--frames", "300", "--open-screen", name,
                               "--screenshot", shot.string()});
    if (run.exitCode == 3) GTEST_SKIP() << "no window or GL context: " << run.err;
    ASSERT_EQ(run.exitCode, 0) << run.err;
    Engine::Render::PixelImage image;
    ASSERT_TRUE(Engine::Render::PixelImage::ReadFile(shot.string(), image));
    const int area = image.Width() * image.Height();
    int panel = 0, marked = 0;
    for (int y = 0; y < image.Height(); ++y)
        for (int x = 0; x < image.Width(); ++x) {
            const auto p = image.At(x, y);
            if (p.b > p.r + 25 && p.b > p.g + 20 && p.r < 70 && p.b < 120) ++panel;
            if (mark(p)) ++marked;
        }
    EXPECT_GT(panel, area / 5) << "the screen's panel covers the game";
    EXPECT_GT(marked, area / 400) << "marked pixels: " << marked;
}

INSTANTIATE_TEST_SUITE_P(Screens, PaintballScreenTest,
                         ::testing::Values("shop", "roads", "balls", "calendar", "chests"),
                         [](const ::testing::TestParamInfo<const char*>& screen) {
                             return std::string(screen.param);
                         });

// A first run in a window asks for consent before anything else: the consent window covers the
// game (its gold badge above the card's dark blue) and the start-up waits for the answer.
TEST_F(PaintballRunTest, AWindowedFirstRunAsksForConsentBeforeLoggingIn) {
    std::string why;
    const std::string display = Engine::Render::TestSupport::DisplayForWindowTests(why);
    if (display.empty()) GTEST_SKIP() << "no display: " << why;
    extraEnv_ = WindowEnvironment(display, {std::string(CONSENT_VARIABLE) + "="});
    const fs::path shot = root_ / "consent.png";
    // The window waits for an answer that never comes, so the run may last as long as a loaded
    // machine needs to get there (frames are paced in real time while the start-up waits on I/O).
    const RunResult run =
        Run({"--data-dir", dataDir_.string(), "--frames", "400", "--screenshot", shot.string()});
    if (run.exitCode == 3) GTEST_SKIP() << "no window or GL context: " << run.err;
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(run.Find("Login result"), std::string::npos) << run.err;
    EXPECT_EQ(run.Find("Quarvex initialized"), std::string::npos) << run.err;
    EXPECT_EQ(run.Find("Nobody can answer"), std::string::npos) << run.err;
    Engine::Render::PixelImage image;
    ASSERT_TRUE(Engine::Render::PixelImage::ReadFile(shot.string(), image));
    const int w = image.Width(), h = image.Height();
    int gold = 0, card = 0;
    for (int y = h / 4; y < h * 3 / 4; ++y) {
        for (int x = w / 10; x < w * 9 / 10; ++x) {
            const auto p = image.At(x, y);
            if (p.r > 220 && p.g > 160 && p.g < 220 && p.b < 80) ++gold;
            if (std::abs(p.r - 33) < 12 && std::abs(p.g - 41) < 12 && std::abs(p.b - 77) < 14) ++card;
        }
    }
    EXPECT_GT(gold, w * h / 200);  // the badge and the link texts
    EXPECT_GT(card, w * h / 5);    // the card fills most of the middle
}

// Nobody can answer the consent window of a headless run: without consent it starts up, sends
// nothing and says how to consent; each way of consenting logs in and is remembered.
TEST_F(PaintballRunTest, AHeadlessRunLogsInOnlyWithConsentGivenAtLaunch) {
    struct Case {
        const char* name;
        std::vector<std::string> args;
        std::string variable;      // BREVANTO_ACCEPT_PRIVACY_POLICY
        const char* settingsFile;  // settings.json, or null
        bool loggedIn;
    };
    const std::vector<Case> cases = {
        {"no consent", Headless({"--exit-after-init"}), "", nullptr, false},
        {"a variable that is not 1", Headless({"--exit-after-init"}), "yes", nullptr, false},
        {"settings file says false", Headless({"--exit-after-init"}), "", R"({"acceptPrivacyPolicy": false})",
         false},
        {"the flag", Headless({"--exit-after-init", "--accept-privacy-policy"}), "", nullptr, true},
        {"the variable", Headless({"--exit-after-init"}), "1", nullptr, true},
        {"the settings file", Headless({"--exit-after-init"}), "", R"({"acceptPrivacyPolicy": true})", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove_all(dataDir_);
        if (c.settingsFile != nullptr) {
            fs::create_directories(dataDir_);
            std::ofstream(dataDir_ / "settings.json") << c.settingsFile;
        }
        extraEnv_ = {std::string(CONSENT_VARIABLE) + "=" + c.variable};
        const RunResult run = Run(c.args);
        ASSERT_EQ(run.exitCode, 0) << run.err;
        EXPECT_NE(run.Find("Quarvex initialized"), std::string::npos) << run.err;
        if (c.loggedIn) {
            ExpectFullStartUp(run);
            EXPECT_NE(run.Find("the privacy policy is accepted"), std::string::npos) << run.err;
            // Remembered: the next run needs no consent at launch.
            extraEnv_ = {std::string(CONSENT_VARIABLE) + "="};
            const RunResult next = Run(Headless({"--exit-after-init"}));
            ASSERT_EQ(next.exitCode, 0) << next.err;
            ExpectFullStartUp(next);
        } else {
            EXPECT_NE(run.Find("Login result: not logged in (the privacy policy is not accepted)"),
                      std::string::npos)
                << run.err;
            EXPECT_NE(run.Find("To accept it, run the game with --accept-privacy-policy, set "
                               "BREVANTO_ACCEPT_PRIVACY_POLICY=1"),
                      std::string::npos)
                << run.err;
            EXPECT_EQ(run.Find("Login result: logged in"), std::string::npos) << run.err;
            // Nothing reached the back-end: it holds no player of either identity.
            LocalBackend::Store backend((dataDir_ / "local-backend.sqlite").string());
            for (const char* file : {"device-identity", "advertising-identity"}) {
                std::string id;
                std::getline(std::ifstream(dataDir_ / file), id);
                EXPECT_FALSE(!id.empty() && backend.PlayerByCustomId(id).has_value()) << file;
            }
        }
    }
}

TEST_F(PaintballRunTest, ExitAfterInitFailsWhenTheStartUpDoesNotEndInTime) {
    const RunResult run = Run(Headless({"--exit-after-init", "--frames", "1"}));
    EXPECT_EQ(run.exitCode, 1) << run.err;
    EXPECT_NE(run.Find("the start-up did not end within 1 frames"), std::string::npos) << run.err;
}

TEST_F(PaintballRunTest, BadSettingsStopBeforeAnythingStartsWithAClearError) {
    std::ofstream(root_ / "plain-file") << "x";
    struct Case {
        const char* name;
        std::vector<std::string> args;
        std::vector<std::string> env;
        const char* message;
    };
    const std::vector<Case> cases = {
        {"title id flag",
         {"--headless", "--data-dir", dataDir_.string(), "--title-id", "no spaces"},
         {},
         "invalid title id \"no spaces\" (from --title-id)"},
        {"title id variable",
         {"--headless", "--data-dir", dataDir_.string()},
         {"PAINTBALL_TITLE_ID=a/b"},
         "invalid title id \"a/b\" (from PAINTBALL_TITLE_ID)"},
        {"data dir is a file",
         {"--headless", "--data-dir", (root_ / "plain-file").string()},
         {},
         "as the data folder"},
        {"data dir below a file",
         {"--headless", "--data-dir", (root_ / "plain-file" / "data").string()},
         {},
         "as the data folder"},
        {"screenshot without a window",
         {"--headless", "--screenshot", (root_ / "shot.png").string()},
         {},
         "--screenshot needs a window"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        extraEnv_ = c.env;
        const RunResult run = Run(c.args);
        EXPECT_EQ(run.exitCode, 2);
        EXPECT_NE(run.err.find(c.message), std::string::npos) << run.err;
        EXPECT_EQ(run.Find("Application state"), std::string::npos) << run.err;
    }
    // Nothing was written for the refused title ids.
    EXPECT_FALSE(fs::exists(dataDir_ / "local-backend.sqlite"));
}

TEST_F(PaintballRunTest, TitleIdPointsAtTheServiceInsteadOfTheLocalBackend) {
    // One frame is the loading scene only: nothing is sent before the game scene boots.
    struct Case {
        const char* name;
        std::vector<std::string> args;
        std::vector<std::string> env;
    };
    const std::vector<Case> cases = {
        {"flag", Headless({"--frames", "1", "--title-id", "ABC123"}), {}},
        {"variable", Headless({"--frames", "1"}), {"PAINTBALL_TITLE_ID=ABC123"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        extraEnv_ = c.env;
        fs::remove_all(dataDir_);
        const RunResult run = Run(c.args);
        EXPECT_EQ(run.exitCode, 0) << run.err;
        EXPECT_NE(run.Find("back-end service of title ABC123"), std::string::npos) << run.err;
        EXPECT_EQ(run.Find("local back-end at"), std::string::npos) << run.err;
        EXPECT_FALSE(fs::exists(dataDir_ / "local-backend.sqlite"));
    }
}

TEST_F(PaintballRunTest, UnreadableSettingsFileIsRefusedAndKept) {
    fs::create_directories(dataDir_);
    std::ofstream(dataDir_ / "settings.json") << "{ not json";
    const RunResult run = Run(Headless({"--exit-after-init"}));
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_NE(run.err.find("settings.json is not a JSON object"), std::string::npos) << run.err;
    EXPECT_EQ(std::ifstream(dataDir_ / "settings.json").peek(), '{');
}

TEST_F(PaintballRunTest, LocalBackendThatCannotOpenItsDataFileIsAClearError) {
    // A folder where the back-end's SQLite file should be.
    fs::create_directories(dataDir_ / "local-backend.sqlite");
    const RunResult run = Run(Headless({"--exit-after-init"}));
    EXPECT_EQ(run.exitCode, 4);
    EXPECT_NE(run.err.find("the local back-end cannot start"), std::string::npos) << run.err;
    EXPECT_EQ(run.Find("Application state"), std::string::npos);
}

TEST_F(PaintballRunTest, HelpListsEveryFlagAndSetting) {
    const RunResult run = Run({"--help"});
    EXPECT_EQ(run.exitCode, 0);
    for (const char* text :
         {"--headless", "--frames", "--data-dir", "--title-id", "--exit-after-init", "--screenshot",
          "--open-screen", "--accept-privacy-policy", "PAINTBALL_TITLE_ID", "PAINTBALL_LINK_PASSWORD",
          "PAINTBALL_LINK_SALT", "BREVANTO_ACCEPT_PRIVACY_POLICY=1", "\"acceptPrivacyPolicy\": true",
          "settings.json", "Exit codes"}) {
        EXPECT_NE(run.out.find(text), std::string::npos) << text;
    }
    EXPECT_NE(run.out.find("--open-progress-window"), std::string::npos);
}

}  // namespace

namespace {

fs::perms OpenToOthers(const fs::path& path) {
    return fs::symlink_status(path).permissions() & (fs::perms::group_all | fs::perms::others_all);
}

}  // namespace

TEST_F(PaintballRunTest, TheDataFolderAndItsFilesAreThePlayersAlone) {
    auto expectPrivate = [&] {
        EXPECT_EQ(fs::status(dataDir_).permissions() & fs::perms::mask, fs::perms(0700));
        for (const auto& entry : fs::recursive_directory_iterator(dataDir_))
            EXPECT_EQ(OpenToOthers(entry.path()), fs::perms::none) << entry.path();
    };
    const RunResult first = Run(Headless({"--exit-after-init"}));
    ASSERT_EQ(first.exitCode, 0) << first.err;
    for (const char* name :
         {"prefs.sqlite", "device-identity", "advertising-identity", "local-backend.sqlite"})
        EXPECT_TRUE(fs::exists(dataDir_ / name)) << name;
    expectPrivate();
    EXPECT_EQ(first.Find("could be read by other users"), std::string::npos) << first.err;

    // Opened up by hand (or by an older version): the next start closes it again and says so.
    fs::permissions(dataDir_, fs::perms(0755));
    for (const auto& entry : fs::directory_iterator(dataDir_)) fs::permissions(entry.path(), fs::perms(0644));
    const RunResult second = Run(Headless({"--exit-after-init"}));
    ASSERT_EQ(second.exitCode, 0) << second.err;
    EXPECT_NE(
        second.Find("[warning] The user data folder " + dataDir_.string() + " could be read by other users"),
        std::string::npos)
        << second.err;
    expectPrivate();
}

TEST_F(PaintballRunTest, TheAccountSurvivesDamagedPreferences) {
    const struct {
        const char* name;
        std::string bytes;  // what the preferences file is left holding
    } cases[] = {{"damaged", std::string(4096, 'Z')}, {"empty", ""}, {"text", "{\"not\": \"a store\"}"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        dataDir_ = root_ / c.name;
        const RunResult first = Run(Headless({"--exit-after-init"}));
        ASSERT_EQ(first.exitCode, 0) << first.err;
        // The account logs in with the advertising identity.
        std::string device;
        std::getline(std::ifstream(dataDir_ / "advertising-identity"), device);
        {
            // The player earns on the back-end between the runs.
            LocalBackend::Store backend((dataDir_ / "local-backend.sqlite").string());
            const std::optional<std::string> player = backend.PlayerByCustomId(device);
            ASSERT_TRUE(player.has_value()) << device;
            backend.AddCredits(*player, 250);
        }
        for (const char* suffix : {"-wal", "-shm"})
            fs::remove(dataDir_ / (std::string("prefs.sqlite") + suffix));
        std::ofstream(dataDir_ / "prefs.sqlite", std::ios::binary | std::ios::trunc) << c.bytes;

        const RunResult second = Run(Headless({"--exit-after-init"}));
        ASSERT_EQ(second.exitCode, 0) << second.err;
        EXPECT_NE(second.Find("Glimmets: 250"), std::string::npos) << second.err;
        EXPECT_EQ(second.Find("starts a new account"), std::string::npos) << second.err;
    }
}
