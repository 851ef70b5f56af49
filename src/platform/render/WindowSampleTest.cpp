// Runs the windowed sample under a virtual X display and checks its screenshot's pixels. Needs
// Xvfb (started here when there is no display) and GL from Mesa (llvmpipe does); skipped with
// the reason when neither a display nor GL can be had.

#include <gtest/gtest.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "platform/render/PixelImage.h"
#include "platform/render/WindowTestSupport.h"

extern char** environ;

namespace Engine::Render {
namespace {

struct Box {
    int x = 0, y = 0, w = 0, h = 0;  // pixels from the top-left corner
};

struct Outcome {
    int status = -1;
    std::string output;
    std::string errors;
};

// Runs a program with extra environment entries; waits for it and collects what it printed.
Outcome Run(const std::vector<std::string>& args, const std::map<std::string, std::string>& env) {
    Outcome out;
    std::vector<std::string> entries;
    for (char** e = environ; *e; ++e) {
        const std::string entry = *e;
        const std::string key = entry.substr(0, entry.find('='));
        if (!env.count(key)) entries.push_back(entry);
    }
    for (const auto& [k, v] : env) entries.push_back(k + "=" + v);
    std::vector<char*> envp, argv;
    for (auto& e : entries) envp.push_back(e.data());
    envp.push_back(nullptr);
    std::vector<std::string> argsCopy = args;
    for (auto& a : argsCopy) argv.push_back(a.data());
    argv.push_back(nullptr);

    const auto dir = std::filesystem::temp_directory_path();
    const std::string stem = (dir / ("render-window-" + std::to_string(::getpid()))).string();
    const std::string outFile = stem + ".out", errFile = stem + ".err";
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, outFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    posix_spawn_file_actions_addopen(&actions, 2, errFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0) {
        out.errors = "cannot start " + args[0];
        return out;
    }
    int status = 0;
    waitpid(pid, &status, 0);
    out.status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    auto slurp = [](const std::string& path) {
        std::FILE* f = std::fopen(path.c_str(), "rb");
        std::string text;
        if (!f) return text;
        char buffer[4096];
        size_t n = 0;
        while ((n = std::fread(buffer, 1, sizeof(buffer), f)) > 0) text.append(buffer, n);
        std::fclose(f);
        return text;
    };
    out.output = slurp(outFile);
    out.errors = slurp(errFile);
    std::filesystem::remove(outFile);
    std::filesystem::remove(errFile);
    return out;
}

struct Shot {
    PixelImage image;
    std::map<std::string, Box> probes;
};

// Runs the sample for 30 frames and reads its screenshot; skips the test when no window or
// GL can be had.
bool TakeShot(int width, int height, Shot& shot, std::string& skip) {
    const std::string display = TestSupport::DisplayForWindowTests(skip);
    if (display.empty()) {
        if (skip.empty()) skip = "no display";
        return false;
    }
    skip.clear();
    const std::string png =
        (std::filesystem::temp_directory_path() /
         ("render-sample-" + std::to_string(::getpid()) + "-" + std::to_string(width) + ".png"))
            .string();
    const Outcome run = Run({RENDER_SAMPLE_PATH, "--frames", "30", "--screenshot", png, "--width",
                             std::to_string(width), "--height", std::to_string(height)},
                            {{"DISPLAY", display},
                             {"SDL_VIDEODRIVER", "x11"},
                             {"LIBGL_ALWAYS_SOFTWARE", "1"},
                             // The GL driver and X libraries keep memory to the end on purpose.
                             {"ASAN_OPTIONS", "detect_leaks=0"}});
    if (run.status == 3) {
        skip = "no window or GL context: " + run.errors;
        return false;
    }
    EXPECT_EQ(run.status, 0) << run.errors;
    if (run.status != 0) return false;
    std::istringstream lines(run.output);
    std::string word, name;
    while (lines >> word) {
        if (word != "probe") continue;
        Box b;
        lines >> name >> b.x >> b.y >> b.w >> b.h;
        shot.probes[name] = b;
    }
    const bool read = PixelImage::ReadFile(png, shot.image);
    std::filesystem::remove(png);
    EXPECT_TRUE(read);
    return read;
}

template <class Test>
int CountIn(const PixelImage& image, const Box& box, Test test) {
    int n = 0;
    for (int y = box.y; y < box.y + box.h; ++y)
        for (int x = box.x; x < box.x + box.w; ++x)
            if (x >= 0 && y >= 0 && x < image.Width() && y < image.Height() && test(image.At(x, y))) ++n;
    return n;
}

Rgba8 Average(const PixelImage& image, const Box& box) {
    long r = 0, g = 0, b = 0, n = 0;
    for (int y = box.y; y < box.y + box.h; ++y)
        for (int x = box.x; x < box.x + box.w; ++x) {
            const Rgba8 p = image.At(x, y);
            r += p.r;
            g += p.g;
            b += p.b;
            ++n;
        }
    if (n == 0) return {};
    return {static_cast<std::uint8_t>(r / n), static_cast<std::uint8_t>(g / n),
            static_cast<std::uint8_t>(b / n), 255};
}

bool Near(Rgba8 p, int r, int g, int b, int tolerance) {
    return std::abs(p.r - r) <= tolerance && std::abs(p.g - g) <= tolerance && std::abs(p.b - b) <= tolerance;
}

bool Bright(Rgba8 p) {
    return p.r > 170 && p.g > 170 && p.b > 170;
}

TEST(WindowSampleTest, ScreenshotShowsTheMeshParticlesTextButtonsAndAClippedList) {
    Shot shot;
    std::string skip;
    if (!TakeShot(540, 1110, shot, skip)) {
        if (!skip.empty()) GTEST_SKIP() << skip;
        return;
    }
    const PixelImage& img = shot.image;
    ASSERT_EQ(img.Width(), 540);
    ASSERT_EQ(img.Height(), 1110);
    for (const char* name : {"Cube", "Burst", "LatinLabel", "CyrillicLabel", "ArabicLabel", "JapaneseLabel",
                             "PlayButton", "ShopButton", "ProgressRing", "Viewport", "Item1", "ScrollList"})
        ASSERT_TRUE(shot.probes.count(name)) << name;

    // The orange crate fills the middle, lit, over the dark blue background.
    const Rgba8 cube = Average(img, shot.probes["Cube"]);
    EXPECT_GT(cube.r, 110) << int(cube.r) << "," << int(cube.g) << "," << int(cube.b);
    EXPECT_GT(cube.r, cube.b + 60);
    EXPECT_GT(cube.g, cube.b);

    // Every label draws light glyphs on the dark header; the coloured word of the first is gold.
    for (const char* name : {"LatinLabel", "CyrillicLabel", "ArabicLabel", "JapaneseLabel"}) {
        const int ink = CountIn(img, shot.probes[name], Bright);
        EXPECT_GT(ink, 250) << name;
        EXPECT_LT(ink, shot.probes[name].w * shot.probes[name].h / 3) << name;
    }
    EXPECT_GT(
        CountIn(img, shot.probes["LatinLabel"], [](Rgba8 p) { return p.r > 200 && p.g > 150 && p.b < 110; }),
        80);

    // Buttons: their colour at a corner, white bold captions in the middle.
    const Box& play = shot.probes["PlayButton"];
    const Box& shop = shot.probes["ShopButton"];
    EXPECT_TRUE(Near(Average(img, {play.x + 4, play.y + 4, 8, 8}), 38, 128, 242, 20));
    EXPECT_TRUE(Near(Average(img, {shop.x + 4, shop.y + 4, 8, 8}), 217, 64, 115, 20));
    EXPECT_GT(CountIn(img, play, Bright), 300);
    EXPECT_GT(CountIn(img, shop, Bright), 300);

    // The particles are gold dots around the burst's centre.
    EXPECT_GT(CountIn(img, shot.probes["Burst"], [](Rgba8 p) { return p.r > 200 && p.g > 170 && p.b < 90; }),
              300);

    // The progress ring is filled 70% clockwise from the top: green at the right, not at the
    // upper left.
    const Box& ring = shot.probes["ProgressRing"];
    auto green = [](Rgba8 p) { return p.g > 180 && p.r < 150 && p.b < 180; };
    const int right = CountIn(img, {ring.x + ring.w / 2, ring.y, ring.w / 2, ring.h}, green);
    const int upperLeft = CountIn(img, {ring.x, ring.y, ring.w / 2, ring.h / 2}, green);
    EXPECT_GT(right, 600);
    EXPECT_LT(upperLeft, right / 10);

    // The list's first item is scrolled past the top of the viewport: its part above is cut
    // away, its part inside is drawn.
    const Box& viewport = shot.probes["Viewport"];
    const Box& item = shot.probes["Item1"];
    ASSERT_LT(item.y, viewport.y);
    auto itemColour = [](Rgba8 p) { return Near(p, 64, 69, 92, 6); };
    EXPECT_EQ(CountIn(img, {viewport.x + 2, item.y, viewport.w - 4, viewport.y - item.y}, itemColour), 0);
    EXPECT_GT(
        CountIn(img, {viewport.x + 2, viewport.y, viewport.w - 4, item.y + item.h - viewport.y}, itemColour),
        500);
    EXPECT_GT(CountIn(img, viewport, Bright), 1000);  // the item captions
}

TEST(WindowSampleTest, AnotherWindowSizeLaysTheCanvasOutForIt) {
    Shot shot;
    std::string skip;
    if (!TakeShot(720, 900, shot, skip)) {
        if (!skip.empty()) GTEST_SKIP() << skip;
        return;
    }
    const PixelImage& img = shot.image;
    ASSERT_EQ(img.Width(), 720);
    ASSERT_EQ(img.Height(), 900);
    const Box& play = shot.probes["PlayButton"];
    const Box& shop = shot.probes["ShopButton"];
    // Side by side across the wider screen, at the bottom.
    EXPECT_GT(shop.x, img.Width() / 2 - 10);
    EXPECT_GT(play.y + play.h, img.Height() / 2);
    EXPECT_TRUE(Near(Average(img, {play.x + 4, play.y + 4, 8, 8}), 38, 128, 242, 20));
    const Rgba8 cube = Average(img, shot.probes["Cube"]);
    EXPECT_GT(cube.r, cube.b + 60);
    EXPECT_GT(CountIn(img, shot.probes["JapaneseLabel"], Bright), 200);
}

}  // namespace
}  // namespace Engine::Render
