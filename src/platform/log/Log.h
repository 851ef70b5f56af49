#pragma once
// The engine log: one entry point for every message of the process, written to the console
// and to any sinks (tests capture exact lines through a sink). Safe to call from any thread.

#include <exception>
#include <string>
#include <string_view>

namespace Engine::Log {

enum class Level { Message = 0, Warning = 1, Error = 2, Exception = 3 };

const char* LevelName(Level level);

class ISink {
public:
    virtual ~ISink() = default;
    virtual void Write(Level level, std::string_view text) = 0;
};

void Message(std::string_view text);
void Warning(std::string_view text);
void Error(std::string_view text);
// Writes the exception's message (what() for std::exception, a fixed text otherwise).
void Exception(const std::exception_ptr& error);
void Exception(const std::exception& error);
void Write(Level level, std::string_view text);

// Text of an exception as the log writes it.
std::string ExceptionText(const std::exception_ptr& error);

// Sinks are not owned; a sink must be removed before it is destroyed.
void AddSink(ISink* sink);
void RemoveSink(ISink* sink);

// The console sink (stderr); on by default. Minimum level shown on the console.
void SetConsoleEnabled(bool enabled);
bool ConsoleEnabled();
void SetConsoleLevel(Level minimum);

// While one lives, the console messages of the thread that made it are held and go out together,
// in one write, on Flush() and at its end: a server thread writes the lines of a burst of
// requests once their answers are out instead of one write per line on the way. Warnings and
// worse still reach the console before their call returns, after the lines held before them.
// Sinks see every line when it is logged. One thread's scope; a scope inside another on the same
// thread adds its lines to the outer one's.
class ConsoleBatch {
public:
    ConsoleBatch();
    ~ConsoleBatch();
    ConsoleBatch(const ConsoleBatch&) = delete;
    ConsoleBatch& operator=(const ConsoleBatch&) = delete;

    void Flush();

private:
    std::string held_;
    std::string* outer_;
};

}  // namespace Engine::Log
