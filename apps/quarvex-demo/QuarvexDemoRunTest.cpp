// The demo application run as players and developers start it: headless against the local
// back-end, its help and refusals, and one windowed run whose screenshot shows the designed
// screen (the title, the balance card and the coloured button grid).

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "apps/launch/LaunchTestSupport.h"
#include "platform/render/PixelImage.h"
#include "platform/render/WindowTestSupport.h"

namespace {

namespace fs = std::filesystem;

using Launch::TestSupport::RunResult;

// The demo with these arguments; no window unless a test asks, the privacy policy accepted.
class QuarvexDemoRunTest : public Launch::TestSupport::AppRunFixture {
protected:
    QuarvexDemoRunTest() : AppRunFixture(QUARVEX_DEMO_BINARY, "QUARVEX_DEMO_", "quarvex-demo-run") {}
};

TEST_F(QuarvexDemoRunTest, AHeadlessRunStartsTheSdkAgainstItsLocalBackEnd) {
    const RunResult run = Run({"--headless", "--frames", "120", "--data-dir", dataDir_.string()});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_TRUE(run.Has("quarvex-demo: local back-end at http://127.0.0.1:")) << run.err;
    EXPECT_TRUE(run.Has("quarvex-demo: scene QuarvexDemo (headless)")) << run.err;
    EXPECT_TRUE(run.Has("QUARVEX: Initialized successfully!")) << run.err;
    EXPECT_TRUE(run.Has("quarvex-demo: stopped after 120 frames")) << run.err;
    EXPECT_TRUE(fs::exists(dataDir_ / "local-backend.sqlite"));
}

TEST_F(QuarvexDemoRunTest, HelpAndBadFlags) {
    const RunResult help = Run({"--help"});
    EXPECT_EQ(help.exitCode, 0);
    for (const char* flag : {"--headless", "--frames", "--data-dir", "--accept-privacy-policy", "--title-id",
                             "--screenshot", "QUARVEX_DEMO_TITLE_ID", "Exit codes"})
        EXPECT_NE(help.out.find(flag), std::string::npos) << flag;

    struct Case {
        std::vector<std::string> args;
        int exitCode;
    };
    const Case cases[] = {
        {{"--headless", "--screenshot", (root_ / "x.png").string()}, 2},
        {{"--frames", "-3"}, 105},  // the command-line parser's own refusal
        {{"--headless", "--title-id", "not a title", "--data-dir", dataDir_.string()}, 2},
    };
    for (const Case& c : cases) {
        const RunResult run = Run(c.args);
        EXPECT_NE(run.exitCode, 0) << c.args.front();
        if (c.exitCode == 2) {
            EXPECT_EQ(run.exitCode, 2) << run.err;
        }
    }
}

TEST_F(QuarvexDemoRunTest, AWindowedRunShowsTheDesignedScreen) {
    std::string why;
    const std::string display = Engine::Render::TestSupport::DisplayForWindowTests(why);
    if (display.empty()) GTEST_SKIP() << "no display: " << why;
    const fs::path shot = root_ / "shot.png";
    const RunResult run =
        Run({"--data-dir", dataDir_.string(), "--frames", "150", "--screenshot", shot.string()},
            Launch::TestSupport::WindowEnvironment(display));
    if (run.exitCode == 3) GTEST_SKIP() << "no window or GL context: " << run.err;
    ASSERT_EQ(run.exitCode, 0) << run.err;
    ASSERT_TRUE(run.Has("QUARVEX: Initialized successfully!")) << run.err;
    Engine::Render::PixelImage image;
    ASSERT_TRUE(Engine::Render::PixelImage::ReadFile(shot.string(), image));
    const int w = image.Width(), h = image.Height();
    ASSERT_GT(w, 100);
    ASSERT_GT(h, 200);
    auto count = [&](int y0, int y1, auto&& test) {
        return Launch::TestSupport::CountPixels(image, y0, y1, test);
    };
    // The white title in the top band over the dark background.
    EXPECT_GT(count(0, h / 12, [](auto p) { return p.r > 230 && p.g > 230 && p.b > 230; }), 300);
    const auto background = image.At(w / 2, h - 10);
    EXPECT_LT(int(background.r) + int(background.g) + int(background.b), 200);
    // The balance card's cyan gem and the gold caption.
    EXPECT_GT(count(h / 8, h / 4, [](auto p) { return p.b > 200 && p.g > 150 && p.r < 120; }), 200);
    EXPECT_GT(count(h / 8, h / 4, [](auto p) { return p.r > 200 && p.g > 160 && p.b < 110; }), 50);
    // The button grid: purple (progress), orange (ads), teal (Glimmets) rows, each wide.
    const int gridTop = h / 4, gridBottom = h * 2 / 3;
    EXPECT_GT(
        count(gridTop, gridBottom, [](auto p) { return p.b > 180 && p.r > 80 && p.r < 150 && p.g < 110; }),
        3000);
    EXPECT_GT(
        count(gridTop, gridBottom, [](auto p) { return p.r > 200 && p.g > 90 && p.g < 170 && p.b < 90; }),
        3000);
    EXPECT_GT(
        count(gridTop, gridBottom, [](auto p) { return p.r < 60 && p.g > 130 && p.b > 120 && p.g < 200; }),
        3000);
    std::error_code ec;
    fs::copy_file(shot, fs::temp_directory_path() / "quarvex-demo-shot.png",
                  fs::copy_options::overwrite_existing, ec);
}

}  // namespace
