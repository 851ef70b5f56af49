#pragma once
// The logger of this system: every call writes to the engine's log at the same level.

#include "core/ILogger.h"

namespace Brevanto::Core {

class EngineLogger : public ILogger {
public:
    void Log(std::string_view message) override;
    void LogError(std::string_view message) override;
    void LogWarning(std::string_view message) override;
    void LogException(const std::exception_ptr& exception) override;
};

}  // namespace Brevanto::Core
