#include "core/EngineLogger.h"

#include "platform/log/Log.h"

namespace Brevanto::Core {

void EngineLogger::Log(std::string_view message) {
    Engine::Log::Message(message);
}
void EngineLogger::LogError(std::string_view message) {
    Engine::Log::Error(message);
}
void EngineLogger::LogWarning(std::string_view message) {
    Engine::Log::Warning(message);
}
void EngineLogger::LogException(const std::exception_ptr& exception) {
    Engine::Log::Exception(exception);
}

}  // namespace Brevanto::Core
