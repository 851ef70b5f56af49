#include "core/DummyLogger.h"

#include "platform/log/Log.h"

namespace Brevanto::Core {

void DummyLogger::Log(std::string_view message) {
    Engine::Log::Message(message);
}
void DummyLogger::LogError(std::string_view message) {
    Engine::Log::Error(message);
}
void DummyLogger::LogWarning(std::string_view /*message*/) {}
void DummyLogger::LogException(const std::exception_ptr& exception) {
    Engine::Log::Exception(exception);
}

}  // namespace Brevanto::Core
