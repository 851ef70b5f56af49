#include "core/DummyModule.h"

#include <typeindex>

#include "core/TypeNames.h"
#include "platform/log/Log.h"
#include "promise/Promise.h"

namespace Brevanto::Core {

Promises::IPromisePtr<> DummyModule::Init() {
    Engine::Log::Warning("Module " + ShortTypeName(std::type_index(typeid(*this))) + " not implemented!");
    return Promises::Promise<>::Resolved();
}

Promises::IPromisePtr<> DummyModule::InitModule() {
    return Promises::Promise<>::Resolved();
}

}  // namespace Brevanto::Core
