#include "platform/reflect/EngineTypes.h"

#include "platform/engine/Behaviour.h"
#include "platform/engine/Transform.h"

namespace Engine::Reflect {

void RegisterEngineTypes(Registry& registry) {
    registry.Register<Component>("Engine.Component");
    registry.Register<Behaviour>("Engine.Behaviour").Base<Component>();
    registry.Register<Transform>("Engine.Transform").Base<Component>();
}

}  // namespace Engine::Reflect
