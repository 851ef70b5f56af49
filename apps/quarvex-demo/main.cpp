// quarvex-demo: the reward SDK's demo for game developers. One window, "QuarvexDemo", whose
// ExampleGame component starts the SDK and gives every facade operation a button; the Space and
// A keys play two test lotteries. With no title id it runs the local back-end in this process
// with the demo's own title data. See --help for the flags, settings and exit codes.

#include <sys/stat.h>
#include <CLI/CLI.hpp>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "apps/launch/AppPaths.h"
#include "apps/launch/GameBackend.h"
#include "apps/launch/LaunchSettings.h"
#include "core/App.h"
#include "core/SecurityUtil.h"
#include "platform/ads/DesktopAdNetwork.h"
#include "platform/assets/Resources.h"
#include "platform/device/AppInfo.h"
#include "platform/device/UserConsent.h"
#include "platform/engine/Application.h"
#include "platform/engine/Runner.h"
#include "platform/engine/SceneManager.h"
#include "platform/log/Log.h"
#include "platform/prefs/Store.h"
#include "platform/reflect/Registry.h"
#include "platform/render/RenderHost.h"
#include "platform/render/RenderTypes.h"
#include "platform/ui/UiTypes.h"
#include "promise/PromiseStartup.h"
#include "rewards/demo/ExampleGame.h"
#include "rewards/sdk/QuarvexApp.h"
#include "rewards/sdk/SdkTypes.h"
#include "services/backend/PlayfabConfig.h"

#ifndef QUARVEX_DEMO_TITLE_DATA_DIR
#define QUARVEX_DEMO_TITLE_DATA_DIR ""
#endif

namespace {

namespace fs = std::filesystem;

enum ExitCode : int {
    EXIT_OK = 0,
    EXIT_NO_SCREENSHOT = 1,  // the screenshot was not written
    EXIT_BAD_SETTINGS = 2,   // bad flag, title id, settings file or data folder
    EXIT_NO_WINDOW = 3,      // a window was needed and could not open
    EXIT_NO_BACKEND = 4,     // the local back-end could not start
};

constexpr const char* DEMO_SCENE = "QuarvexDemo";
constexpr const char* LOGIN_CONFIG_PATH = "Configs/PlayfabConfig";
constexpr int HEADLESS_DEFAULT_FRAMES = 600;
constexpr int SCREENSHOT_DEFAULT_FRAMES = 120;

// The demo's own variables, so that it never picks up the game's title or secrets by accident.
constexpr Launch::LaunchSettings::Variables DEMO_VARIABLES{
    "QUARVEX_DEMO_TITLE_ID", "QUARVEX_DEMO_LINK_PASSWORD", "QUARVEX_DEMO_LINK_SALT"};

volatile std::sig_atomic_t stopRequested = 0;

void RequestStop(int) {
    stopRequested = 1;
}

const char* const HELP_FOOTER = R"(
What it shows:
  The Glimmet balance and one button per facade operation: quest and achievement progress, the
  reward programme's window, a rewarded ad, an interstitial after a refused rewarded ad, the
  banner, spending a Glimmet, the fortune wheel, rate-the-app, a message, the language and a
  notification. The Space key plays the instant lottery "test3", the A key "test" (locked until
  "test3" was played three times). Every result is written to the log.

Back-end:
  With no title id the demo starts the local back-end in this process, on a loopback port,
  with the demo's title data (the test quest, achievement and lotteries) and its state in
  <data dir>/local-backend.sqlite. A title id points it at the real service instead. Taken from
  the first that sets it: --title-id, QUARVEX_DEMO_TITLE_ID, "titleId" in <data dir>/settings.json.

Privacy consent:
  The SDK logs in only after the player accepted the privacy policy: in the window it asks, or
  at launch with --accept-privacy-policy, BREVANTO_ACCEPT_PRIVACY_POLICY=1 or
  "acceptPrivacyPolicy": true in <data dir>/settings.json (a headless run cannot ask).

Data folder:
  --data-dir, else the user data folder: preferences, the local back-end's data, settings.json.

Exit codes:
  0 done; 1 the screenshot was not written; 2 bad flags, settings or data folder; 3 no window;
  4 the local back-end cannot start.)";

int Fail(int code, const std::string& message) {
    std::fprintf(stderr, "quarvex-demo: %s\n", message.c_str());
    return code;
}

struct Flags {
    bool headless = false;
    int frames = -1;  // negative: no limit
    std::string dataDir;
    std::string titleIdFlag;
    std::string titleDataDir;
    bool acceptPrivacyPolicy = false;
    std::string screenshot;
};

