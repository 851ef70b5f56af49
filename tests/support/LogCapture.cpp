#include "tests/support/LogCapture.h"

namespace Test {

LogCapture::LogCapture(bool quietConsole) : restoreConsole_(Engine::Log::ConsoleEnabled()) {
    if (quietConsole) Engine::Log::SetConsoleEnabled(false);
    Engine::Log::AddSink(this);
}

LogCapture::~LogCapture() {
    Engine::Log::RemoveSink(this);
    Engine::Log::SetConsoleEnabled(restoreConsole_);
}

void LogCapture::Write(Engine::Log::Level level, std::string_view text) {
    std::lock_guard guard(lock_);
    entries_.push_back({level, std::string(text)});
}

std::vector<LogCapture::Entry> LogCapture::Entries() const {
    std::lock_guard guard(lock_);
    return entries_;
}

std::vector<std::string> LogCapture::Lines(Engine::Log::Level level) const {
    std::lock_guard guard(lock_);
    std::vector<std::string> lines;
    for (const auto& e : entries_)
        if (e.level == level) lines.push_back(e.text);
    return lines;
}

bool LogCapture::Has(Engine::Log::Level level, std::string_view text) const {
    std::lock_guard guard(lock_);
    for (const auto& e : entries_)
        if (e.level == level && e.text == text) return true;
    return false;
}

bool LogCapture::HasSubstring(std::string_view fragment) const {
    std::lock_guard guard(lock_);
    for (const auto& e : entries_)
        if (e.text.find(fragment) != std::string::npos) return true;
    return false;
}

int LogCapture::Count(Engine::Log::Level level) const {
    std::lock_guard guard(lock_);
    int n = 0;
    for (const auto& e : entries_)
        if (e.level == level) ++n;
    return n;
}

void LogCapture::Clear() {
    std::lock_guard guard(lock_);
    entries_.clear();
}

}  // namespace Test
