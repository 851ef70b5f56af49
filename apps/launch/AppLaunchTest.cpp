/*
 * Tests how the launch reads a command line and which settings warnings it passes on for logging,
 * without opening a window or starting a back-end. A small application called "tool" stands in for
 * a product: its hooks add one flag in each slot and its options name its own variables. Read
 * turns a list of words into an argv for AppLaunch::ReadCommandLine, which fills the flags and the
 * hooks' fields or answers an exit status. The last test resolves settings from an invented
 * environment and filters their warnings with and without the web-site link.
 */
#include "AppLaunch.h"

#include <gtest/gtest.h>
#include <CLI/CLI.hpp>

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "tests/support/TempDir.h"

namespace Launch {
namespace {

namespace fs = std::filesystem;

// An application with its own flags in both places the launch leaves for them, one of which
// makes it end a run by itself.
class ToolHooks : public AppLaunch::Hooks {
public:
    // ReadCommandLine calls this twice, once for each slot, so each call must add only the flag of
    // its slot. The parser keeps references to the two fields below and writes them while parsing.
    void AddFlags(CLI::App& app, FlagSlot slot) override {
        if (slot == FlagSlot::AfterTitleData)
            app.add_flag("--until-ready", untilReady, "Stop once ready");
        else
            app.add_option("--open", open, "Open this screen");
    }
    // Asked after parsing, so it already reflects --until-ready. True spares a headless run the
    // default frame limit.
    bool EndsByItself() const override { return untilReady; }
    // Pure virtual in the base, so it needs a body; reading the command line does not call it.
    void Prepare(const LaunchFlags&) override {}

