#pragma once
// For the applications' run tests: each starts a built executable as a player would (arguments,
// environment, no input), waits for it and reads what it wrote and how it ended.

#include <gtest/gtest.h>

#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "platform/render/PixelImage.h"
#include "tests/support/TempDir.h"

namespace Launch::TestSupport {

// How a run ended and what it wrote; the log is on the standard error.
struct RunResult {
    int exitCode = -1;  // 128 + the signal's number when a signal ended it
    std::string out;
    std::string err;

    // Position of a line holding `text` in the log, or npos.
    std::size_t Find(const std::string& text) const { return err.find(text); }
    bool Has(const std::string& text) const { return Find(text) != std::string::npos; }
};

// Runs `binary` with `arguments` and waits for it. Its environment is this process's without the
// variables whose names start with `ownPrefix` (the application's own settings, so a tester's
// never leak in), with no window (SDL_VIDEODRIVER=dummy) and the privacy policy accepted
// (BREVANTO_ACCEPT_PRIVACY_POLICY=1); the "NAME=value" entries of `environment` win over all of
// those. Standard input is empty; the output goes through files in `scratch`.
RunResult RunProcess(const std::filesystem::path& binary, const std::vector<std::string>& arguments,
                     const std::vector<std::string>& environment, const std::string& ownPrefix,
                     const std::filesystem::path& scratch);

// The entries a windowed run on `display` needs besides `more`: the X11 driver, software GL, and
// no leak report (the GL driver and X libraries keep memory to the end on purpose).
std::vector<std::string> WindowEnvironment(const std::string& display, std::vector<std::string> more = {});

// The pixels of rows [y0, y1), all columns, for which `test` holds.
template <class Test>
int CountPixels(const Engine::Render::PixelImage& image, int y0, int y1, Test&& test) {
    int n = 0;
    for (int y = y0; y < y1; ++y)
        for (int x = 0; x < image.Width(); ++x)
            if (test(image.At(x, y))) ++n;
    return n;
}

// A fixture for one application's run tests: a fresh folder (root_) with the data folder below it.
class AppRunFixture : public ::testing::Test {
protected:
    AppRunFixture(std::filesystem::path binary, std::string ownPrefix, std::string_view folderPrefix);

    RunResult Run(const std::vector<std::string>& arguments,
                  const std::vector<std::string>& environment = {}) const;

    ::Test::TempDir rootHolder_;
    std::filesystem::path root_ = rootHolder_.Path();
    std::filesystem::path dataDir_ = root_ / "data";

private:
    std::filesystem::path binary_;
    std::string ownPrefix_;
};

}  // namespace Launch::TestSupport
