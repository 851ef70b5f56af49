#include "platform/log/Log.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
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

// Many threads logging at once: every line arrives whole, each thread's lines in the order it
// logged them, and a warning is on the console by the time its call returns, however busy the
// console is with other threads' messages.
TEST(Log, ConsoleKeepsEachThreadsOrderAndShowsWarningsAtOnce) {
    constexpr int THREADS = 8, LINES = 300;
    const bool wasOn = Engine::Log::ConsoleEnabled();
    Engine::Log::SetConsoleEnabled(true);
    int warningsMissing = 0;
    const std::string out = ConsoleOutput([&] {
        std::vector<std::thread> writers;
        for (int t = 0; t < THREADS; ++t)
            writers.emplace_back([t] {
                for (int i = 0; i < LINES; ++i)
                    Engine::Log::Message("t" + std::to_string(t) + " " + std::to_string(i));
            });
        for (int w = 0; w < 20; ++w) {
            const std::string text = "warning " + std::to_string(w);
            Engine::Log::Warning(text);
            // What the console file holds now.
            std::string sofar;
            char buffer[4096];
            off_t at = 0;
            for (ssize_t n; (n = ::pread(STDERR_FILENO, buffer, sizeof buffer, at)) > 0; at += n)
                sofar.append(buffer, static_cast<std::size_t>(n));
            if (sofar.find("[warning] " + text + "\n") == std::string::npos) ++warningsMissing;
        }
        for (std::thread& writer : writers) writer.join();
    });
    Engine::Log::SetConsoleEnabled(wasOn);
    EXPECT_EQ(warningsMissing, 0);
    std::vector<int> next(THREADS, 0);
    std::istringstream lines(out);
    for (std::string line; std::getline(lines, line);) {
        if (line.starts_with("[warning] warning ")) continue;
        int t = -1, i = -1;
        ASSERT_EQ(std::sscanf(line.c_str(), "[message] t%d %d", &t, &i), 2) << line;
        ASSERT_TRUE(t >= 0 && t < THREADS) << line;
        EXPECT_EQ(i, next[static_cast<std::size_t>(t)]++) << line;
    }
    for (int t = 0; t < THREADS; ++t) EXPECT_EQ(next[static_cast<std::size_t>(t)], LINES) << t;
}

namespace {

// What the console (stderr, sent to a file by ConsoleOutput) holds now.
std::string ConsoleSoFar() {
    std::string text;
    char buffer[4096];
    off_t at = 0;
    for (ssize_t n; (n = ::pread(STDERR_FILENO, buffer, sizeof buffer, at)) > 0; at += n)
        text.append(buffer, static_cast<std::size_t>(n));
    return text;
}

}  // namespace

// A batch holds its thread's messages until it is flushed or ends, a warning goes out at once
// behind them, a scope inside it adds to it, and sinks and other threads are not held.
TEST(Log, ConsoleBatchHoldsItsThreadsMessagesInOrder) {
    const bool wasOn = Engine::Log::ConsoleEnabled();
    Engine::Log::SetConsoleEnabled(true);
    LogCapture capture(false);  // leaves the console on
    std::vector<std::string> seen;
    const std::string out = ConsoleOutput([&] {
        {
            Engine::Log::ConsoleBatch batch;
            Engine::Log::Message("m1");
            Engine::Log::Message("m2");
            seen.push_back(ConsoleSoFar());
            std::thread([] { Engine::Log::Message("other thread"); }).join();
            seen.push_back(ConsoleSoFar());
            Engine::Log::Warning("w1");
            seen.push_back(ConsoleSoFar());
            Engine::Log::Message("m3");
            {
                Engine::Log::ConsoleBatch inner;
                Engine::Log::Message("m4");
                inner.Flush();
            }
            seen.push_back(ConsoleSoFar());
            batch.Flush();
            seen.push_back(ConsoleSoFar());
            Engine::Log::Message("m5");
            seen.push_back(ConsoleSoFar());
        }
        seen.push_back(ConsoleSoFar());
        Engine::Log::Message("m6");
        seen.push_back(ConsoleSoFar());
    });
    Engine::Log::SetConsoleEnabled(wasOn);
    // The console after each step, as the lines it holds.
    const std::vector<std::vector<std::string>> expected = {
        {},
        {"other thread"},
        {"other thread", "m1", "m2", "w1"},
        {"other thread", "m1", "m2", "w1"},
        {"other thread", "m1", "m2", "w1", "m3", "m4"},
        {"other thread", "m1", "m2", "w1", "m3", "m4"},
        {"other thread", "m1", "m2", "w1", "m3", "m4", "m5"},
        {"other thread", "m1", "m2", "w1", "m3", "m4", "m5", "m6"},
    };
    std::vector<std::vector<std::string>> seenLines;
    for (const std::string& text : seen) {
        std::vector<std::string>& lines = seenLines.emplace_back();
        std::istringstream in(text);
        for (std::string line; std::getline(in, line);) {
            const std::size_t space = line.find("] ");
            const std::string level = line.substr(0, space + 2);
            EXPECT_TRUE(level == "[message] " || (level == "[warning] " && line.ends_with("w1"))) << line;
            lines.push_back(line.substr(space + 2));
        }
    }
    EXPECT_EQ(seenLines, expected);
    EXPECT_EQ(out, seen.back());
    std::vector<std::string> sinkLines;
    for (const auto& entry : capture.Entries()) sinkLines.push_back(entry.text);
    EXPECT_EQ(sinkLines,
              (std::vector<std::string>{"m1", "m2", "other thread", "w1", "m3", "m4", "m5", "m6"}));
}
