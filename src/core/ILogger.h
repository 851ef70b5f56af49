#pragma once
// The application's logger: start-up and registry messages go through it, so a product can
// route them elsewhere than the engine's log.

#include <exception>
#include <string_view>

namespace Brevanto::Core {

class ILogger {
public:
    virtual ~ILogger() = default;

    virtual void Log(std::string_view message) = 0;
    virtual void LogError(std::string_view message) = 0;
    virtual void LogWarning(std::string_view message) = 0;
    virtual void LogException(const std::exception_ptr& exception) = 0;
};

}  // namespace Brevanto::Core
