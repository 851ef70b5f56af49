#include "platform/log/Log.h"

#include <gtest/gtest.h>

#include <stdexcept>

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
