// paintball: the paint-ball drum game with the Quarvex reward programme.
//
// Starts the engine on the loading scene, which loads "GameScene"; its bootstrap boots the
// application. With no title id the game runs its own local back-end in this process; with
// one it talks to the real service. See --help for the flags, settings and exit codes.

#include <sys/stat.h>
#include <CLI/CLI.hpp>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "PaintballScenes.h"
#include "apps/launch/AppPaths.h"
#include "apps/launch/GameBackend.h"
#include "apps/launch/LaunchSettings.h"
#include "apps/launch/StartupReport.h"
#include "core/App.h"
#include "core/SecurityUtil.h"
#include "game/Loading.h"
#include "game/ShopScreen.h"
#include "game/UISystem.h"
#include "platform/ads/DesktopAdNetwork.h"
#include "platform/assets/Resources.h"
#include "platform/device/AppInfo.h"
#include "platform/device/Application.h"
#include "platform/device/UserConsent.h"
#include "platform/engine/Application.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Runner.h"
#include "platform/engine/SceneManager.h"
#include "platform/log/Log.h"
#include "platform/prefs/Store.h"
#include "platform/render/RenderHost.h"
#include "platform/render/RenderTypes.h"
#include "platform/ui/PointerEventData.h"
#include "platform/ui/UiTypes.h"
#include "promise/PromiseStartup.h"
#include "rewards/progresswindow/OpenProgressTrackerButton.h"
#include "rewards/sdk/Quarvex.h"
#include "rewards/sdk/QuarvexApp.h"
#include "rewards/sdk/SdkTypes.h"
#include "services/backend/PlayfabConfig.h"

namespace Paintball {
// The launch plumbing the game shares with the product's other applications.
using Launch::AppPaths;
using Launch::GameBackend;
using Launch::LaunchSettings;
using Launch::StartupReport;
}  // namespace Paintball

