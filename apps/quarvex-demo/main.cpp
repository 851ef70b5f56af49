// quarvex-demo: the reward SDK's demo for game developers. One window, "QuarvexDemo", whose
// ExampleGame component starts the SDK and gives every facade operation a button; the Space and
// A keys play two test lotteries. With no title id it runs the local back-end in this process
// with the demo's own title data. See --help for the flags, settings and exit codes.

#include <filesystem>
#include <string>
#include <vector>

#include "apps/launch/AppLaunch.h"
#include "apps/launch/AppPaths.h"
#include "platform/assets/Resources.h"
#include "platform/log/Log.h"
#include "platform/reflect/Registry.h"
#include "rewards/demo/ExampleGame.h"

#ifndef QUARVEX_DEMO_TITLE_DATA_DIR
#define QUARVEX_DEMO_TITLE_DATA_DIR ""
#endif

namespace {

namespace fs = std::filesystem;

constexpr const char* DEMO_SCENE = "QuarvexDemo";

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

// The demo's title data: beside the executable ("demo-title-data"), else the source tree's.
std::vector<fs::path> DemoTitleDataCandidates() {
    std::vector<fs::path> candidates;
    const fs::path executable = Launch::AppPaths::Executable();
    if (!executable.empty()) candidates.push_back(executable.parent_path() / "demo-title-data");
    if (*QUARVEX_DEMO_TITLE_DATA_DIR) candidates.push_back(QUARVEX_DEMO_TITLE_DATA_DIR);
    return candidates;
}

// The demo's scene and its ExampleGame component; the log says when the scene starts and how
// many frames ran.
class DemoLaunch final : public Launch::AppLaunch::Hooks {
public:
    void Prepare(const Launch::LaunchFlags&) override {
        RegisterDemoTypes(Engine::Reflect::Registry::Global());
        Engine::Assets::Resources::RegisterScenes();
    }

    void Started(const Launch::LaunchFlags& flags) override {
        Engine::Log::Message(std::string("quarvex-demo: scene ") + DEMO_SCENE +
                             (flags.headless ? " (headless)" : " (in a window)"));
    }

    void Stopped(int ran) override {
        Engine::Log::Message("quarvex-demo: stopped after " + std::to_string(ran) + " frames");
    }
};

}  // namespace

int main(int argc, char** argv) {
    Launch::AppLaunch::Options options;
    options.name = "quarvex-demo";
    options.noun = "demo";
    options.description = "quarvex-demo: every operation of the Quarvex reward SDK behind a button";
    options.helpFooter = HELP_FOOTER;
    options.dataDirHelp = "Folder for the demo's state (preferences, back-end data)";
    options.titleDataHelp = "Title data folder of the local back-end (default: the demo's own)";
    // The demo's own variables, so that it never picks up the game's title or secrets by accident.
    options.variables = {"QUARVEX_DEMO_TITLE_ID", "QUARVEX_DEMO_LINK_PASSWORD", "QUARVEX_DEMO_LINK_SALT"};
    // The demo has no web-site link; only the other warnings matter here.
    options.usesWebSiteLink = false;
    options.titleDataCandidates = DemoTitleDataCandidates();
    options.titleDataMissing = "the demo's title data is not found";
    options.logTitleDataFolder = true;
    options.windowTitle = "Quarvex SDK demo";
    options.firstScene = DEMO_SCENE;
    DemoLaunch demo;
    return Launch::AppLaunch::Run(argc, argv, options, demo);
}
