#pragma once
// The launch every application of the product shares, in this order: the command line, the data
// folder and the launch settings read from it, the consent given at launch, the back-end (the
// local one in this process, or the real service), the SDK's types and the application's scenes,
// the window or the off-screen target of a headless run, the frame loop with its screenshot, and
// the shut-down. An application names itself, its texts and its first scene in Options and adds
// its own flags and scenes through Hooks; its main is one call of Run.
//
// Flags every application takes: --headless, --frames, --data-dir, --title-id, --title-data,
// --screenshot, --accept-privacy-policy and --help. Exit codes: see ExitCode.

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "LaunchSettings.h"

namespace CLI {
class App;
}
namespace Engine {
class Runner;
}

namespace Launch {

enum ExitCode : int {
    EXIT_OK = 0,
    EXIT_RUN_FAILED = 1,    // the run did not do what was asked: the screenshot was not written, or
                            // an application's own reason (the game's --exit-after-init)
    EXIT_BAD_SETTINGS = 2,  // bad flag, title id, settings file or data folder
    EXIT_NO_WINDOW = 3,     // a window was needed and could not open
    EXIT_NO_BACKEND = 4,    // the local back-end could not start
};

// What the command line asks of every application.
struct LaunchFlags {
    bool headless = false;
    int frames = -1;  // negative: no limit
    std::string dataDir;
    std::string titleIdFlag;
    std::string titleDataDir;
    bool acceptPrivacyPolicy = false;
    std::string screenshot;
};

class AppLaunch {
public:
    // Frames a headless run lasts when --frames does not say (about 7 s at 90 frames a second).
    static constexpr int HEADLESS_DEFAULT_FRAMES = 600;
    // Frames a windowed run with --screenshot lasts when --frames does not say.
    static constexpr int SCREENSHOT_DEFAULT_FRAMES = 120;

    struct Options {
        // The executable's name: it starts the application's log lines and errors ("paintball: ...").
        std::string name;
        // What the application is called in the advice on consent ("run the game with ...").
        std::string noun;
        // --help's first line and the text after the flags.
        std::string description;
        std::string helpFooter;
        // The help of --data-dir and --title-data.
        std::string dataDirHelp;
        std::string titleDataHelp;
        // The application's own environment variables for the title id and the link secrets.
        LaunchSettings::Variables variables;
        // An application without the web-site link keeps the link's warnings out of its log.
        bool usesWebSiteLink = true;
        // A headless run's advice on consent also offers the window.
        bool adviseWindowWhenHeadless = false;
        // The local back-end's title data when --title-data names none: the first of these that
        // holds a .json file; `titleDataMissing` is the error when none does.
        std::vector<std::filesystem::path> titleDataCandidates;
        std::string titleDataMissing;
        // The log line of the local back-end also names its title data folder.
        bool logTitleDataFolder = false;
        std::string windowTitle;
        // The scene the runner loads in the first frame.
        std::string firstScene;
        // Asset folders the start-up loads: read and decoded while the back-end starts, and held
        // until the frame loop ends.
        std::vector<std::string> readAheadFolders;
    };

    // What an application adds to the shared launch. Each runs once, in the order listed,
    // except the frame hooks, which run for each frame.
    class Hooks {
    public:
        // Where an application's own flags stand among the shared ones in --help.
        enum class FlagSlot { AfterTitleData, AfterScreenshot };

        virtual ~Hooks() = default;
        // Adds the application's own flags at `slot`.
        virtual void AddFlags(CLI::App& app, FlagSlot slot);
        // True when the flags given make the application end a run by itself: a headless run
        // then gets no default frame limit.
        virtual bool EndsByItself() const;
        // Registers the application's types and scenes, once the back-end is chosen and the
        // SDK's, the interface's and the renderer's types are registered.
        virtual void Prepare(const LaunchFlags& flags) = 0;
        // The runner is made; no frame has run yet.
        virtual void Started(const LaunchFlags& flags);
        virtual void BeforeFrame(const LaunchFlags& flags, Engine::Runner& runner);
        // After frame `ran` (counted from 1); an exit status ends the frame loop with it.
        virtual std::optional<int> AfterFrame(const LaunchFlags& flags, int ran);
        // The frame loop ended after `ran` frames with `status`; answers the status to go on with.
        virtual int AfterLoop(const LaunchFlags& flags, Engine::Runner& runner, int ran, int status);
        // The run did all that was asked (status 0), before the shut-down.
        virtual void Stopped(int ran);
        // After the shared shut-down (scenes, SDK, back-end, window, preferences).
        virtual void ShutDown();
    };

    // Launches the application; answers the process's exit status.
    static int Run(int argc, char** argv, const Options& options, Hooks& hooks);

    // The steps of Run that decide something, for tests.

    // Reads the command line into `flags` and settles the frame limit. Answers an exit status
    // when the run ends here: --help, a bad flag, or flags that do not go together.
    static std::optional<int> ReadCommandLine(int argc, const char* const* argv, const Options& options,
                                              Hooks& hooks, LaunchFlags& flags);
    // The settings' warnings the application logs.
    static std::vector<std::string> WarningsToLog(const LaunchSettings& settings, const Options& options);
};

}  // namespace Launch