namespace {

namespace fs = std::filesystem;

enum ExitCode : int {
    EXIT_OK = 0,
    EXIT_STARTUP_FAILED = 1,  // --exit-after-init: start-up failed or did not end; screenshot not written
    EXIT_BAD_SETTINGS = 2,    // bad flag, title id, settings file or data folder
    EXIT_NO_WINDOW = 3,       // a window was needed and could not open
    EXIT_NO_BACKEND = 4,      // the local back-end could not start
};

// The login module's configuration, as the shipped manifest names it.
constexpr const char* LOGIN_CONFIG_PATH = "Configs/PlayfabConfig";

// Frames a headless run lasts when --frames does not say (about 7 s at the game's 90 frames a second).
constexpr int HEADLESS_DEFAULT_FRAMES = 600;

// Without a frame limit, --exit-after-init gives the start-up this long.
constexpr double START_UP_LIMIT_SECONDS = 60.0;

// Frames a second of the loading scene (the game's own rate).
constexpr int LOADING_FRAME_RATE = 90;

// The start-up's frames are not held to the frame-rate cap for up to this long.
constexpr double UNCAPPED_START_UP_SECONDS = 2.0;

volatile std::sig_atomic_t stopRequested = 0;

void RequestStop(int) {
    stopRequested = 1;
}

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

int Fail(int code, const std::string& message) {
    std::fprintf(stderr, "paintball: %s\n", message.c_str());
    return code;
}

// What the command line asks for.
struct Flags {
    bool headless = false;
    int frames = -1;  // negative: no limit
    std::string dataDir;
    std::string titleIdFlag;
    std::string titleDataDir;
    bool exitAfterInit = false;
    bool openFortuneWheel = false;
    std::string openScreen;
    bool openProgressWindow = false;
    bool acceptPrivacyPolicy = false;
    std::string screenshot;
};

// Reads the flags. Answers an exit code when the run ends here (help, a bad flag).
std::optional<int> ParseFlags(int argc, char** argv, Flags& flags) {
    CLI::App app{"paintball: the paint-ball drum game with the Quarvex reward programme"};
    app.footer(HELP_FOOTER);
    app.add_flag("--headless", flags.headless, "Run without a window");
    app.add_option("--frames", flags.frames,
                   "Stop after this many frames, 0 for no limit (default: until the window closes or "
                   "SIGINT/SIGTERM; 600 frames when headless)")
        ->check(CLI::NonNegativeNumber);
    app.add_option("--data-dir", flags.dataDir,
                   "Folder for the game's state (preferences, back-end data, caches)");
    app.add_option("--title-id", flags.titleIdFlag,
                   "Use the real back-end service of this title (letters and digits)");
    app.add_option("--title-data", flags.titleDataDir,
                   "Title data folder of the local back-end (default: the shipped one)")
        ->check(CLI::ExistingDirectory);
    app.add_flag("--exit-after-init", flags.exitAfterInit,
                 "Exit as soon as the start-up ended (0 on success) and print its time since process start");
    app.add_option("--screenshot", flags.screenshot,
                   "Write the last frame to this PNG file (windowed; default 120 frames)");
    app.add_flag("--open-fortune-wheel", flags.openFortuneWheel,
                 "Open the fortune wheel once the start-up succeeded");
    app.add_option("--open-screen", flags.openScreen,
                   "Open one of the game's screens once the start-up succeeded (for tests and screenshots)")
        ->check(CLI::IsMember({"shop", "roads", "balls", "calendar", "chests"}));
    app.add_flag("--open-progress-window", flags.openProgressWindow,
                 "Press the scene's rewards button once the start-up succeeded (opens the reward programme's "
                 "window)");
    app.add_flag("--accept-privacy-policy", flags.acceptPrivacyPolicy,
                 "Accept the privacy policy and the terms of service without being asked (remembered in "
                 "the data folder); a headless run logs in only with consent");
    try {
        app.parse(argc, argv);
    } catch (const CLI::ParseError& e) {
        return app.exit(e);
    }
    return std::nullopt;
}

// Settles the frame limit from the flags. Answers an exit code when they do not fit together.
std::optional<int> SettleFrameLimit(Flags& flags) {
    if (!flags.screenshot.empty() && flags.headless)
        return Fail(EXIT_BAD_SETTINGS, "--screenshot needs a window (drop --headless)");
    if (!flags.screenshot.empty()) {
        if (flags.frames == 0) return Fail(EXIT_BAD_SETTINGS, "--screenshot needs at least one frame");
        if (flags.frames < 0) flags.frames = 120;
    } else if (flags.frames == 0) {
        flags.frames = -1;  // no limit
    } else if (flags.headless && !flags.exitAfterInit && flags.frames < 0) {
        // Without a window nobody can close the game: a headless run stops by itself.
        flags.frames = HEADLESS_DEFAULT_FRAMES;
    }
    return std::nullopt;
}

// The data folder comes first: the preferences and the device's identity live there. Then the
// launch settings read from it, and the packaged resources.
std::optional<int> PrepareFolders(const Flags& flags, fs::path& dataFolder,
                                  Paintball::LaunchSettings& settings) {
    if (!flags.dataDir.empty()) {
        std::error_code ec;
        const fs::path absolute = fs::absolute(flags.dataDir, ec);
        if (ec)
            return Fail(EXIT_BAD_SETTINGS,
                        "cannot use " + flags.dataDir + " as the data folder: " + ec.message());
        Engine::Device::AppInfo::SetUserDataFolder(absolute.string());
    }
    dataFolder = Engine::Device::AppInfo::UserDataFolder();
    std::string error;
    if (!Paintball::AppPaths::PrepareDataFolder(dataFolder, error)) return Fail(EXIT_BAD_SETTINGS, error);

    if (!Paintball::LaunchSettings::Resolve(
            flags.titleIdFlag, dataFolder, [](const char* name) { return std::getenv(name); }, settings,
            error, flags.acceptPrivacyPolicy))
        return Fail(EXIT_BAD_SETTINGS, error);
    for (const std::string& warning : settings.warnings) Engine::Log::Warning("paintball: " + warning);
    if (settings.linkCipher) Brevanto::Core::SecurityUtil::Configure(*settings.linkCipher);

    if (!fs::exists(Engine::Assets::Resources::Root() / "Configs" / "BootConfig.json")) {
        const fs::path assets = Paintball::AppPaths::FirstFolderWith(
            Paintball::AppPaths::AssetsCandidates(Paintball::AppPaths::Executable()), ".json");
        if (assets.empty()) return Fail(EXIT_BAD_SETTINGS, "the packaged resources (assets) are not found");
        Engine::Assets::Resources::SetRoot(assets);
    }
    return std::nullopt;
}

// The local back-end in this process, or the real service of the configured title.
std::optional<int> StartBackend(const Flags& flags, const fs::path& dataFolder,
                                const Paintball::LaunchSettings& settings, Paintball::GameBackend& backend) {
    std::string error;
    if (settings.UsesLocalBackend()) {
        fs::path titleData = flags.titleDataDir;
        if (titleData.empty()) {
            titleData = Paintball::AppPaths::FirstFolderWith(
                Paintball::AppPaths::TitleDataCandidates(Paintball::AppPaths::Executable()), ".json");
            if (titleData.empty())
                return Fail(EXIT_NO_BACKEND, "the local back-end's title data is not found");
        }
        if (!backend.StartLocal(dataFolder, titleData, error)) return Fail(EXIT_NO_BACKEND, error);
        Engine::Log::Message("paintball: local back-end at " + backend.BaseUrl());
    } else {
        if (!backend.ConnectToService(settings.titleId, error)) return Fail(EXIT_BAD_SETTINGS, error);
        Engine::Log::Message("paintball: back-end service of title " + settings.titleId);
    }
    return std::nullopt;
}

// Registers what the scenes and assets name, and points the login module at `backend`.
void PrepareGame(const Paintball::GameBackend& backend) {
    QuarvexSDK::RegisterSdkTypes();
    Engine::UI::RegisterTypes();
    Engine::Render::RegisterRenderTypes();
    Brevanto::Promises::RegisterPromiseStartupHooks();
    // The login module takes its title id from its configuration asset: make it name the
    // back-end chosen here, and hold it so the cached asset is the one the module gets.
    const std::shared_ptr<Brevanto::Playfab::PlayfabConfig> loginConfig =
        Engine::Assets::Resources::Load<Brevanto::Playfab::PlayfabConfig>(LOGIN_CONFIG_PATH);
    if (loginConfig) loginConfig->titleId = backend.TitleId();
    Paintball::PaintballScenes::Register();
    // "GameScene" is built in this process; nothing streams in, so its background load need not
    // stretch over several frames.
    Engine::SceneManager::SetAsyncLoadFrames(1);
    Paintball::StartupReport::WatchForFailure();
}

// Who can answer the consent window, and the consent given at launch.
void SettleConsent(const Flags& flags, const fs::path& dataFolder,
                   const Paintball::LaunchSettings& settings) {
    Engine::Device::UserConsent::SetInteractive(!flags.headless);
    Engine::Device::UserConsent::SetPrivacyPolicyAcceptedAtLaunch(settings.acceptPrivacyPolicy);
    Engine::Device::UserConsent::SetHowToAccept(
        "run the game with --accept-privacy-policy, set BREVANTO_ACCEPT_PRIVACY_POLICY=1 or put "
        "\"acceptPrivacyPolicy\": true in " +
        (dataFolder / Paintball::LaunchSettings::SETTINGS_FILE_NAME).string() +
        (flags.headless ? " (or run it in a window and accept there)" : ""));
    if (settings.acceptPrivacyPolicy)
        Engine::Log::Message("paintball: the privacy policy is accepted (" +
                             settings.acceptPrivacyPolicySource + ")");
}

// The window, or the off-screen target of a headless run.
std::optional<int> CreateHost(const Flags& flags, std::unique_ptr<Engine::Render::RenderHost>& host) {
    if (!flags.headless) {
        Engine::Render::WindowOptions window;
        window.title = "Paintball";
        std::string error;
        host = Engine::Render::RenderHost::CreateWindowed(window, &error);
        if (!host) return Fail(EXIT_NO_WINDOW, "no window: " + error + " (try --headless)");
    } else {
        host = Engine::Render::RenderHost::CreateHeadless(Engine::Render::WindowOptions{}.width,
                                                          Engine::Render::WindowOptions{}.height);
    }
    // In a window the player closes a shown test ad; headless it plays out by its setting.
    Engine::Ads::DesktopAdNetwork::SetInteractive(!flags.headless);
    // The loading scene's fade is for a player's eyes.
    Loading::SetFadeShown(!flags.headless);
    return std::nullopt;
}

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

// Runs frames until the limit, quit, or (with --exit-after-init) the end of the start-up.
// Answers the exit status.
int RunFrames(const Flags& flags, Engine::Render::RenderHost& host, Engine::Runner& runner) {
    using Outcome = Paintball::StartupReport::Outcome;
    int status = EXIT_OK;
    bool screenshotWritten = false;
    int ran = 0;
    bool openFortuneWheel = flags.openFortuneWheel;
    std::string openScreen = flags.openScreen;
    bool openProgressWindow = flags.openProgressWindow;
    const auto started = std::chrono::steady_clock::now();
    std::optional<std::chrono::steady_clock::time_point> gameSceneSince;
    while (flags.frames < 0 || ran < flags.frames) {
        if (stopRequested) Engine::Application::Quit();
        if (!flags.screenshot.empty() && ran == flags.frames - 1)
            host.RequestScreenshot(flags.screenshot, [&](bool ok) { screenshotWritten = ok; });
        // The start-up's frames run back to back; the frame-rate cap is for the game once it runs.
        // A start-up that waits longer (a slow network) gets the cap back rather than spin. The
        // loading scene's animation before it plays at the game's frame rate.
        // Without a window nobody watches the loading scene: its frames run uncapped too.
        if (!gameSceneSince &&
            (flags.headless || Engine::SceneManager::GetSceneByName(Loading::GAME_SCENE) != nullptr))
            gameSceneSince = std::chrono::steady_clock::now();
        runner.HoldFrameCap(Paintball::StartupReport::Result() == Outcome::Pending && gameSceneSince &&
                            SecondsSince(*gameSceneSince) < UNCAPPED_START_UP_SECONDS);
        if (runner.RunFrames(1) == 0) break;  // quit
        ++ran;
        if (openFortuneWheel && Paintball::StartupReport::Result() == Outcome::Succeeded) {
            openFortuneWheel = false;
            QuarvexSDK::Quarvex::ShowFortuneWheel();
        }
        if (!openScreen.empty() && Paintball::StartupReport::Result() == Outcome::Succeeded &&
            OpenGameScreen(openScreen))
            openScreen.clear();
        if (openProgressWindow && Paintball::StartupReport::Result() == Outcome::Succeeded) {
            openProgressWindow = false;
            PressRewardsButton();
        }
        if (flags.exitAfterInit) {
            const Outcome now = Paintball::StartupReport::Result();
            if (now == Outcome::Succeeded) {
                PrintStartupTime(ran);
                break;
            }
            if (now == Outcome::Failed) {
                status = EXIT_STARTUP_FAILED;
                break;
            }
            if (flags.frames < 0 && SecondsSince(started) > START_UP_LIMIT_SECONDS) {
                Engine::Log::Error("paintball: the start-up did not end within " +
                                   std::to_string(static_cast<int>(START_UP_LIMIT_SECONDS)) + " s");
                status = EXIT_STARTUP_FAILED;
                break;
            }
        }
    }
    runner.HoldFrameCap(false);
    if (flags.exitAfterInit && status == EXIT_OK &&
        Paintball::StartupReport::Result() != Outcome::Succeeded) {
        Engine::Log::Error("paintball: the start-up did not end within " + std::to_string(ran) + " frames");
        status = EXIT_STARTUP_FAILED;
    }
    if (!flags.screenshot.empty() && !screenshotWritten && status == EXIT_OK && ran == flags.frames) {
        Engine::Log::Error("paintball: the screenshot could not be written to " + flags.screenshot);
        status = EXIT_STARTUP_FAILED;
    }
    return status;
}

// Ends the scenes, the SDK, the back-end and the window, and saves the preferences.
void ShutDown(Engine::Runner& runner, Paintball::GameBackend& backend,
              std::unique_ptr<Engine::Render::RenderHost>& host) {
    runner.Shutdown();
    try {
        Brevanto::Core::App<QuarvexSDK::QuarvexApp>::Unload();
    } catch (...) {
        Engine::Log::Exception(std::current_exception());
    }
    backend.Shutdown();
    host.reset();
    Engine::Prefs::Store::Default().Save();
    Paintball::StartupReport::StopWatchingForFailure();
}

}  // namespace

