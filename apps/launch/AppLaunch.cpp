#include "AppLaunch.h"

#include <sys/stat.h>
#include <CLI/CLI.hpp>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <optional>

#include "AppPaths.h"
#include "GameBackend.h"
#include "core/App.h"
#include "core/SecurityUtil.h"
#include "platform/ads/DesktopAdNetwork.h"
#include "platform/assets/Resources.h"
#include "platform/device/AppInfo.h"
#include "platform/device/UserConsent.h"
#include "platform/engine/Application.h"
#include "platform/engine/Runner.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/SpareThreads.h"
#include "platform/log/Log.h"
#include "platform/prefs/Store.h"
#include "platform/render/RenderHost.h"
#include "platform/render/RenderTypes.h"
#include "platform/ui/UiTypes.h"
#include "promise/PromiseStartup.h"
#include "rewards/sdk/QuarvexApp.h"
#include "rewards/sdk/SdkTypes.h"
#include "services/backend/PlayfabConfig.h"

namespace Launch {

namespace fs = std::filesystem;

void AppLaunch::Hooks::AddFlags(CLI::App&, FlagSlot) {}
bool AppLaunch::Hooks::EndsByItself() const {
    return false;
}
void AppLaunch::Hooks::Started(const LaunchFlags&) {}
void AppLaunch::Hooks::BeforeFrame(const LaunchFlags&, Engine::Runner&) {}
std::optional<int> AppLaunch::Hooks::AfterFrame(const LaunchFlags&, int) {
    return std::nullopt;
}
int AppLaunch::Hooks::AfterLoop(const LaunchFlags&, Engine::Runner&, int, int status) {
    return status;
}
void AppLaunch::Hooks::Stopped(int) {}
void AppLaunch::Hooks::ShutDown() {}

namespace {

// The login module's configuration, as the shipped manifest names it.
constexpr const char* LOGIN_CONFIG_PATH = "Configs/PlayfabConfig";

volatile std::sig_atomic_t stopRequested = 0;

void RequestStop(int) {
    stopRequested = 1;
}

int Fail(const AppLaunch::Options& options, int code, const std::string& message) {
    std::fprintf(stderr, "%s: %s\n", options.name.c_str(), message.c_str());
    return code;
}

// Settles the frame limit from the flags. Answers an exit code when they do not fit together.
std::optional<int> SettleFrameLimit(const AppLaunch::Options& options, bool endsByItself,
                                    LaunchFlags& flags) {
    if (!flags.screenshot.empty() && flags.headless)
        return Fail(options, EXIT_BAD_SETTINGS, "--screenshot needs a window (drop --headless)");
    if (!flags.screenshot.empty()) {
        if (flags.frames == 0)
            return Fail(options, EXIT_BAD_SETTINGS, "--screenshot needs at least one frame");
        if (flags.frames < 0) flags.frames = AppLaunch::SCREENSHOT_DEFAULT_FRAMES;
    } else if (flags.frames == 0) {
        flags.frames = -1;  // no limit
    } else if (flags.headless && !endsByItself && flags.frames < 0) {
        // Without a window nobody can close the application: a headless run stops by itself.
        flags.frames = AppLaunch::HEADLESS_DEFAULT_FRAMES;
    }
    return std::nullopt;
}

// The data folder comes first: the preferences and the device's identity live there. Then the
// launch settings read from it, and the packaged resources.
std::optional<int> PrepareFolders(const AppLaunch::Options& options, const LaunchFlags& flags,
                                  fs::path& dataFolder, LaunchSettings& settings) {
    if (!flags.dataDir.empty()) {
        std::error_code ec;
        const fs::path absolute = fs::absolute(flags.dataDir, ec);
        if (ec)
            return Fail(options, EXIT_BAD_SETTINGS,
                        "cannot use " + flags.dataDir + " as the data folder: " + ec.message());
        Engine::Device::AppInfo::SetUserDataFolder(absolute.string());
    }
    dataFolder = Engine::Device::AppInfo::UserDataFolder();
    std::string error;
    if (!AppPaths::PrepareDataFolder(dataFolder, error)) return Fail(options, EXIT_BAD_SETTINGS, error);

    if (!LaunchSettings::Resolve(
            flags.titleIdFlag, dataFolder, [](const char* name) { return std::getenv(name); }, settings,
            error, flags.acceptPrivacyPolicy, options.variables))
        return Fail(options, EXIT_BAD_SETTINGS, error);
    for (const std::string& warning : AppLaunch::WarningsToLog(settings, options))
        Engine::Log::Warning(options.name + ": " + warning);
    if (settings.linkCipher) Brevanto::Core::SecurityUtil::Configure(*settings.linkCipher);

    if (!fs::exists(Engine::Assets::Resources::Root() / "Configs" / "BootConfig.json")) {
        const fs::path assets =
            AppPaths::FirstFolderWith(AppPaths::AssetsCandidates(AppPaths::Executable()), ".json");
        if (assets.empty())
            return Fail(options, EXIT_BAD_SETTINGS, "the packaged resources (assets) are not found");
        Engine::Assets::Resources::SetRoot(assets);
    }
    return std::nullopt;
}

// Who can answer the consent window, and the consent given at launch.
void SettleConsent(const AppLaunch::Options& options, const LaunchFlags& flags, const fs::path& dataFolder,
                   const LaunchSettings& settings) {
    Engine::Device::UserConsent::SetInteractive(!flags.headless);
    Engine::Device::UserConsent::SetPrivacyPolicyAcceptedAtLaunch(settings.acceptPrivacyPolicy);
    Engine::Device::UserConsent::SetHowToAccept(
        "run the " + options.noun +
        " with --accept-privacy-policy, set BREVANTO_ACCEPT_PRIVACY_POLICY=1 or put "
        "\"acceptPrivacyPolicy\": true in " +
        (dataFolder / LaunchSettings::SETTINGS_FILE_NAME).string() +
        (flags.headless && options.adviseWindowWhenHeadless ? " (or run it in a window and accept there)"
                                                            : ""));
    if (settings.acceptPrivacyPolicy)
        Engine::Log::Message(options.name + ": the privacy policy is accepted (" +
                             settings.acceptPrivacyPolicySource + ")");
}

// The local back-end's title data: the --title-data folder, else the first candidate that holds
// a .json file; empty when none does.
fs::path TitleDataFolder(const AppLaunch::Options& options, const LaunchFlags& flags) {
    if (!flags.titleDataDir.empty()) return flags.titleDataDir;
    return AppPaths::FirstFolderWith(options.titleDataCandidates, ".json");
}

// The local back-end in this process, or the real service of the configured title.
std::optional<int> StartBackend(const AppLaunch::Options& options, const LaunchFlags& flags,
                                const fs::path& dataFolder, const LaunchSettings& settings,
                                GameBackend& backend) {
    std::string error;
    if (settings.UsesLocalBackend()) {
        const fs::path titleData = TitleDataFolder(options, flags);
        if (titleData.empty()) return Fail(options, EXIT_NO_BACKEND, options.titleDataMissing);
        if (!backend.StartLocal(dataFolder, titleData, error)) return Fail(options, EXIT_NO_BACKEND, error);
        Engine::Log::Message(
            options.name + ": local back-end at " + backend.BaseUrl() +
            (options.logTitleDataFolder ? " with the title data in " + titleData.string() : ""));
    } else {
        if (!backend.ConnectToService(settings.titleId, error))
            return Fail(options, EXIT_BAD_SETTINGS, error);
        Engine::Log::Message(options.name + ": back-end service of title " + settings.titleId);
    }
    return std::nullopt;
}

// Registers what the scenes and assets name, and points the login module at `backend`.
void Prepare(const LaunchFlags& flags, const GameBackend& backend, AppLaunch::Hooks& hooks) {
    QuarvexSDK::RegisterSdkTypes();
    Engine::UI::RegisterTypes();
    Engine::Render::RegisterRenderTypes();
    Brevanto::Promises::RegisterPromiseStartupHooks();
    // The login module takes its title id from its configuration asset: make it name the
    // back-end chosen here, and hold it so the cached asset is the one the module gets.
    const std::shared_ptr<Brevanto::Playfab::PlayfabConfig> loginConfig =
        Engine::Assets::Resources::Load<Brevanto::Playfab::PlayfabConfig>(LOGIN_CONFIG_PATH);
    if (loginConfig) loginConfig->titleId = backend.TitleId();
    hooks.Prepare(flags);
    // The scenes are built in this process; nothing streams in, so a background load need not
    // stretch over several frames.
    Engine::SceneManager::SetAsyncLoadFrames(1);
}

// The window, or the off-screen target of a headless run.
std::optional<int> CreateHost(const AppLaunch::Options& options, const LaunchFlags& flags,
                              std::unique_ptr<Engine::Render::RenderHost>& host) {
    if (!flags.headless) {
        Engine::Render::WindowOptions window;
        window.title = options.windowTitle;
        std::string error;
        host = Engine::Render::RenderHost::CreateWindowed(window, &error);
        if (!host) return Fail(options, EXIT_NO_WINDOW, "no window: " + error + " (try --headless)");
    } else {
        host = Engine::Render::RenderHost::CreateHeadless(
            Engine::Render::WindowOptions{}.width, Engine::Render::WindowOptions{}.height, false,
            Engine::Render::RenderHost::HeadlessFrames::LayoutOnly);
    }
    // In a window the player closes a shown test ad; headless it plays out by its setting.
    Engine::Ads::DesktopAdNetwork::SetInteractive(!flags.headless);
    return std::nullopt;
}

// Runs frames until the limit, quit, or the application ends the loop. Answers the exit status.
int RunFrames(const AppLaunch::Options& options, const LaunchFlags& flags, Engine::Render::RenderHost& host,
              Engine::Runner& runner, AppLaunch::Hooks& hooks) {
    int status = EXIT_OK;
    bool screenshotWritten = false;
    int ran = 0;
    while (flags.frames < 0 || ran < flags.frames) {
        if (stopRequested) Engine::Application::Quit();
        if (!flags.screenshot.empty() && ran == flags.frames - 1)
            host.RequestScreenshot(flags.screenshot, [&](bool ok) { screenshotWritten = ok; });
        hooks.BeforeFrame(flags, runner);
        if (runner.RunFrames(1) == 0) break;  // quit
        ++ran;
        if (const std::optional<int> stop = hooks.AfterFrame(flags, ran)) {
            status = *stop;
            break;
        }
    }
    status = hooks.AfterLoop(flags, runner, ran, status);
    if (!flags.screenshot.empty() && !screenshotWritten && status == EXIT_OK && ran == flags.frames) {
        Engine::Log::Error(options.name + ": the screenshot could not be written to " + flags.screenshot);
        status = EXIT_RUN_FAILED;
    }
    if (status == EXIT_OK) hooks.Stopped(ran);
    return status;
}

// Ends the scenes, the SDK, the back-end and the window, and saves the preferences.
void ShutDown(Engine::Runner& runner, GameBackend& backend, std::unique_ptr<Engine::Render::RenderHost>& host,
              AppLaunch::Hooks& hooks) {
    runner.Shutdown();
    try {
        Brevanto::Core::App<QuarvexSDK::QuarvexApp>::Unload();
    } catch (...) {
        Engine::Log::Exception(std::current_exception());
    }
    backend.Shutdown();
    host.reset();
    Engine::Prefs::Store::Default().Save();
    hooks.ShutDown();
}

}  // namespace

std::optional<int> AppLaunch::ReadCommandLine(int argc, const char* const* argv, const Options& options,
                                              Hooks& hooks, LaunchFlags& flags) {
    CLI::App app{options.description};
    app.footer(options.helpFooter);
    app.add_flag("--headless", flags.headless, "Run without a window");
    app.add_option("--frames", flags.frames,
                   "Stop after this many frames, 0 for no limit (default: until the window closes or "
                   "SIGINT/SIGTERM; 600 frames when headless)")
        ->check(CLI::NonNegativeNumber);
    app.add_option("--data-dir", flags.dataDir, options.dataDirHelp);
    app.add_option("--title-id", flags.titleIdFlag,
                   "Use the real back-end service of this title (letters and digits)");
    app.add_option("--title-data", flags.titleDataDir, options.titleDataHelp)->check(CLI::ExistingDirectory);
    hooks.AddFlags(app, Hooks::FlagSlot::AfterTitleData);
    app.add_option("--screenshot", flags.screenshot,
                   "Write the last frame to this PNG file (windowed; default 120 frames)");
    hooks.AddFlags(app, Hooks::FlagSlot::AfterScreenshot);
    app.add_flag("--accept-privacy-policy", flags.acceptPrivacyPolicy,
                 "Accept the privacy policy and the terms of service without being asked (remembered in "
                 "the data folder); a headless run logs in only with consent");
    try {
        app.parse(argc, argv);
    } catch (const CLI::ParseError& e) {
        return app.exit(e);
    }
    return SettleFrameLimit(options, hooks.EndsByItself(), flags);
}

std::vector<std::string> AppLaunch::WarningsToLog(const LaunchSettings& settings, const Options& options) {
    std::vector<std::string> logged;
    for (const std::string& warning : settings.warnings) {
        if (!options.usesWebSiteLink && warning.find("web-site link") != std::string::npos) continue;
        logged.push_back(warning);
    }
    return logged;
}

int AppLaunch::Run(int argc, char** argv, const Options& options, Hooks& hooks) {
    // Everything the application writes (preferences holding the account's device identity, the
    // local back-end's data, caches, logs) is for its user alone.
    ::umask(077);
    LaunchFlags flags;
    if (const std::optional<int> exit = ReadCommandLine(argc, argv, options, hooks, flags)) return *exit;

    fs::path dataFolder;
    LaunchSettings settings;
    if (const std::optional<int> exit = PrepareFolders(options, flags, dataFolder, settings)) return *exit;
    SettleConsent(options, flags, dataFolder, settings);

    // The back-end's client loads its HTTP library on a thread of its own as soon as it is made,
    // and for as long as that load lasts, starting a thread waits: the threads the start-up
    // needs start before it (the back-end's own ones as it starts, the asset loaders and the
    // workers of the two HTTP clients here: the back-end's and the SDK's network client, which
    // is made during that load).
    Engine::Assets::Resources::StartLoadThreads();
    Engine::SpareThreads::Reserve(2);
    // The back-end's start waits mostly on the disk, and leaves the load threads idle: they read
    // the start-up's assets meanwhile.
    std::optional<Engine::Assets::Resources::Prefetch> readAhead;
    if (!options.readAheadFolders.empty()) readAhead.emplace(options.readAheadFolders);
    GameBackend backend;
    if (const std::optional<int> exit = StartBackend(options, flags, dataFolder, settings, backend))
        return *exit;
    if (readAhead) readAhead->Finish();
    Prepare(flags, backend, hooks);

    std::unique_ptr<Engine::Render::RenderHost> host;
    if (const std::optional<int> exit = CreateHost(options, flags, host)) return *exit;

    std::signal(SIGINT, RequestStop);
    std::signal(SIGTERM, RequestStop);

    Engine::RunnerOptions runnerOptions;
    runnerOptions.clock = Engine::ClockMode::Real;
    runnerOptions.firstScene = options.firstScene;
    Engine::Runner runner(runnerOptions);
    hooks.Started(flags);
    const int status = RunFrames(options, flags, *host, runner, hooks);
    readAhead.reset();
    ShutDown(runner, backend, host, hooks);
    return status;
}

}  // namespace Launch
