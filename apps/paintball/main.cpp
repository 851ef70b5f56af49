// paintball: the paint-ball drum game with the Quarvex reward programme.
//
// Starts the engine on the loading scene, which loads "GameScene"; its bootstrap boots the
// application. With no title id the game runs its own local back-end in this process; with
// one it talks to the real service. See --help for the flags, settings and exit codes.

#include <CLI/CLI.hpp>

#include <chrono>
#include <cstdio>
#include <optional>
#include <string>

#include "PaintballScenes.h"
#include "apps/launch/AppLaunch.h"
#include "apps/launch/AppPaths.h"
#include "apps/launch/StartupReport.h"
#include "game/Loading.h"
#include "game/ShopScreen.h"
#include "game/UISystem.h"
#include "platform/device/Application.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Runner.h"
#include "platform/engine/SceneManager.h"
#include "platform/log/Log.h"
#include "platform/ui/PointerEventData.h"
#include "rewards/progresswindow/OpenProgressTrackerButton.h"
#include "rewards/sdk/Quarvex.h"

namespace Paintball {
// The launch plumbing the game shares with the product's other applications.
using Launch::AppPaths;
using Launch::StartupReport;
}  // namespace Paintball

namespace {

// Without a frame limit, --exit-after-init gives the start-up this long.
constexpr double START_UP_LIMIT_SECONDS = 60.0;

// Frames a second of the loading scene (the game's own rate).
constexpr int LOADING_FRAME_RATE = 90;

// The start-up's frames are not held to the frame-rate cap for up to this long.
constexpr double UNCAPPED_START_UP_SECONDS = 2.0;

const char* const HELP_FOOTER = R"(
Back-end:
  With no title id the game starts its local back-end in this process, on a loopback port,
  with the shipped title data and its state in <data dir>/local-backend.sqlite (title "LOCAL").
  A title id points it at the real service instead. Taken from the first that sets it:
  --title-id, the environment variable PAINTBALL_TITLE_ID, "titleId" in <data dir>/settings.json.

Web-site link:
  The link cipher's secrets come from PAINTBALL_LINK_PASSWORD and PAINTBALL_LINK_SALT (13 bytes
  as 26 hex digits), else "linkPassword" and "linkSalt" in <data dir>/settings.json when that
  file is private to its owner (chmod 600). Without them the link is unavailable.

Privacy consent:
  Before the first login the game asks the player, in a window, to accept the privacy policy
  and the terms of service, and remembers an acceptance in the data folder; declining ends the
  game (it asks again at the next start). A headless run cannot ask: it logs in only when the
  player accepted before, or accepts now with --accept-privacy-policy, the environment variable
  BREVANTO_ACCEPT_PRIVACY_POLICY=1 or "acceptPrivacyPolicy": true in <data dir>/settings.json.
  Without consent it runs without logging in and sends nothing to the back-end.

Data folder:
  --data-dir, else the user data folder. It holds the preferences, the local back-end's data
  file, caches and settings.json.

Exit codes:
  0 done; 1 start-up failed or did not end (--exit-after-init), or the screenshot was not
  written; 2 bad flags, settings or data folder; 3 no window; 4 the local back-end cannot start.)";

// What a tap on the scene's rewards button does, for scripted runs.
void PressRewardsButton() {
    auto* button = Engine::FindObjectOfType<Brevanto::ProgressTracker::UI::OpenProgressTrackerButton>();
    if (button == nullptr) {
        Engine::Log::Error("paintball: the scene has no rewards button");
        return;
    }
    Engine::UI::PointerEventData click;
    button->OnPointerClick(click);
}