std::optional<int> ParseFlags(int argc, char** argv, Flags& flags) {
    CLI::App app{"quarvex-demo: every operation of the Quarvex reward SDK behind a button"};
    app.footer(HELP_FOOTER);
    app.add_flag("--headless", flags.headless, "Run without a window");
    app.add_option("--frames", flags.frames,
                   "Stop after this many frames, 0 for no limit (default: until the window closes or "
                   "SIGINT/SIGTERM; 600 frames when headless)")
        ->check(CLI::NonNegativeNumber);
    app.add_option("--data-dir", flags.dataDir, "Folder for the demo's state (preferences, back-end data)");
    app.add_option("--title-id", flags.titleIdFlag,
                   "Use the real back-end service of this title (letters and digits)");
    app.add_option("--title-data", flags.titleDataDir,
                   "Title data folder of the local back-end (default: the demo's own)")
        ->check(CLI::ExistingDirectory);
    app.add_option("--screenshot", flags.screenshot,
                   "Write the last frame to this PNG file (windowed; default 120 frames)");
    app.add_flag("--accept-privacy-policy", flags.acceptPrivacyPolicy,
                 "Accept the privacy policy and the terms of service without being asked (remembered in "
                 "the data folder); a headless run logs in only with consent");
    try {
        app.parse(argc, argv);
    } catch (const CLI::ParseError& e) {
        return app.exit(e);
    }
    if (!flags.screenshot.empty() && flags.headless)
        return Fail(EXIT_BAD_SETTINGS, "--screenshot needs a window (drop --headless)");
    if (!flags.screenshot.empty()) {
        if (flags.frames == 0) return Fail(EXIT_BAD_SETTINGS, "--screenshot needs at least one frame");
        if (flags.frames < 0) flags.frames = SCREENSHOT_DEFAULT_FRAMES;
    } else if (flags.frames == 0) {
        flags.frames = -1;
    } else if (flags.headless && flags.frames < 0) {
        // Without a window nobody can close the demo: a headless run stops by itself.
        flags.frames = HEADLESS_DEFAULT_FRAMES;
    }
    return std::nullopt;
}

std::optional<int> PrepareFolders(const Flags& flags, fs::path& dataFolder,
                                  Launch::LaunchSettings& settings) {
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
    if (!Launch::AppPaths::PrepareDataFolder(dataFolder, error)) return Fail(EXIT_BAD_SETTINGS, error);
    if (!Launch::LaunchSettings::Resolve(
            flags.titleIdFlag, dataFolder, [](const char* name) { return std::getenv(name); }, settings,
            error, flags.acceptPrivacyPolicy, DEMO_VARIABLES))
        return Fail(EXIT_BAD_SETTINGS, error);
    for (const std::string& warning : settings.warnings) {
        // The demo has no web-site link; only the other warnings matter here.
        if (warning.find("web-site link") == std::string::npos)
            Engine::Log::Warning("quarvex-demo: " + warning);
    }
    if (settings.linkCipher) Brevanto::Core::SecurityUtil::Configure(*settings.linkCipher);
    if (!fs::exists(Engine::Assets::Resources::Root() / "Configs" / "BootConfig.json")) {
        const fs::path assets = Launch::AppPaths::FirstFolderWith(
            Launch::AppPaths::AssetsCandidates(Launch::AppPaths::Executable()), ".json");
        if (assets.empty()) return Fail(EXIT_BAD_SETTINGS, "the packaged resources (assets) are not found");
        Engine::Assets::Resources::SetRoot(assets);
    }
    return std::nullopt;
}

// The demo's title data: beside the executable ("demo-title-data"), else the source tree's.
fs::path DemoTitleData() {
    std::vector<fs::path> candidates;
    const fs::path executable = Launch::AppPaths::Executable();
    if (!executable.empty()) candidates.push_back(executable.parent_path() / "demo-title-data");
    if (*QUARVEX_DEMO_TITLE_DATA_DIR) candidates.push_back(QUARVEX_DEMO_TITLE_DATA_DIR);
    return Launch::AppPaths::FirstFolderWith(candidates, ".json");
}

std::optional<int> StartBackend(const Flags& flags, const fs::path& dataFolder,
                                const Launch::LaunchSettings& settings, Launch::GameBackend& backend) {
    std::string error;
    if (settings.UsesLocalBackend()) {
        const fs::path titleData =
            flags.titleDataDir.empty() ? DemoTitleData() : fs::path(flags.titleDataDir);
        if (titleData.empty()) return Fail(EXIT_NO_BACKEND, "the demo's title data is not found");
        if (!backend.StartLocal(dataFolder, titleData, error)) return Fail(EXIT_NO_BACKEND, error);
        Engine::Log::Message("quarvex-demo: local back-end at " + backend.BaseUrl() +
                             " with the title data in " + titleData.string());
    } else {
        if (!backend.ConnectToService(settings.titleId, error)) return Fail(EXIT_BAD_SETTINGS, error);
        Engine::Log::Message("quarvex-demo: back-end service of title " + settings.titleId);
    }
    return std::nullopt;
}

