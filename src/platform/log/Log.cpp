#include "platform/log/Log.h"

#include <algorithm>
#include <cstdio>
#include <mutex>
#include <vector>

namespace Engine::Log {
namespace {

struct State {
    std::mutex lock;
    std::vector<ISink*> sinks;
    bool console = true;
    Level consoleLevel = Level::Message;
};

State& GetState() {
    static State state;
    return state;
}

}  // namespace

const char* LevelName(Level level) {
    switch (level) {
        case Level::Message:
            return "message";
        case Level::Warning:
            return "warning";
        case Level::Error:
            return "error";
        case Level::Exception:
            return "exception";
    }
    return "unknown";
}

void Write(Level level, std::string_view text) {
    State& state = GetState();
    std::lock_guard guard(state.lock);
    if (state.console && level >= state.consoleLevel) {
        std::fprintf(stderr, "[%s] %.*s\n", LevelName(level), static_cast<int>(text.size()), text.data());
    }
    for (ISink* sink : state.sinks) sink->Write(level, text);
}

void Message(std::string_view text) {
    Write(Level::Message, text);
}
void Warning(std::string_view text) {
    Write(Level::Warning, text);
}
void Error(std::string_view text) {
    Write(Level::Error, text);
}

std::string ExceptionText(const std::exception_ptr& error) {
    if (!error) return "null exception";
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& e) {
        return e.what();
    } catch (...) {
        return "unknown exception";
    }
}

void Exception(const std::exception_ptr& error) {
    Write(Level::Exception, ExceptionText(error));
}
void Exception(const std::exception& error) {
    Write(Level::Exception, error.what());
}

void AddSink(ISink* sink) {
    State& state = GetState();
    std::lock_guard guard(state.lock);
    if (std::find(state.sinks.begin(), state.sinks.end(), sink) == state.sinks.end())
        state.sinks.push_back(sink);
}

void RemoveSink(ISink* sink) {
    State& state = GetState();
    std::lock_guard guard(state.lock);
    state.sinks.erase(std::remove(state.sinks.begin(), state.sinks.end(), sink), state.sinks.end());
}

void SetConsoleEnabled(bool enabled) {
    State& state = GetState();
    std::lock_guard guard(state.lock);
    state.console = enabled;
}

bool ConsoleEnabled() {
    State& state = GetState();
    std::lock_guard guard(state.lock);
    return state.console;
}

void SetConsoleLevel(Level minimum) {
    State& state = GetState();
    std::lock_guard guard(state.lock);
    state.consoleLevel = minimum;
}

}  // namespace Engine::Log