int main(int argc, char** argv) {
    // Everything the game writes (preferences holding the account's device identity, the local
    // back-end's data, caches, logs) is for the player alone.
    ::umask(077);
    Flags flags;
    if (const std::optional<int> exit = ParseFlags(argc, argv, flags)) return *exit;
    if (const std::optional<int> exit = SettleFrameLimit(flags)) return *exit;

    fs::path dataFolder;
    Paintball::LaunchSettings settings;
    if (const std::optional<int> exit = PrepareFolders(flags, dataFolder, settings)) return *exit;
    SettleConsent(flags, dataFolder, settings);

    Paintball::GameBackend backend;
    if (const std::optional<int> exit = StartBackend(flags, dataFolder, settings, backend)) return *exit;
    PrepareGame(backend);

    std::unique_ptr<Engine::Render::RenderHost> host;
    if (const std::optional<int> exit = CreateHost(flags, host)) return *exit;

    std::signal(SIGINT, RequestStop);
    std::signal(SIGTERM, RequestStop);

    // The loading scene plays at the game's frame rate, as the reward programme sets it later.
    Engine::Device::Application::SetTargetFrameRate(LOADING_FRAME_RATE);
    Engine::RunnerOptions options;
    options.clock = Engine::ClockMode::Real;
    options.firstScene = Paintball::PaintballScenes::LOADING_SCENE;
    Engine::Runner runner(options);
    const int status = RunFrames(flags, *host, runner);
    ShutDown(runner, backend, host);
    return status;
}