void PrepareDemo(const Launch::GameBackend& backend) {
    QuarvexSDK::RegisterSdkTypes();
    Engine::UI::RegisterTypes();
    Engine::Render::RegisterRenderTypes();
    RegisterDemoTypes(Engine::Reflect::Registry::Global());
    Brevanto::Promises::RegisterPromiseStartupHooks();
    const std::shared_ptr<Brevanto::Playfab::PlayfabConfig> loginConfig =
        Engine::Assets::Resources::Load<Brevanto::Playfab::PlayfabConfig>(LOGIN_CONFIG_PATH);
    if (loginConfig) loginConfig->titleId = backend.TitleId();
    Engine::Assets::Resources::RegisterScenes();
    Engine::SceneManager::SetAsyncLoadFrames(1);
}

void SettleConsent(const Flags& flags, const fs::path& dataFolder, const Launch::LaunchSettings& settings) {
    Engine::Device::UserConsent::SetInteractive(!flags.headless);
    Engine::Device::UserConsent::SetPrivacyPolicyAcceptedAtLaunch(settings.acceptPrivacyPolicy);
    Engine::Device::UserConsent::SetHowToAccept(
        "run the demo with --accept-privacy-policy, set BREVANTO_ACCEPT_PRIVACY_POLICY=1 or put "
        "\"acceptPrivacyPolicy\": true in " +
        (dataFolder / Launch::LaunchSettings::SETTINGS_FILE_NAME).string());
    if (settings.acceptPrivacyPolicy)
        Engine::Log::Message("quarvex-demo: the privacy policy is accepted (" +
                             settings.acceptPrivacyPolicySource + ")");
}

std::optional<int> CreateHost(const Flags& flags, std::unique_ptr<Engine::Render::RenderHost>& host) {
    if (!flags.headless) {
        Engine::Render::WindowOptions window;
        window.title = "Quarvex SDK demo";
        std::string error;
        host = Engine::Render::RenderHost::CreateWindowed(window, &error);
        if (!host) return Fail(EXIT_NO_WINDOW, "no window: " + error + " (try --headless)");
    } else {
        host = Engine::Render::RenderHost::CreateHeadless(Engine::Render::WindowOptions{}.width,
                                                          Engine::Render::WindowOptions{}.height);
    }
    Engine::Ads::DesktopAdNetwork::SetInteractive(!flags.headless);
    return std::nullopt;
}

int RunFrames(const Flags& flags, Engine::Render::RenderHost& host, Engine::Runner& runner) {
    bool screenshotWritten = false;
    int ran = 0;
    while (flags.frames < 0 || ran < flags.frames) {
        if (stopRequested) Engine::Application::Quit();
        if (!flags.screenshot.empty() && ran == flags.frames - 1)
            host.RequestScreenshot(flags.screenshot, [&](bool ok) { screenshotWritten = ok; });
        if (runner.RunFrames(1) == 0) break;  // quit
        ++ran;
    }
    if (!flags.screenshot.empty() && !screenshotWritten && ran == flags.frames) {
        Engine::Log::Error("quarvex-demo: the screenshot could not be written to " + flags.screenshot);
        return EXIT_NO_SCREENSHOT;
    }
    Engine::Log::Message("quarvex-demo: stopped after " + std::to_string(ran) + " frames");
    return EXIT_OK;
}

void ShutDown(Engine::Runner& runner, Launch::GameBackend& backend,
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
}

}  // namespace

int main(int argc, char** argv) {
    // The demo's files (the account's device identity, the back-end's data) are for its user alone.
    ::umask(077);
    Flags flags;
    if (const std::optional<int> exit = ParseFlags(argc, argv, flags)) return *exit;

    fs::path dataFolder;
    Launch::LaunchSettings settings;
    if (const std::optional<int> exit = PrepareFolders(flags, dataFolder, settings)) return *exit;
    SettleConsent(flags, dataFolder, settings);

    Launch::GameBackend backend;
    if (const std::optional<int> exit = StartBackend(flags, dataFolder, settings, backend)) return *exit;
    PrepareDemo(backend);

    std::unique_ptr<Engine::Render::RenderHost> host;
    if (const std::optional<int> exit = CreateHost(flags, host)) return *exit;

    std::signal(SIGINT, RequestStop);
    std::signal(SIGTERM, RequestStop);

    Engine::RunnerOptions options;
    options.clock = Engine::ClockMode::Real;
    options.firstScene = DEMO_SCENE;
    Engine::Runner runner(options);
    Engine::Log::Message(std::string("quarvex-demo: scene ") + DEMO_SCENE +
                         (flags.headless ? " (headless)" : " (in a window)"));
    const int status = RunFrames(flags, *host, runner);
    ShutDown(runner, backend, host);
    return status;
}
