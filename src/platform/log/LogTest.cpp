#include "platform/log/Log.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <functional>
#include <iterator>
#include <sstream>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "tests/support/LogCapture.h"

using Engine::Log::Level;
using Test::LogCapture;

TEST(Log, SinkReceivesExactLinesAndLevels) {
    LogCapture capture;
    Engine::Log::Message("hello");
    Engine::Log::Warning("careful");
    Engine::Log::Error("broken");
    Engine::Log::Exception(std::make_exception_ptr(std::runtime_error("boom")));
    ASSERT_EQ(capture.Entries().size(), 4u);
    EXPECT_EQ(capture.Entries()[0], (LogCapture::Entry{Level::Message, "hello"}));
    EXPECT_EQ(capture.Entries()[1], (LogCapture::Entry{Level::Warning, "careful"}));
    EXPECT_EQ(capture.Entries()[2], (LogCapture::Entry{Level::Error, "broken"}));
    EXPECT_EQ(capture.Entries()[3], (LogCapture::Entry{Level::Exception, "boom"}));
    EXPECT_TRUE(capture.Has(Level::Error, "broken"));
    EXPECT_EQ(capture.Count(Level::Warning), 1);
}

TEST(Log, ExceptionTextOfNonStandardAndNull) {
    EXPECT_EQ(Engine::Log::ExceptionText(std::make_exception_ptr(42)), "unknown exception");
    EXPECT_EQ(Engine::Log::ExceptionText(nullptr), "null exception");
}

TEST(Log, RemovedSinkSeesNothing) {
    auto capture = std::make_unique<LogCapture>();
    capture.reset();
    Engine::Log::Message("after removal");  // must not reach a destroyed sink
    LogCapture second;
    Engine::Log::Message("x");
    EXPECT_EQ(second.Entries().size(), 1u);
}

namespace {

// Runs fn with the process's stderr sent to a file, and answers what was written there.
std::string ConsoleOutput(const std::function<void()>& fn) {
    char path[] = "/tmp/log-console-XXXXXX";
    const int file = ::mkstemp(path);
    EXPECT_GE(file, 0);
    const int saved = ::dup(STDERR_FILENO);
    ::dup2(file, STDERR_FILENO);
    fn();
    ::dup2(saved, STDERR_FILENO);
    ::close(saved);
    ::close(file);
    std::ifstream in(path);
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    ::unlink(path);
    return text;
}

}  // namespace

// The console shows each entry as one "[level] text" line, whatever its length, from the
// level on that was asked for; lines written from several threads stay whole.
TEST(Log, ConsoleLinesAreWholeAndFiltered) {
    const std::string longText(5000, 'x');
    const bool wasOn = Engine::Log::ConsoleEnabled();
    Engine::Log::SetConsoleEnabled(true);
    const std::string out = ConsoleOutput([&] {
        Engine::Log::Message("hello");
        Engine::Log::Error(longText);
        Engine::Log::Message("");
        Engine::Log::SetConsoleLevel(Level::Warning);
        Engine::Log::Message("hidden");
        Engine::Log::Warning("shown");
        Engine::Log::SetConsoleLevel(Level::Message);
        std::vector<std::thread> writers;
        for (int t = 0; t < 4; ++t)
            writers.emplace_back([t] {
                for (int i = 0; i < 50; ++i) Engine::Log::Message("thread " + std::to_string(t) + " line");
            });
        for (std::thread& writer : writers) writer.join();
    });
    Engine::Log::SetConsoleEnabled(wasOn);
    std::istringstream lines(out);
    std::vector<std::string> got;
    for (std::string line; std::getline(lines, line);) got.push_back(line);
    ASSERT_EQ(got.size(), 4u + 200u) << out.substr(0, 300);
    EXPECT_EQ(got[0], "[message] hello");
    EXPECT_EQ(got[1], "[error] " + longText);
    EXPECT_EQ(got[2], "[message] ");
    EXPECT_EQ(got[3], "[warning] shown");
    for (std::size_t i = 4; i < got.size(); ++i)
        EXPECT_TRUE(got[i].starts_with("[message] thread ") && got[i].ends_with(" line")) << got[i];
}
