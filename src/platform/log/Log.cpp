#include "platform/log/Log.h"

#include <pthread.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <string>
#include <vector>

namespace Engine::Log {
namespace {

struct State {
    std::mutex lock;  // guards the sinks
    std::vector<ISink*> sinks;
    std::atomic<std::size_t> sinkCount{0};
    std::atomic<bool> console{true};
    std::atomic<Level> consoleLevel{Level::Message};
};

// Writes all of text to stderr; a console that cannot take it drops it.
void WriteAll(const char* text, std::size_t length) {
    std::size_t written = 0;
    while (written < length) {
        const ssize_t n = ::write(STDERR_FILENO, text + written, length - written);
        if (n > 0) {
            written += static_cast<std::size_t>(n);
        } else if (n < 0 && errno == EINTR) {
            continue;
        } else {
            return;  // nowhere to write to: the console line is dropped
        }
    }
}

// Console lines go out whole, in the order they were logged, one writer at a time: a thread
// that finds another writing leaves its line with that writer and goes on, and the writer
// sends all the lines left with it in one write. So threads neither queue on the console
// file's own lock nor make one system call per line. Warnings and worse are on the console
// before their call returns (a crash right after one still shows it); messages wait only when
// a stalled console holds more than MAX_PENDING bytes of them.
struct Console {
    static constexpr std::size_t MAX_PENDING = 1 << 20;

    std::mutex lock;
    std::condition_variable written;
    std::string pending;   // lines left with the writer
    bool writing = false;  // a thread is writing
    uint64_t left = 0;     // lines ever left with a writer
    uint64_t flushed = 0;  // of them, written
};

Console& GetConsole();

// A process that ends normally first lets a writer still at work send what was left with it
// (bounded, in case the console is stalled).
void FlushConsoleAtExit() {
    Console& console = GetConsole();
    std::unique_lock guard(console.lock);
    console.written.wait_for(guard, std::chrono::seconds(1), [&] { return console.flushed >= console.left; });
}

Console* theConsole = nullptr;
std::once_flag consoleMade;

Console& GetConsole() {
    std::call_once(consoleMade, [] {
        // Never destroyed: threads may log while the process exits.
        theConsole = new Console;
        std::atexit(FlushConsoleAtExit);
        // A child forked while another thread was writing starts with a console of its own
        // (that thread does not exist in the child, and may have held the lock).
        ::pthread_atfork(nullptr, nullptr, [] { theConsole = new Console; });
    });
    return *theConsole;
}

// The held console lines of this thread's innermost ConsoleBatch, if it has one; more than
// MAX_HELD bytes of them go out without waiting for the scope.
thread_local std::string* heldLines = nullptr;
constexpr std::size_t MAX_HELD = 64 << 10;

// Sends whole lines to the console; a message's lines may be left with a writer at work.
void SendToConsole(Level level, const char* lines, std::size_t length) {
    Console& console = GetConsole();
    {
        std::unique_lock guard(console.lock);
        if (console.writing) {
            console.pending.append(lines, length);
            const uint64_t mine = ++console.left;
            if (level == Level::Message && console.pending.size() <= Console::MAX_PENDING) return;
            console.written.wait(guard, [&] { return console.flushed >= mine; });
            return;
        }
        console.writing = true;
    }
    WriteAll(lines, length);
    std::string batch;
    for (;;) {
        uint64_t upTo = 0;
        {
            std::lock_guard guard(console.lock);
            if (console.pending.empty()) {
                console.writing = false;
                return;
            }
            batch.swap(console.pending);
            upTo = console.left;
        }
        WriteAll(batch.data(), batch.size());
        batch.clear();
        {
            std::lock_guard guard(console.lock);
            console.flushed = upTo;
        }
        console.written.notify_all();
    }
}

void AppendConsoleLine(std::string& out, Level level, std::string_view text) {
    out += '[';
    out += LevelName(level);
    out += "] ";
    out += text;
    out += '\n';
}

void WriteConsoleLine(Level level, std::string_view text) {
    if (heldLines) {
        AppendConsoleLine(*heldLines, level, text);
        if (level == Level::Message && heldLines->size() <= MAX_HELD) return;
        // Out at once, behind the lines held before it.
        SendToConsole(level, heldLines->data(), heldLines->size());
        heldLines->clear();
        return;
    }
    const char* name = LevelName(level);
    const std::size_t nameLength = std::strlen(name);
    const std::size_t length = nameLength + 3 + text.size() + 1;
    char small[1024];
    std::string large;
    char* line = small;
    if (length > sizeof small) {
        large.resize(length);
        line = large.data();
    }
    char* at = line;
    *at++ = '[';
    std::memcpy(at, name, nameLength);
    at += nameLength;
    *at++ = ']';
    *at++ = ' ';
    if (!text.empty()) std::memcpy(at, text.data(), text.size());
    at += text.size();
    *at = '\n';
    SendToConsole(level, line, length);
}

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
    if (state.console.load(std::memory_order_relaxed) &&
        level >= state.consoleLevel.load(std::memory_order_relaxed))
        WriteConsoleLine(level, text);
    if (state.sinkCount.load(std::memory_order_acquire) == 0) return;
    std::lock_guard guard(state.lock);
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
    state.sinkCount.store(state.sinks.size(), std::memory_order_release);
}

void RemoveSink(ISink* sink) {
    State& state = GetState();
    std::lock_guard guard(state.lock);
    state.sinks.erase(std::remove(state.sinks.begin(), state.sinks.end(), sink), state.sinks.end());
    state.sinkCount.store(state.sinks.size(), std::memory_order_release);
}

void SetConsoleEnabled(bool enabled) {
    State& state = GetState();
    state.console.store(enabled, std::memory_order_relaxed);
}

bool ConsoleEnabled() {
    State& state = GetState();
    return state.console.load(std::memory_order_relaxed);
}

void SetConsoleLevel(Level minimum) {
    State& state = GetState();
    state.consoleLevel.store(minimum, std::memory_order_relaxed);
}

ConsoleBatch::ConsoleBatch() : outer_(heldLines) {
    if (!outer_) heldLines = &held_;
}

ConsoleBatch::~ConsoleBatch() {
    if (outer_) return;
    Flush();
    heldLines = nullptr;
}

void ConsoleBatch::Flush() {
    // A scope inside another holds nothing of its own: its lines wait with the outer scope's.
    if (outer_ || held_.empty()) return;
    SendToConsole(Level::Message, held_.data(), held_.size());
    held_.clear();
}

}  // namespace Engine::Log
