#pragma once
// Like EngineLogger, but warnings are dropped.

#include "core/ILogger.h"

namespace Brevanto::Core {

class DummyLogger : public ILogger {
public:
    void Log(std::string_view message) override;
    void LogError(std::string_view message) override;
    void LogWarning(std::string_view message) override;
    void LogException(const std::exception_ptr& exception) override;
};

}  // namespace Brevanto::Core