double SecondsSince(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

void PrintStartupTime(int frames) {
    std::printf(
        "Start-up time: %.1f ms after process start (%.1f ms after the first initialiser, %d "
        "frames)\n",
        Paintball::StartupReport::SucceededAfterMs().value_or(-1.0),
        Paintball::StartupReport::SucceededAfterMainMs().value_or(-1.0), frames);
    std::fflush(stdout);
}

// Opens the game screen named by --open-screen; false while the game's interface is not there yet.
bool OpenGameScreen(const std::string& screen) {
    UISystem* ui = UISystem::Instance();
    if (!ui) return false;
    if (screen == "calendar") {
        ui->OpenDC();
    } else if (screen == "chests") {
        ui->CreateNewRoomPreset();
    } else {
        ui->OpenShop();
        if (ui->ShopPanel) ui->ShopPanel->ShopSelectCat(screen == "roads" ? 1 : (screen == "balls" ? 2 : 0));
    }
    return true;
}

// The game's own flags, its scenes, and what its frame loop does beyond the shared one: the
// start-up's uncapped frames, the screens scripted runs open, and --exit-after-init.
class GameLaunch final : public Launch::AppLaunch::Hooks {
public:
    void AddFlags(CLI::App& app, FlagSlot slot) override {
        if (slot == FlagSlot::AfterTitleData) {
            app.add_flag("--exit-after-init", exitAfterInit_,
                         "Exit as soon as the start-up ended (0 on success) and print its time since process "
                         "start");
            return;
        }
        app.add_flag("--open-fortune-wheel", openFortuneWheel_,
                     "Open the fortune wheel once the start-up succeeded");
        app.add_option(
               "--open-screen", openScreen_,
               "Open one of the game's screens once the start-up succeeded (for tests and screenshots)")
            ->check(CLI::IsMember({"shop", "roads", "balls", "calendar", "chests"}));
        app.add_flag("--open-progress-window", openProgressWindow_,
                     "Press the scene's rewards button once the start-up succeeded (opens the reward "
                     "programme's window)");
    }

    // --exit-after-init ends the run with the start-up.
    bool EndsByItself() const override { return exitAfterInit_; }

    void Prepare(const Launch::LaunchFlags& flags) override {
        Paintball::PaintballScenes::Register();
        Paintball::StartupReport::WatchForFailure();
        // The loading scene's fade is for a player's eyes.
        Loading::SetFadeShown(!flags.headless);
        // The loading scene plays at the game's frame rate, as the reward programme sets it later.
        Engine::Device::Application::SetTargetFrameRate(LOADING_FRAME_RATE);
    }

    void Started(const Launch::LaunchFlags&) override { started_ = std::chrono::steady_clock::now(); }

    void BeforeFrame(const Launch::LaunchFlags& flags, Engine::Runner& runner) override {
        // The start-up's frames run back to back; the frame-rate cap is for the game once it runs.
        // A start-up that waits longer (a slow network) gets the cap back rather than spin. The
        // loading scene's animation before it plays at the game's frame rate.
        // Without a window nobody watches the loading scene: its frames run uncapped too.
        if (!gameSceneSince_ &&
            (flags.headless || Engine::SceneManager::GetSceneByName(Loading::GAME_SCENE) != nullptr))
            gameSceneSince_ = std::chrono::steady_clock::now();
        runner.HoldFrameCap(Paintball::StartupReport::Result() == Outcome::Pending && gameSceneSince_ &&
                            SecondsSince(*gameSceneSince_) < UNCAPPED_START_UP_SECONDS);
    }

    std::optional<int> AfterFrame(const Launch::LaunchFlags& flags, int ran) override {
        if (openFortuneWheel_ && Paintball::StartupReport::Result() == Outcome::Succeeded) {
            openFortuneWheel_ = false;
            QuarvexSDK::Quarvex::ShowFortuneWheel();
        }
        if (!openScreen_.empty() && Paintball::StartupReport::Result() == Outcome::Succeeded &&
            OpenGameScreen(openScreen_))
            openScreen_.clear();
        if (openProgressWindow_ && Paintball::StartupReport::Result() == Outcome::Succeeded) {
            openProgressWindow_ = false;
            PressRewardsButton();
        }
        if (!exitAfterInit_) return std::nullopt;
        const Outcome now = Paintball::StartupReport::Result();
        if (now == Outcome::Succeeded) {
            PrintStartupTime(ran);
            return Launch::EXIT_OK;
        }
        if (now == Outcome::Failed) return Launch::EXIT_RUN_FAILED;
        if (flags.frames < 0 && SecondsSince(started_) > START_UP_LIMIT_SECONDS) {
            Engine::Log::Error("paintball: the start-up did not end within " +
                               std::to_string(static_cast<int>(START_UP_LIMIT_SECONDS)) + " s");
            return Launch::EXIT_RUN_FAILED;
        }
        return std::nullopt;
    }

    int AfterLoop(const Launch::LaunchFlags&, Engine::Runner& runner, int ran, int status) override {
        runner.HoldFrameCap(false);
        if (exitAfterInit_ && status == Launch::EXIT_OK &&
            Paintball::StartupReport::Result() != Outcome::Succeeded) {
            Engine::Log::Error("paintball: the start-up did not end within " + std::to_string(ran) +
                               " frames");
            status = Launch::EXIT_RUN_FAILED;
        }
        return status;
    }

    void ShutDown() override { Paintball::StartupReport::StopWatchingForFailure(); }

private:
    using Outcome = Paintball::StartupReport::Outcome;

    bool exitAfterInit_ = false;
    bool openFortuneWheel_ = false;
    std::string openScreen_;
    bool openProgressWindow_ = false;
    std::chrono::steady_clock::time_point started_;
    std::optional<std::chrono::steady_clock::time_point> gameSceneSince_;
};

}  // namespace

int main(int argc, char** argv) {
    Launch::AppLaunch::Options options;
    options.name = "paintball";
    options.noun = "game";
    options.description = "paintball: the paint-ball drum game with the Quarvex reward programme";
    options.helpFooter = HELP_FOOTER;
    options.dataDirHelp = "Folder for the game's state (preferences, back-end data, caches)";
    options.titleDataHelp = "Title data folder of the local back-end (default: the shipped one)";
    options.adviseWindowWhenHeadless = true;
    options.titleDataCandidates = Paintball::AppPaths::TitleDataCandidates(Paintball::AppPaths::Executable());
    options.titleDataMissing = "the local back-end's title data is not found";
    options.windowTitle = "Paintball";
    options.firstScene = Paintball::PaintballScenes::LOADING_SCENE;
    // The game scene's pictures and materials, the SDK's windows and the configurations and
    // prefabs of both.
    options.readAheadFolders = {"Configs", "Prefabs", "Sprites/Game", "Materials", "Windows"};
    GameLaunch game;
    return Launch::AppLaunch::Run(argc, argv, options, game);
}