    bool untilReady = false;
    std::string open;
};

// The name and the description are checked below: the name starts each error line, and the
// description has to come first in the help text.
AppLaunch::Options ToolOptions() {
    AppLaunch::Options options;
    options.name = "tool";
    options.noun = "tool";
    options.description = "tool: a test application";
    // Names of environment variables, not values: the title id, then the link's password and salt.
    options.variables = {"TOOL_TITLE_ID", "TOOL_LINK_PASSWORD", "TOOL_LINK_SALT"};
    return options;
}

// Runs the parser on `args`, given without the program name. The list is taken by value, so adding
// that name leaves the caller's list alone.
std::optional<int> Read(std::vector<std::string> args, ToolHooks& hooks, LaunchFlags& flags) {
    // The program name goes in before the pointers are collected: an insertion moves the strings
    // and would leave earlier c_str() pointers dangling.
    args.insert(args.begin(), "tool");
    std::vector<const char*> argv;
    for (const std::string& arg : args) argv.push_back(arg.c_str());
    return AppLaunch::ReadCommandLine(static_cast<int>(argv.size()), argv.data(), ToolOptions(), hooks,
                                      flags);
}

TEST(AppLaunchTest, TheCommandLineSettlesTheFrameLimitOrEndsTheRun) {
    // The status CLI11 gives when a check on an option fails, here a negative frame count or a
    // folder that does not exist. It differs from EXIT_BAD_SETTINGS, which the launch answers
    // itself for flags that parse but do not fit together.
    constexpr int PARSER_REFUSAL = static_cast<int>(CLI::ExitCodes::ValidationError);
    const ::Test::TempDir scratch("app-launch-flags");
    struct Case {
        std::vector<std::string> args;
        std::optional<int> exit;  // the run ends here with this status
        int frames;               // else the frame limit, negative for none
    };
    // In the rows with an exit status the frame count is a filler and is not compared. The folder
    // "missing" is never created under the scratch folder, so the parser refuses it.
    const Case cases[] = {
        {{}, std::nullopt, -1},  // a window runs until it is closed
        {{"--frames", "50"}, std::nullopt, 50},
        {{"--frames", "0"}, std::nullopt, -1},
        // Nobody closes a headless run: it stops by itself, unless the application ends it.
        {{"--headless"}, std::nullopt, AppLaunch::HEADLESS_DEFAULT_FRAMES},
        {{"--headless", "--frames", "0"}, std::nullopt, -1},
        {{"--headless", "--frames", "30"}, std::nullopt, 30},
        {{"--headless", "--until-ready"}, std::nullopt, -1},
        {{"--headless", "--until-ready", "--frames", "5"}, std::nullopt, 5},
        // A screenshot is taken of the last frame, so it needs a window and a last frame.
        {{"--screenshot", "s.png"}, std::nullopt, AppLaunch::SCREENSHOT_DEFAULT_FRAMES},
        {{"--screenshot", "s.png", "--until-ready"}, std::nullopt, AppLaunch::SCREENSHOT_DEFAULT_FRAMES},
        {{"--screenshot", "s.png", "--frames", "7"}, std::nullopt, 7},
        {{"--screenshot", "s.png", "--frames", "0"}, EXIT_BAD_SETTINGS, 0},
        {{"--headless", "--screenshot", "s.png"}, EXIT_BAD_SETTINGS, 0},
        {{"--frames", "-3"}, PARSER_REFUSAL, 0},
        {{"--title-data", (scratch / "missing").string()}, PARSER_REFUSAL, 0},
        {{"--help"}, EXIT_OK, 0},
    };
    for (const Case& c : cases) {
        std::string text;
        for (const std::string& arg : c.args) text += arg + " ";
        SCOPED_TRACE(text);
        // New for each case: an option that is not given leaves its field as it was, so a
        // --headless from one row would otherwise carry over into the next.
        ToolHooks hooks;
        LaunchFlags flags;
        ::testing::internal::CaptureStdout();
        ::testing::internal::CaptureStderr();
        // Help goes to standard output and errors to standard error. Both are captured to keep the
        // test's own output readable, and the error text is kept for the checks below.
        const std::optional<int> exit = Read(c.args, hooks, flags);
        ::testing::internal::GetCapturedStdout();
        const std::string err = ::testing::internal::GetCapturedStderr();
        EXPECT_EQ(exit, c.exit) << err;
        if (!c.exit) {
            EXPECT_EQ(flags.frames, c.frames);
        }
        // Both refusals of the launch, "needs a window" and "needs at least one frame", share this
        // beginning after the name from the options. Searching backwards from position 0 can match
        // only at the start, so this is a prefix test.
        if (exit == EXIT_BAD_SETTINGS) {
            EXPECT_EQ(err.rfind("tool: --screenshot needs ", 0), 0u) << err;
        }
    }
}

TEST(AppLaunchTest, TheSharedAndTheApplicationsFlagsAreReadAndListedInTheirPlaces) {
    const ::Test::TempDir scratch("app-launch-flags");
    // --title-data accepts only a folder that exists.
    fs::create_directories(scratch / "titles");
    ToolHooks hooks;
    LaunchFlags flags;
    ASSERT_EQ(
        Read({"--headless", "--data-dir", "d", "--title-id", "T1", "--title-data",
              (scratch / "titles").string(), "--accept-privacy-policy", "--open", "shop", "--until-ready"},
             hooks, flags),
        std::nullopt);
    EXPECT_TRUE(flags.headless);
    // The path stays as typed here; it is made absolute only later, when Run prepares the folders.
    EXPECT_EQ(flags.dataDir, "d");
    EXPECT_EQ(flags.titleIdFlag, "T1");
    EXPECT_EQ(flags.titleDataDir, (scratch / "titles").string());
    EXPECT_TRUE(flags.acceptPrivacyPolicy);
    EXPECT_EQ(hooks.open, "shop");
    EXPECT_TRUE(hooks.untilReady);

    // --help lists the application's flags where the hooks put them.
    ToolHooks helpHooks;
    LaunchFlags helpFlags;
    ::testing::internal::CaptureStdout();
    // Help ends the run with status 0, not with an empty answer, so a caller stops instead of
    // launching.
    EXPECT_EQ(Read({"--help"}, helpHooks, helpFlags), EXIT_OK);
    const std::string help = ::testing::internal::GetCapturedStdout();
    const std::vector<std::string> order = {"tool: a test application",
                                            "--headless",
                                            "--frames",
                                            "--data-dir",
                                            "--title-id",
                                            "--title-data",
                                            "--until-ready",
                                            "--screenshot",
                                            "--open",
                                            "--accept-privacy-policy"};
    // Each search starts behind the previous match, so the texts must appear in this order. If
    // --open were listed before --screenshot, the search for it would start too late to find that
    // entry.
    std::size_t at = 0;
    for (const std::string& text : order) {
        const std::size_t found = help.find(text, at);
        // Stops the test at the first text not found, since `at` could not be moved on from a
        // failed search.
        ASSERT_NE(found, std::string::npos) << text << " after position " << at << " in\n" << help;
        at = found + text.size();
    }
}

// An application without the web-site link keeps the link's warnings out of its log, and only
// those; the warnings name the application's own variables.
TEST(AppLaunchTest, TheLinksWarningsAreLoggedOnlyByAnApplicationWithTheLink) {
    const ::Test::TempDir dataDir("app-launch-warnings");
    // Each entry brings one warning: a password without its salt, and a consent value that is not
    // accepted.
    const std::map<std::string, std::string> env = {{"TOOL_LINK_PASSWORD", "s3cret-pass-1234"},
                                                    {"BREVANTO_ACCEPT_PRIVACY_POLICY", "yes"}};
    LaunchSettings settings;
    std::string error;
    ASSERT_TRUE(LaunchSettings::Resolve(
        "", dataDir,
        [&](const char* name) -> const char* {
            // Answers null for a name that is not set, as getenv does, so the variables of the
            // machine running the test play no part. The pointers lead into `env`, which outlives
            // the call.
            auto found = env.find(name);
            return found == env.end() ? nullptr : found->second.c_str();
        },
        settings, error, false, ToolOptions().variables))
        << error;
    // Both warnings are present before filtering, so the single one expected without the link
    // shows that the filter dropped the other.
    ASSERT_EQ(settings.warnings.size(), 2u);

    struct Case {
        bool usesWebSiteLink;
        std::vector<std::string> fragments;  // one a logged warning, in order
    };
    const Case cases[] = {
        {true, {"BREVANTO_ACCEPT_PRIVACY_POLICY is ignored", "(TOOL_LINK_PASSWORD/TOOL_LINK_SALT)"}},
        {false, {"BREVANTO_ACCEPT_PRIVACY_POLICY is ignored"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.usesWebSiteLink ? "with the link" : "without the link");
        // Only this option changes between the cases; the same resolved settings serve both.
        AppLaunch::Options options = ToolOptions();
        options.usesWebSiteLink = c.usesWebSiteLink;
        const std::vector<std::string> logged = AppLaunch::WarningsToLog(settings, options);
        // Must hold before the loop, which uses one index for both lists.
        ASSERT_EQ(logged.size(), c.fragments.size());
        for (std::size_t i = 0; i < logged.size(); ++i)
            EXPECT_NE(logged[i].find(c.fragments[i]), std::string::npos) << logged[i];
        // A warning may name the password's variable but must not repeat its value; this looks for
        // the beginning of the value set in `env`.
        for (const std::string& warning : logged) EXPECT_EQ(warning.find("s3cret"), std::string::npos);
    }
}

}  // namespace
}  // namespace Launch
