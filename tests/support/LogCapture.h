#pragma once
// Captures every engine log line while alive, with its level, for exact assertions.

#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include "platform/log/Log.h"

namespace Test {

class LogCapture : public Engine::Log::ISink {
public:
    struct Entry {
        Engine::Log::Level level;
        std::string text;
        bool operator==(const Entry&) const = default;
    };

    // quietConsole: keep the console clear while capturing (restored afterwards).
    explicit LogCapture(bool quietConsole = true);
    ~LogCapture() override;
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    void Write(Engine::Log::Level level, std::string_view text) override;

    std::vector<Entry> Entries() const;
    std::vector<std::string> Lines(Engine::Log::Level level) const;
    bool Has(Engine::Log::Level level, std::string_view text) const;
    bool HasSubstring(std::string_view fragment) const;
    int Count(Engine::Log::Level level) const;
    void Clear();

private:
    mutable std::mutex lock_;
    std::vector<Entry> entries_;
    bool restoreConsole_;
};

}  // namespace Test
